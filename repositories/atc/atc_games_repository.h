#pragma once

#include <string_view>

#include "repositories/atc/atc_stored_game.h"
#include "repositories/frame/games_query.h"
#include "repositories/frame/games_repository.h"

namespace qv {

// The page of Around-the-clock games (see GamesQuery).
using AtcGamesPage = GamesPage<AtcGame>;

// The only road by which Around-the-clock games reach the store and come back (see GamesRepository
// and GamesQuery for results, failures and paging; filters are not read).
class AtcGamesRepository : public GamesRepository<AtcGame> {
 public:
  static constexpr std::string_view kTypeName = "AtcGamesRepository";
};

// The store implementation; reads the store from the holder on every call.
class AtcGamesRepositoryImpl final : public StoreGamesRepository<AtcStoredGame, AtcGamesRepository> {
 public:
  using StoreGamesRepository::StoreGamesRepository;
};

}  // namespace qv
