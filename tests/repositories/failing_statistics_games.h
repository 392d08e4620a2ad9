#pragma once

#include <cstdint>

#include "platform/objectstore/store.h"
#include "repositories/frame/game_statistics_rows.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/store_games_repository.h"
#include "repositories/x01/x01_games_store.h"

namespace qv::testing {

// A statistics side whose write fails once the rows before it are written, as a full disk or a
// damaged row would fail it.
struct FailingRows {
  template <class Participants, class Game>
  static void putGameRowsInTransaction(objectstore::Store&, const Participants&, const Game& game,
                                       const User&) {
    throw SaveFailedError("failing statistics of game " + game->uid, "injected");
  }
  template <class Participants, class Game>
  static std::int64_t putMissingRowsInTransaction(objectstore::Store&, const Participants&, const Game&,
                                                  const User&) {
    return 0;
  }
};

template <class Rows>
class X01GamesWith final : public StoreGamesRepository<X01StoredGame, X01GamesRepository, Rows> {
 public:
  using StoreGamesRepository<X01StoredGame, X01GamesRepository, Rows>::StoreGamesRepository;
};

// X01 games whose players' rows, or teams' rows, fail to be written.
using FailingPlayersRows = GameStatisticsRows<FailingRows, X01TeamAggStatsRepositoryImpl>;
using FailingTeamsRows = GameStatisticsRows<X01PlayerAggStatsRepositoryImpl, FailingRows>;

}  // namespace qv::testing

namespace qv {

// Compiled once, in failing_statistics_games.cpp.
extern template class StoreGamesRepository<X01StoredGame, X01GamesRepository, testing::FailingPlayersRows>;
extern template class StoreGamesRepository<X01StoredGame, X01GamesRepository, testing::FailingTeamsRows>;

}  // namespace qv
