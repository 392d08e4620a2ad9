#pragma once

#include <QFuture>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/user.h"
#include "repositories/frame/game_summary.h"
#include "repositories/frame/games_page.h"
#include "repositories/frame/page_query.h"
#include "repositories/frame/repository_error.h"

namespace qv {

// The only road by which the games of one type (the domain value Game) reach the store and come
// back. Every operation runs as one transaction on the store's worker; results and failures arrive
// through the future, failures with the type they were raised with. What each operation does with
// a failure:
// - save: stores the game with the aggregated statistics rows made from it, in one transaction;
//   a failure is logged at level error and yields 0 (no id), and nothing of the game or its rows is
//   written. saveOrFail raises it instead, as a SaveFailedError naming the game (or its statistics
//   rows, when they failed).
// - findPage: a game whose graph cannot be turned back into a game (a damaged row, an unknown
//   stored name, a broken legs text, a row below it that cannot be read) is logged, left out of the
//   page and counted in its `unreadable`; the other games are still read. Any other failure
//   reaches the caller.
// - findSummaryPage: as findPage, except that a game whose own row and participant rows read is
//   listed, whole or not: findDamaged tells, of a page's games, those whose whole graph does not
//   read, so that a list shows its page first and marks them after.
// - findById: nothing for a game that is gone; a game that is there but cannot be read fails with
//   the error it was read with (isStoredDataDamage tells a damaged game from other failures).
// - count, deleteByIds, deleteAll: the failure reaches the caller.
// Filters, order and paging as told on GamesQuery. The store implementation stands apart, in
// store_games_repository.h, so that what speaks to the interface does not see the store.
template <class GameT>
class GamesRepository {
 public:
  using Game = GameT;
  using Page = GamesPage<Game>;
  virtual ~GamesRepository() = default;

  virtual QFuture<std::int64_t> save(const Game& game, const User& user) = 0;
  // As save, but a failure reaches the caller as a SaveFailedError naming the game and the error
  // underneath, and nothing is logged. Without an override, a save that yields 0 fails so, with
  // no cause of its own.
  virtual QFuture<std::int64_t> saveOrFail(const Game& game, const User& user) {
    return save(game, user).then([entity = entityName(game)](std::int64_t id) {
      if (id == 0) throw SaveFailedError(entity, "the store gave no id");
      return id;
    });
  }
  virtual QFuture<Page> findPage(const PageQuery& query, const User& user) = 0;
  // The same page as list rows (see GameSummary). Without an override, the summaries of findPage's
  // whole games (none damaged: a game that does not read whole is left out and counted).
  virtual QFuture<GamesPage<GameSummary>> findSummaryPage(const PageQuery& query, const User& user) {
    return findPage(query, user).then([](const Page& page) {
      GamesPage<GameSummary> summaries{.unreadable = page.unreadable};
      for (const Game& game : page.games) summaries.games.push_back(summaryOf(game));
      return summaries;
    });
  }
  // Of these games, those listed by findSummaryPage that do not read whole. Without an override,
  // none (that findSummaryPage lists only whole games).
  virtual QFuture<std::vector<std::int64_t>> findDamaged(const std::vector<std::int64_t>&) {
    return QtFuture::makeReadyFuture(std::vector<std::int64_t>{});
  }
  virtual QFuture<std::int64_t> count(const CountQuery& query, const User& user) = 0;
  // The stored game with this id, if any.
  virtual QFuture<std::optional<Game>> findById(std::int64_t id) = 0;
  virtual QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) = 0;
  virtual QFuture<void> deleteAll() = 0;

 protected:
  static std::string entityName(const Game& game) { return std::string(Game::kTypeId) + " " + game->uid; }
};

}  // namespace qv
