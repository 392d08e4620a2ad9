/*
 * Copies the user's plain fields by name in both directions and sets the row's id by hand.
 */
#include "repositories/settings/user_entity_mapper.h"

#include "repositories/frame/plain_field_copy.h"

namespace qv {

UserModel UserEntityMapper::toEntity(const User& user) const {
  auto row = makeRow<UserModel>(user);
  row.id = user->id;
  return row;
}

User UserEntityMapper::toDomain(const UserModel& row) const {
  // The row has no e-mail, so a user read back has an empty one.
  User::Args args{.name = row.name, .email = std::string()};
  readPlainFields(row, args);
  return User(std::move(args));
}

}  // namespace qv
