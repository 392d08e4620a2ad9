#pragma once

#include <QFuture>
#include <stdexcept>
#include <string_view>

#include "domain/user.h"

namespace qv {

// The row of the user just created could not be read back.
class UserNotFoundFailure : public std::runtime_error {
 public:
  UserNotFoundFailure() : std::runtime_error("The user just stored could not be read back") {}
};

// Finds the stored user of the given name (ignoring letter case) or stores it, atomically.
class UserRepository {
 public:
  static constexpr std::string_view kTypeName = "UserRepository";
  virtual ~UserRepository() = default;
  virtual QFuture<User> getOrCreate(User user) = 0;
};

}  // namespace qv
