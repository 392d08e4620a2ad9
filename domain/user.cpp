/*
 * Builds User values and their field table; only the name must be supplied, while an unset id
 * becomes 0, an unset email empty and an unset uid a new one.
 */
#include "domain/user.h"

#include "domain/value/domain_value_impl.h"

namespace qv {

User::User(Args args)
    : DomainValue(UserData{
          .name = std::move(args.name).get(),
          .id = args.id.value_or(0),
          .email = std::move(args.email).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& User::schema() {
  // Built once, on the first call, and shared by reference afterwards.
  static const auto table = detail::schema<UserData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("name", &Data::name, &Args::name),
      detail::field("id", &Data::id, &Args::id), detail::field("email", &Data::email, &Args::email),
      detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

template class DomainValue<User, UserData>;

}  // namespace qv
