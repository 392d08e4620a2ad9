#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objectstore/query.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/row_by_row_read.h"
#include "store/schema/entities.h"
#include "store/schema/query_properties.h"

namespace qv {

// Binds the user's aggregated statistics rows of Model (Q: its query properties) named `name` (letter case
// ignored) to the participant uid that `ownerUid` names in them (playerUid or teamUid), in one put-many. Rows
// of other users are never touched. A row that cannot be read (its stored data damaged) binds to no one and
// stays as stored: else it would fail every save of the name it bears. Runs inside the caller's write
// transaction.
template <class Model, class Q>
void relinkAggStatsByName(objectstore::Store& store, std::string Model::*ownerUid, const std::string& name,
                          const std::string& uid, std::int64_t userId) {
  auto& box = store.box<Model>();
  const auto named = [&](objectstore::Condition<Model> narrower = {}) {
    auto builder = box.query(Q::name().equals(name) & narrower);
    builder.link(Q::user(), UserModelQuery::id().equals(userId));
    return builder.build();
  };
  std::vector<Model> rows = queryPastDamage(
      store, [&] { return named().find(); },
      [&] {
        std::vector<Model> readable;
        readRowByRow(store, store.backlinkIds(box.entityId(), Q::user().property().id.id, userId),
                     "The statistics row", [&](std::int64_t id) {
                       if (named(Q::id().equals(id)).findIds().empty()) return;
                       if (auto row = box.readInTransaction(id)) readable.push_back(std::move(*row));
                     });
        return readable;
      });
  std::erase_if(rows, [&](const Model& row) { return row.*ownerUid == uid; });
  for (Model& row : rows) row.*ownerUid = uid;
  box.putMany(rows);
}

}  // namespace qv
