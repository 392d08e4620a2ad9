#pragma once

#include "repositories/frame/game_statistics_rows.h"
#include "repositories/frame/store_games_repository.h"
#include "repositories/x01/x01_agg_stats_store.h"
#include "repositories/x01/x01_games_repository.h"

namespace qv {

// The stored game traits, in x01_stored_game.h.
struct X01StoredGame;

// The aggregated statistics rows an X01 game's save stores with it.
using X01GameStatisticsRows =
    GameStatisticsRows<X01PlayerAggStatsRepositoryImpl, X01TeamAggStatsRepositoryImpl>;

// The store implementation; reads the store from the holder on every call.
class X01GamesRepositoryImpl final
    : public StoreGamesRepository<X01StoredGame, X01GamesRepository, X01GameStatisticsRows> {
 public:
  using StoreGamesRepository::StoreGamesRepository;
};

// Compiled once, in x01_games_store.cpp.
extern template class StoreGamesRepository<X01StoredGame, X01GamesRepository, X01GameStatisticsRows>;

template <>
struct GamesStoreOf<X01Game> {
  using Repository = X01GamesRepositoryImpl;
  static constexpr const char* kEntity = "X01GameModel";
};

}  // namespace qv
