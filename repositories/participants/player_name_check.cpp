/*
 * Reads one user's player names into a table from comparable name to row id, then answers claims
 * from that table without going back to the store. Stored and claimed names pass through the same
 * folding, so both sides compare alike.
 */
#include "repositories/participants/player_name_check.h"

#include <string_view>

#include "platform/objectstore/query.h"
#include "platform/objectstore/text_fold.h"
#include "repositories/frame/row_by_row_read.h"
#include "repositories/participants/participant_name_exists.h"
#include "store/schema/query_properties.h"

namespace qv {

namespace {

// A name of nothing but spaces gives the empty key, so two such names clash.
std::string comparable(std::string_view name) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const auto first = name.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = name.find_last_not_of(kSpace);
  return objectstore::foldCase(name.substr(first, last - first + 1));
}

}  // namespace

PlayerNameCheck::PlayerNameCheck(objectstore::Store& store, std::int64_t userId) {
  auto& box = store.box<PlayerModel>();
  queryPastDamage(
      store,
      [&] {
        auto builder = box.query();
        builder.link(PlayerModelQuery::user(), UserModelQuery::id().equals(userId));
        for (const PlayerModel& row : builder.build().find()) taken_.emplace(comparable(row.name), row.id);
      },
      [&] {
        // The query stopped at a damaged row, which the pages leave out: a row that cannot be read
        // names no one, or that row would refuse every name for good.
        taken_.clear();
        // Start over from the ids of the rows that link to the user, so one bad row costs only its
        // own name.
        readRowByRow(store,
                     store.backlinkIds(box.entityId(), PlayerModelQuery::user().property().id.id, userId),
                     "The player", [&](std::int64_t id) {
                       if (auto row = box.readInTransaction(id))
                         taken_.emplace(comparable(row->name), row->id);
                     });
      });
}

void PlayerNameCheck::claim(const std::string& name, std::int64_t id) {
  const std::string key = comparable(name);
  const auto [begin, end] = taken_.equal_range(key);
  for (auto it = begin; it != end; ++it) {
    // With "ann" held by 7, claim("Ann", 7) passes and claim("Ann", 8) throws. Id 0 clashes even
    // with another 0, so two new players in one save cannot share a name.
    if (it->second != id || id == 0) throw PlayerNameExistsException(name);
  }
  taken_.emplace(key, id);
}

}  // namespace qv
