#pragma once

#include "repositories/cricket/cricket_agg_stats_store.h"
#include "repositories/cricket/cricket_games_repository.h"
#include "repositories/frame/game_statistics_rows.h"
#include "repositories/frame/store_games_repository.h"

namespace qv {

// The stored game traits, in cricket_stored_game.h.
struct CricketStoredGame;

// The aggregated statistics rows a Cricket game's save stores with it.
using CricketGameStatisticsRows =
    GameStatisticsRows<CricketPlayerAggStatsRepositoryImpl, CricketTeamAggStatsRepositoryImpl>;

// The store implementation; reads the store from the holder on every call.
class CricketGamesRepositoryImpl final
    : public StoreGamesRepository<CricketStoredGame, CricketGamesRepository, CricketGameStatisticsRows> {
 public:
  using StoreGamesRepository::StoreGamesRepository;
};

// Compiled once, in cricket_games_store.cpp.
extern template class StoreGamesRepository<CricketStoredGame, CricketGamesRepository,
                                           CricketGameStatisticsRows>;

template <>
struct GamesStoreOf<CricketGame> {
  using Repository = CricketGamesRepositoryImpl;
  static constexpr const char* kEntity = "CricketGameModel";
};

}  // namespace qv
