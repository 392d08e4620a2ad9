#pragma once

#include <cstdint>

#include "domain/statistics_participants.h"
#include "domain/user.h"
#include "platform/objectstore/store.h"

namespace qv {

// The aggregated statistics rows a stored game makes: one per player (team members included, bots
// never) through PlayerRows and one per team through TeamRows, the store implementations of the two
// statistics sides (StoreAggStatsRepository). Both run inside the caller's write transaction, so
// that a game and its rows are stored together or not at all; a failure raises SaveFailedError
// naming the rows that could not be written.
template <class PlayerRows, class TeamRows>
struct GameStatisticsRows {
  // The game's rows as its save stores them: rewritten in place, or made when it has none.
  template <class Game>
  static void putInTransaction(objectstore::Store& store, const Game& game, const User& user) {
    PlayerRows::putGameRowsInTransaction(store, statisticsPlayers(game->participants), game, user);
    TeamRows::putGameRowsInTransaction(store, statisticsTeams(game->participants), game, user);
  }
  // The rows of the game's participants that have none, made as its save makes them; rows that
  // are there stay as they are. Returns how many were made.
  template <class Game>
  static std::int64_t putMissingInTransaction(objectstore::Store& store, const Game& game, const User& user) {
    return PlayerRows::putMissingRowsInTransaction(store, statisticsPlayers(game->participants), game, user) +
           TeamRows::putMissingRowsInTransaction(store, statisticsTeams(game->participants), game, user);
  }
};

// A game that makes no aggregated statistics rows (Around the clock).
struct NoStatisticsRows {
  template <class Game>
  static void putInTransaction(objectstore::Store&, const Game&, const User&) {}
  template <class Game>
  static std::int64_t putMissingInTransaction(objectstore::Store&, const Game&, const User&) {
    return 0;
  }
};

}  // namespace qv
