#pragma once

#include "repositories/atc/atc_games_repository.h"
#include "tests/support/controllable_games_repository.h"

namespace qv::testing {

using ControllableAtcGamesRepository = ControllableGamesRepository<AtcGamesRepository, AtcGame, AtcGamesPage>;

}  // namespace qv::testing
