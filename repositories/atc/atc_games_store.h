#pragma once

#include "repositories/atc/atc_games_repository.h"
#include "repositories/frame/store_games_repository.h"

namespace qv {

// The stored game traits, in atc_stored_game.h.
struct AtcStoredGame;

// The store implementation; reads the store from the holder on every call.
class AtcGamesRepositoryImpl final : public StoreGamesRepository<AtcStoredGame, AtcGamesRepository> {
 public:
  using StoreGamesRepository::StoreGamesRepository;

  QFuture<AtcGamesPage> findStatisticsPage(const PageQuery& query, const User& user) override;
};

// Compiled once, in atc_games_store.cpp.
extern template class StoreGamesRepository<AtcStoredGame, AtcGamesRepository>;

template <>
struct GamesStoreOf<AtcGame> {
  using Repository = AtcGamesRepositoryImpl;
  static constexpr const char* kEntity = "AtcGameModel";
};

}  // namespace qv
