#include "repositories/x01/x01_games_query.h"

#include <algorithm>
#include <optional>

#include "platform/logging/app_logger.h"
#include "platform/objectstore/query.h"
#include "repositories/frame/column_condition.h"
#include "store/schema/query_properties.h"

namespace qv {

namespace {

using objectstore::Condition;
using objectstore::QueryBuilder;
using objectstore::Store;

QueryBuilder<X01GameModel> gamesOf(Store& store, const User& user, Condition<X01GameModel> condition = {}) {
  auto builder = store.box<X01GameModel>().query(std::move(condition));
  builder.link(X01GameModelQuery::user(), UserModelQuery::id().equals(user->id));
  return builder;
}

void appendNew(std::vector<std::int64_t>& ids, const std::vector<std::int64_t>& more) {
  for (std::int64_t id : more) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
}

// The ids of the user's games that the filter map selects, or none when it gives no condition at
// all (then it does not narrow the list). Columns without a condition add nothing to the union.
std::optional<std::vector<std::int64_t>> filteredIds(Store& store, const FilterMap& filters,
                                                     const User& user) {
  if (filters.empty()) return std::nullopt;
  const auto status = columnCondition(filters, "status", X01GameModelQuery::gameStatus());
  const auto players = columnCondition(filters, "participants", X01PlayerModelQuery::name());
  const auto teams = columnCondition(filters, "participants", X01TeamModelQuery::name());
  if (status.empty() && players.empty() && teams.empty()) return std::nullopt;
  std::vector<std::int64_t> ids;
  if (!status.empty()) appendNew(ids, gamesOf(store, user, status).build().findIds());
  if (!players.empty()) {
    appendNew(ids, gamesOf(store, user).backlink(X01PlayerModelQuery::game(), players).build().findIds());
  }
  if (!teams.empty()) {
    appendNew(ids, gamesOf(store, user).backlink(X01TeamModelQuery::game(), teams).build().findIds());
  }
  return ids;
}

// The page's ids in order when the store's ordered query stopped at a damaged row: every candidate
// is read on its own, and those that cannot be read are counted instead.
std::vector<std::int64_t> readableIdsInOrder(Store& store, std::vector<std::int64_t> candidates,
                                             const PageQuery& query, std::int64_t& unreadable) {
  auto& box = store.box<X01GameModel>();
  const int dateSlot = static_cast<int>(X01GameModelQuery::date().property().id.id) - 1;
  std::vector<std::pair<std::int64_t, std::int64_t>> dated;  // date, id
  for (std::int64_t id : candidates) {
    try {
      if (auto date = store.storedInt64(box.entityId(), id, dateSlot)) dated.emplace_back(*date, id);
    } catch (const objectstore::StoreError&) {
      ++unreadable;
      store.renewReadTransaction();
    }
  }
  const bool descending = (query.sortFlags & 1) != 0;
  std::sort(dated.begin(), dated.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return descending ? a.first > b.first : a.first < b.first;
    return a.second < b.second;
  });
  const auto begin =
      std::min<std::size_t>(dated.size(), static_cast<std::size_t>(std::max<std::int64_t>(query.offset, 0)));
  const auto end =
      query.limit <= 0 ? dated.size() : std::min(dated.size(), begin + static_cast<std::size_t>(query.limit));
  std::vector<std::int64_t> ids;
  for (std::size_t i = begin; i < end; ++i) ids.push_back(dated[i].second);
  return ids;
}

}  // namespace

X01GamesPage X01GamesQuery::findPageInTransaction(Store& store, const X01GamesPageArgs& args) {
  const auto ids = filteredIds(store, args.query.filters, args.user);
  if (ids && ids->empty()) return {};
  auto builder =
      ids ? gamesOf(store, args.user, X01GameModelQuery::id().oneOf(*ids)) : gamesOf(store, args.user);
  const auto offset = static_cast<std::uint64_t>(std::max<std::int64_t>(args.query.offset, 0));
  const auto limit = static_cast<std::uint64_t>(std::max<std::int64_t>(args.query.limit, 0));
  builder.order(X01GameModelQuery::date(), args.query.sortFlags).offset(offset).limit(limit);
  X01GamesPage page;
  std::vector<std::int64_t> pageIds;
  try {
    pageIds = builder.build().findOrderedIds();
  } catch (const objectstore::StoreError&) {
    store.renewReadTransaction();
    auto& box = store.box<X01GameModel>();
    const auto userProperty = X01GameModelQuery::user().property().id.id;
    pageIds =
        readableIdsInOrder(store, ids ? *ids : store.backlinkIds(box.entityId(), userProperty, args.user->id),
                           args.query, page.unreadable);
  }
  // Each game on its own: one that cannot be read is counted and left out, and the rest are read.
  for (std::int64_t id : pageIds) {
    try {
      auto row = store.box<X01GameModel>().get(id);
      if (row) page.games.push_back(args.mapper.toDomain(*row));
    } catch (const std::exception&) {
      ++page.unreadable;
      appLogger().error("An X01 game (id " + std::to_string(id) + ") could not be read and is left out",
                        std::current_exception());
      store.renewReadTransaction();
    }
  }
  return page;
}

std::int64_t X01GamesQuery::countInTransaction(Store& store, const X01GamesCountArgs& args) {
  if (const auto ids = filteredIds(store, args.query.filters, args.user))
    return static_cast<std::int64_t>(ids->size());
  // The store's index of the user link answers without reading a game row.
  if (!store.box<UserModel>().contains(args.user->id)) return 0;
  const auto userProperty = X01GameModelQuery::user().property().id.id;
  return static_cast<std::int64_t>(
      store.backlinkIds(store.box<X01GameModel>().entityId(), userProperty, args.user->id).size());
}

}  // namespace qv
