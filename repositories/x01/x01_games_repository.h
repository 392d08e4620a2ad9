#pragma once

#include <string_view>

#include "domain/x01_game.h"
#include "repositories/frame/games_repository.h"

namespace qv {

// The page of X01 games (see GamesQuery).
using X01GamesPage = GamesPage<X01Game>;

// The only road by which X01 games reach the store and come back (see GamesRepository and
// GamesQuery for results, failures, filters and paging).
class X01GamesRepository : public GamesRepository<X01Game> {
 public:
  static constexpr std::string_view kTypeName = "X01GamesRepository";
};

}  // namespace qv
