#pragma once

#include "repositories/cricket/cricket_games_repository.h"
#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/games_query.h"
#include "repositories/frame/store_games_repository.h"

namespace qv {

// The argument records of the Cricket games page and count (see GamesQuery).
using CricketGamesPageArgs = GamesPageArgs<CricketStoredGame>;
using CricketGamesCountArgs = GamesCountArgs<CricketStoredGame>;

// The store implementation; reads the store from the holder on every call.
class CricketGamesRepositoryImpl final : public StoreGamesRepository<CricketStoredGame, CricketGamesRepository> {
 public:
  using StoreGamesRepository::StoreGamesRepository;
};

template <>
struct GamesStoreOf<CricketGame> {
  using Repository = CricketGamesRepositoryImpl;
  static constexpr const char* kEntity = "CricketGameModel";
};

}  // namespace qv
