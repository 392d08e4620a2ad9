/*
 * Base fixture for tests that run against a store on disk. The constructor opens the store, gives
 * it to the holder and then saves the default user, which needs the store to be open by then. A
 * test can add users or damage a stored row.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/damaged_row.h"
#include "tests/support/temp_home.h"

namespace qv::testing {

// A real store on a temporary folder, held the way the app holds it, with one stored user.
class StoreFixture : public ::testing::Test {
 protected:
  explicit StoreFixture(const char* folder = "store") {
    store = std::shared_ptr<objectstore::Store>(
        objectstore::Store::open(buildStoreModel(), {.directory = makeTempDir(folder)}));
    holder->setStore(store);
    user = storeUser("default_user");
  }

  User storeUser(const std::string& name) {
    UserModel row({.uid = generateUid(), .name = name});
    store->runInTransaction(objectstore::TxMode::write, [&] { store->box<UserModel>().put(row); });
    // The id is read after the put, which sets it on the row.
    return User({.name = name, .id = row.id, .uid = row.uid});
  }

  template <class Row>
  void damageRow(std::int64_t id) {
    damageStoredRow(*store, store->box<Row>().entityId(), id);
  }

  std::shared_ptr<objectstore::Store> store;
  std::shared_ptr<DatabaseHolder> holder = std::make_shared<DatabaseHolder>();
  // A placeholder until the constructor body, which runs after the members are initialised, stores
  // the real one.
  User user = User({.name = ""});
};

}  // namespace qv::testing
