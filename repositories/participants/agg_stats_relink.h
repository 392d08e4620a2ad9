#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objectstore/query.h"
#include "platform/objectstore/store.h"
#include "store/schema/entities.h"
#include "store/schema/query_properties.h"

namespace qv {

// Binds the user's aggregated statistics rows of Model named `name` (letter case ignored) to the
// participant uid that `ownerUid` names in them (playerUid or teamUid), in one put-many. Rows of
// other users are never touched. Runs inside the caller's write transaction.
template <class Model, class NameProperty, class UserProperty>
void relinkAggStatsByName(objectstore::Store& store, const NameProperty& nameProperty,
                          const UserProperty& userProperty, std::string Model::*ownerUid,
                          const std::string& name, const std::string& uid, std::int64_t userId) {
  auto& box = store.box<Model>();
  auto builder = box.query(nameProperty.equals(name));
  builder.link(userProperty, UserModelQuery::id().equals(userId));
  std::vector<Model> rows = builder.build().find();
  std::erase_if(rows, [&](const Model& row) { return row.*ownerUid == uid; });
  for (Model& row : rows) row.*ownerUid = uid;
  box.putMany(rows);
}

}  // namespace qv
