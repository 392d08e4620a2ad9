#pragma once

#include <QFuture>
#include <string_view>

#include "domain/user.h"

namespace qv {

// Yields the single local user, "default_user", creating its stored row on the first call.
class GetOrCreateUserUseCase {
 public:
  static constexpr std::string_view kTypeName = "GetOrCreateUserUseCase";
  virtual ~GetOrCreateUserUseCase() = default;
  virtual QFuture<User> call() = 0;
};

}  // namespace qv
