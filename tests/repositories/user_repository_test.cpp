/*
 * Runs the get-or-create use case against a store in a fresh temporary directory; the use case and
 * the direct repository call reach it through one shared holder, which is filled before the first
 * call.
 */
#include <gtest/gtest.h>

#include "platform/objectstore/box.h"
#include "platform/objectstore/store.h"
#include "repositories/settings/get_or_create_user_use_case_impl.h"
#include "repositories/settings/user_repository_impl.h"
#include "store/schema/store_model.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

TEST(UserRepositoryTest, CreatesTheUserOnceAndFindsItAgainIgnoringLetterCase) {
  objectstore::StoreOptions options;
  options.directory = testing::makeTempDir("store");
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(objectstore::Store::open(buildStoreModel(), options));
  auto repository = std::make_shared<UserRepositoryImpl>(holder, std::make_shared<UserEntityMapper>());
  GetOrCreateUserUseCaseImpl useCase(repository);

  const User first = useCase.call().result();
  EXPECT_EQ(first->name, "default_user");
  EXPECT_GT(first->id, 0);
  EXPECT_TRUE(first->email.empty());

  const User second = useCase.call().result();
  EXPECT_EQ(second->id, first->id);
  EXPECT_EQ(second->uid, first->uid);

  // The repository is called directly here to pass a name in capitals; the existing row is found
  // and keeps its stored spelling.
  const User shouted = repository->getOrCreate(User({.name = std::string("DEFAULT_USER")})).result();
  EXPECT_EQ(shouted->id, first->id);
  EXPECT_EQ(shouted->name, "default_user");
  // Three calls left one row, so neither repeat inserted anything.
  EXPECT_EQ(holder->store()->box<UserModel>().getAll().size(), 1u);
}

}  // namespace
}  // namespace qv
