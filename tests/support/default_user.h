#pragma once

#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "store/schema/entities.h"

namespace qv::testing {

// Puts the app's single local user into `store`, as a first start makes it, and gives it as the
// games and statistics rows name it.
inline User putDefaultUser(objectstore::Store& store) {
  UserModel row({.uid = generateUid(), .name = "default_user"});
  store.runInTransaction(objectstore::TxMode::write, [&] { store.box<UserModel>().put(row); });
  return User({.name = row.name, .id = row.id, .uid = row.uid});
}

}  // namespace qv::testing
