#pragma once

#include <cstdint>
#include <vector>

#include "domain/user.h"
#include "domain/x01_game.h"
#include "platform/objectstore/store.h"
#include "repositories/x01/x01_game_entity_mapper.h"

namespace qv {

// The argument record of a game save, copied to the store's worker.
struct SaveX01GameArgs {
  X01GameEntityMapper mapper;
  X01Game game;
  User user;
};

// The write-transaction bodies of the X01 games repository; each runs inside one write transaction
// on the worker's store handle and touches nothing but its arguments and the store.
class X01GameWriter {
 public:
  // Stores a new game's graph whole, or rewrites a stored one in place: the game is stored when its
  // id names a stored game with its uid. Replaced rows (logs, sets and legs statistics with their
  // children) are removed, so a re-save leaves exactly one copy of every row. Returns the game's id.
  static std::int64_t saveInTransaction(objectstore::Store& store, const SaveX01GameArgs& args);

  // Removes the games with these ids and every row beneath them (settings, participants, team
  // members, scores, logs, wins, statistics and their children). Ids naming no game are skipped.
  static void deleteByIdsInTransaction(objectstore::Store& store, const std::vector<std::int64_t>& ids);

  // Removes every X01 game with its whole graph. Aggregated statistics and users stay.
  static void deleteAllInTransaction(objectstore::Store& store);
};

}  // namespace qv
