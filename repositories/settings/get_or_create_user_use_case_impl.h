#pragma once

#include <memory>

#include "repositories/settings/get_or_create_user_use_case.h"
#include "repositories/settings/user_repository.h"

namespace qv {

// The name of the app's one local user; stored data, it must never change.
inline constexpr char kDefaultUserName[] = "default_user";

class GetOrCreateUserUseCaseImpl final : public GetOrCreateUserUseCase {
 public:
  explicit GetOrCreateUserUseCaseImpl(std::shared_ptr<UserRepository> repository)
      : repository_(std::move(repository)) {}

  QFuture<User> call() override {
    return repository_->getOrCreate(User({.name = std::string(kDefaultUserName)}));
  }

 private:
  std::shared_ptr<UserRepository> repository_;
};

}  // namespace qv
