#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"

namespace qv {

struct UserData {
  std::string name;
  std::int64_t id;
  std::string email;
  std::string uid;
};

// The single local user ("default_user") that owns every stored game, player and team.
class User : public DomainValue<User, UserData> {
 public:
  static constexpr std::string_view kTypeId = "User";
  struct Args {
    Required<std::string> name;
    Arg<std::int64_t> id = unset;
    Arg<std::string> email = unset;
    Arg<std::string> uid = unset;
  };

  explicit User(Args args);

  static const auto& schema();
};

extern template class DomainValue<User, UserData>;

}  // namespace qv
