#pragma once

#include "repositories/x01/x01_games_repository.h"
#include "tests/support/controllable_games_repository.h"

namespace qv::testing {

using ControllableX01GamesRepository = ControllableGamesRepository<X01GamesRepository, X01Game, X01GamesPage>;

}  // namespace qv::testing
