#pragma once

#include <memory>

#include "repositories/settings/user_entity_mapper.h"
#include "repositories/settings/user_repository.h"
#include "session/database_holder.h"

namespace qv {

struct GetOrCreateUserArgs {
  UserEntityMapper mapper;
  User user;
};

// The user rows of the object store. getOrCreate runs its search and insert in one write
// transaction on the store's worker, so two first calls can never both insert; store errors fail
// the future unchanged.
class UserRepositoryImpl final : public UserRepository {
 public:
  UserRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder,
                     std::shared_ptr<const UserEntityMapper> mapper);

  QFuture<User> getOrCreate(User user) override;

  static User getOrCreateInTransaction(objectstore::Store& store, const GetOrCreateUserArgs& args);

 private:
  std::shared_ptr<DatabaseHolderContract> holder_;
  std::shared_ptr<const UserEntityMapper> mapper_;
};

}  // namespace qv
