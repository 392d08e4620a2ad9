#pragma once

#include <string_view>

#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/games_query.h"
#include "repositories/frame/games_repository.h"

namespace qv {

// The argument records and the page of the Cricket games page and count (see GamesQuery).
using CricketGamesPageArgs = GamesPageArgs<CricketStoredGame>;
using CricketGamesCountArgs = GamesCountArgs<CricketStoredGame>;
using CricketGamesPage = GamesPage<CricketGame>;

// The only road by which Cricket games reach the store and come back (see GamesRepository and
// GamesQuery for results, failures, filters and paging).
class CricketGamesRepository : public GamesRepository<CricketGame> {
 public:
  static constexpr std::string_view kTypeName = "CricketGamesRepository";
};

// The store implementation; reads the store from the holder on every call.
class CricketGamesRepositoryImpl final : public StoreGamesRepository<CricketStoredGame, CricketGamesRepository> {
 public:
  using StoreGamesRepository::StoreGamesRepository;
};

}  // namespace qv
