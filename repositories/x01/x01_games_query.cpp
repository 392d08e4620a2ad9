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

void convertInto(std::vector<X01Game>& out, std::vector<X01GameModel>& rows,
                 const X01GameEntityMapper& mapper) {
  for (auto& row : rows) {
    try {
      out.push_back(mapper.toDomain(row));
    } catch (const std::exception&) {
      appLogger().error("An X01 game (id " + std::to_string(row.id) + ") could not be read and is left out",
                        std::current_exception());
    }
  }
}

}  // namespace

std::vector<X01Game> X01GamesQuery::findPageInTransaction(Store& store, const X01GamesPageArgs& args) {
  const auto ids = filteredIds(store, args.query.filters, args.user);
  if (ids && ids->empty()) return {};
  auto builder =
      ids ? gamesOf(store, args.user, X01GameModelQuery::id().oneOf(*ids)) : gamesOf(store, args.user);
  const auto offset = static_cast<std::uint64_t>(std::max<std::int64_t>(args.query.offset, 0));
  const auto limit = static_cast<std::uint64_t>(std::max<std::int64_t>(args.query.limit, 0));
  builder.order(X01GameModelQuery::date(), args.query.sortFlags).offset(offset).limit(limit);
  auto query = builder.build();
  std::vector<X01Game> games;
  std::vector<X01GameModel> rows = query.find();
  convertInto(games, rows, args.mapper);
  return games;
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
