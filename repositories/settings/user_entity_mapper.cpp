#include "repositories/settings/user_entity_mapper.h"

namespace qv {

UserModel UserEntityMapper::toEntity(const User& user) const {
  return UserModel({.id = user->id, .uid = user->uid, .name = user->name});
}

User UserEntityMapper::toDomain(const UserModel& row) const {
  return User({.name = row.name, .id = row.id, .email = std::string(), .uid = row.uid});
}

}  // namespace qv
