#pragma once

#include <string_view>

#include "domain/user.h"
#include "store/schema/common_entities.h"

namespace qv {

// Converts the local user to and from its stored row (the e-mail is not stored). Stateless.
class UserEntityMapper {
 public:
  static constexpr std::string_view kTypeName = "UserEntityMapper";

  UserModel toEntity(const User& user) const;
  User toDomain(const UserModel& row) const;
};

}  // namespace qv
