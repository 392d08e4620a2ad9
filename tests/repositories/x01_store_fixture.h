#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "repositories/x01/x01_entity_family.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/temp_home.h"

namespace qv::testing {

// A real store on a temporary folder, held the way the app holds it, with one stored user.
class X01StoreFixture : public ::testing::Test {
 protected:
  X01StoreFixture() {
    store = std::shared_ptr<objectstore::Store>(
        objectstore::Store::open(buildStoreModel(), {.directory = makeTempDir("x01store")}));
    holder->setStore(store);
    user = storeUser("default_user");
  }

  User storeUser(const std::string& name) {
    UserModel row({.uid = generateUid(), .name = name});
    store->runInTransaction(objectstore::TxMode::write, [&] { store->box<UserModel>().put(row); });
    return User({.name = name, .id = row.id, .uid = row.uid});
  }

  // Rows per entity class of the X01 game graph, by class name.
  std::map<std::string, std::size_t> graphCounts() {
    std::map<std::string, std::size_t> counts;
    forEachX01GameGraphEntity([&](auto* type) {
      auto& box = store->box<std::remove_pointer_t<decltype(type)>>();
      counts[box.binding().model.name] = box.count();
    });
    return counts;
  }

  std::shared_ptr<objectstore::Store> store;
  std::shared_ptr<DatabaseHolder> holder = std::make_shared<DatabaseHolder>();
  User user = User({.name = ""});
};

}  // namespace qv::testing
