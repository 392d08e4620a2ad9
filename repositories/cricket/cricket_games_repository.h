#pragma once

#include <string_view>

#include "domain/cricket_game.h"
#include "repositories/frame/games_repository.h"

namespace qv {

// The page of Cricket games (see GamesQuery).
using CricketGamesPage = GamesPage<CricketGame>;

// The only road by which Cricket games reach the store and come back (see GamesRepository and
// GamesQuery for results, failures, filters and paging).
class CricketGamesRepository : public GamesRepository<CricketGame> {
 public:
  static constexpr std::string_view kTypeName = "CricketGamesRepository";
};

}  // namespace qv
