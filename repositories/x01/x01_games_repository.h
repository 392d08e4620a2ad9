#pragma once

#include <string_view>

#include "repositories/frame/games_repository.h"
#include "repositories/x01/x01_games_query.h"
#include "repositories/x01/x01_stored_game.h"

namespace qv {

// The only road by which X01 games reach the store and come back (see GamesRepository and
// GamesQuery for results, failures, filters and paging).
class X01GamesRepository : public GamesRepository<X01Game> {
 public:
  static constexpr std::string_view kTypeName = "X01GamesRepository";
};

// The store implementation; reads the store from the holder on every call.
class X01GamesRepositoryImpl final : public StoreGamesRepository<X01StoredGame, X01GamesRepository> {
 public:
  using StoreGamesRepository::StoreGamesRepository;
};

}  // namespace qv
