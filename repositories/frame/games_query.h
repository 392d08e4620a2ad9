#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/user.h"
#include "platform/logging/app_logger.h"
#include "platform/objectstore/query.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/game_summary.h"
#include "repositories/frame/game_summary_rows.h"
#include "repositories/frame/games_page.h"
#include "repositories/frame/page_query.h"
#include "repositories/frame/row_by_row_read.h"
#include "store/schema/query_properties.h"

namespace qv {

// The argument records of a games page and count, copied to the store's worker.
template <class S>
struct GamesPageArgs {
  PageQuery query;
  typename S::Mapper mapper;
  User user;
};
template <class S>
struct GamesCountArgs {
  CountQuery query;
  User user;
};

// The read-transaction bodies behind a games page and count, over the stored game traits S: Game
// (the row), Domain, Mapper, the generated query properties GameQuery, PlayerQuery and TeamQuery,
// the column condition builders statusCondition, playerParticipantsCondition and
// teamParticipantsCondition (filters -> condition, empty when the column gives none) and kGameName
// for the log. Traits without the condition builders (nor PlayerQuery, TeamQuery and an id
// property) list every game of the user whatever the filter map holds.
//
// The columns "status" (the stored status name) and "participants" (names of player and team rows;
// bots take no part) are read from the filter map; a game is listed when any column that has a
// condition matches it, and a map that gives no condition lists every game of the user, found by
// the user's id. Pages are ordered by date (sortFlags), equal dates by id, so paging never skips or
// repeats a game; a limit of 0 means no limit. A game that cannot be read is logged, counted and
// left out; any other failure reaches the caller.
template <class S>
class GamesQuery {
 public:
  using Game = typename S::Game;
  using Page = GamesPage<typename S::Domain>;
  static constexpr bool kFiltered = requires(const FilterMap& filters) { S::statusCondition(filters); };

  static Page findPageInTransaction(objectstore::Store& store, const GamesPageArgs<S>& args) {
    return readPage<Page>(store, args, [&](Game& row) { return args.mapper.toDomain(row); });
  }

  // The same page as list rows: each game's summary, read from its game and participant rows only
  // (findDamagedInTransaction tells which of them do not read whole).
  static GamesPage<GameSummary> findSummaryPageInTransaction(objectstore::Store& store,
                                                             const GamesPageArgs<S>& args) {
    return readPage<GamesPage<GameSummary>>(store, args, [](Game& row) { return summaryOfRow(row); });
  }

  // Of these games, those whose own rows read but whose whole graph does not (a row below them is
  // damaged or was lost), in the order given. A game that is gone, or whose own rows do not read
  // (a page leaves it out and counts it), is not among them; a failure that is not of the stored
  // data reaches the caller.
  static std::vector<std::int64_t> findDamagedInTransaction(objectstore::Store& store,
                                                            const std::vector<std::int64_t>& ids) {
    std::vector<std::int64_t> damaged;
    const typename S::Mapper mapper;
    for (const std::int64_t id : ids) {
      bool ownRowRead = false;
      readPastDamage(
          store,
          [&] {
            std::optional<Game> row = store.box<Game>().get(id);
            if (!row) return;
            ownRowRead = true;
            mapper.toDomain(*row);
          },
          [&](const std::exception_ptr& damage) {
            if (!ownRowRead) return;
            damaged.push_back(id);
            appLogger().warning(std::string(S::kGameName) + " game (id " + std::to_string(id) +
                                    ") is damaged below its own rows and is listed as damaged",
                                damage);
          });
    }
    return damaged;
  }

  // The page's games in order, each turned into an entry of P by read(row).
  template <class P, class Read>
  static P readPage(objectstore::Store& store, const GamesPageArgs<S>& args, Read&& read) {
    const auto ids = filteredIds(store, args.query.filters, args.user);
    if (ids && ids->empty()) return {};
    auto builder = listedGames(store, args.user, ids);
    const auto offset = static_cast<std::uint64_t>(std::max<std::int64_t>(args.query.offset, 0));
    const auto limit = static_cast<std::uint64_t>(std::max<std::int64_t>(args.query.limit, 0));
    builder.order(S::GameQuery::date(), args.query.sortFlags).offset(offset).limit(limit);
    P page;
    const std::vector<std::int64_t> pageIds = queryPastDamage(
        store, [&] { return builder.build().findOrderedIds(); },
        [&] {
          auto& box = store.box<Game>();
          const auto userProperty = S::GameQuery::user().property().id.id;
          return idsInDateOrder(store, box.entityId(), Game::Slots::date,
                                ids ? *ids : store.backlinkIds(box.entityId(), userProperty, args.user->id),
                                args.query.sortFlags, args.query.offset, args.query.limit,
                                std::string(S::kGameName) + " game", page.unreadable);
        });
    // Each game on its own: one that cannot be read is counted and left out, and the rest are read.
    page.unreadable +=
        readRowByRow(store, pageIds, std::string(S::kGameName) + " game", [&](std::int64_t id) {
          if (auto row = store.box<Game>().get(id)) page.games.push_back(read(*row));
        });
    return page;
  }

  static std::int64_t countInTransaction(objectstore::Store& store, const GamesCountArgs<S>& args) {
    if (const auto ids = filteredIds(store, args.query.filters, args.user))
      return static_cast<std::int64_t>(ids->size());
    // The store's index of the user link answers without reading a game row.
    if (!store.box<UserModel>().contains(args.user->id)) return 0;
    const auto userProperty = S::GameQuery::user().property().id.id;
    return static_cast<std::int64_t>(
        store.backlinkCount(store.box<Game>().entityId(), userProperty, args.user->id));
  }

 private:
  static objectstore::QueryBuilder<Game> gamesOf(objectstore::Store& store, const User& user,
                                                 objectstore::Condition<Game> condition = {}) {
    auto builder = store.box<Game>().query(std::move(condition));
    builder.link(S::GameQuery::user(), UserModelQuery::id().equals(user->id));
    return builder;
  }

  static objectstore::QueryBuilder<Game> listedGames(objectstore::Store& store, const User& user,
                                                     const std::optional<std::vector<std::int64_t>>& ids) {
    if constexpr (kFiltered) {
      if (ids) return gamesOf(store, user, S::GameQuery::id().oneOf(*ids));
    }
    return gamesOf(store, user);
  }

  static void appendNew(std::vector<std::int64_t>& ids, const std::vector<std::int64_t>& more) {
    for (std::int64_t id : more) {
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }

  // The ids of the user's games that the filter map selects, or none when it gives no condition at
  // all (then it does not narrow the list). Columns without a condition add nothing to the union.
  static std::optional<std::vector<std::int64_t>> filteredIds(objectstore::Store& store,
                                                              const FilterMap& filters, const User& user) {
    if constexpr (!kFiltered) {
      return std::nullopt;
    } else {
      if (filters.empty()) return std::nullopt;
      const auto status = S::statusCondition(filters);
      const auto players = S::playerParticipantsCondition(filters);
      const auto teams = S::teamParticipantsCondition(filters);
      if (status.empty() && players.empty() && teams.empty()) return std::nullopt;
      std::vector<std::int64_t> ids;
      if (!status.empty()) appendNew(ids, gamesOf(store, user, status).build().findIds());
      if (!players.empty()) {
        appendNew(ids, gamesOf(store, user).backlink(S::PlayerQuery::game(), players).build().findIds());
      }
      if (!teams.empty()) {
        appendNew(ids, gamesOf(store, user).backlink(S::TeamQuery::game(), teams).build().findIds());
      }
      return ids;
    }
  }
};

}  // namespace qv
