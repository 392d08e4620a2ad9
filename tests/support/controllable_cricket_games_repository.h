#pragma once

#include <memory>

#include "engines/controllers/cricket_game_controller.h"
#include "repositories/cricket/cricket_agg_stats_store.h"
#include "repositories/cricket/cricket_agg_stats_use_cases.h"
#include "repositories/cricket/cricket_games_use_cases.h"
#include "session/database_holder.h"
#include "tests/support/controllable_games_repository.h"

namespace qv::testing {

using ControllableCricketGames =
    ControllableGamesRepository<CricketGamesRepository, CricketGame, CricketGamesPage>;

// The save step of a Cricket controller over `games` (which stores the statistics rows with the
// game); `holder` is the store's, kept for the callers that pass it.
inline GameController<CricketControllerFamily>::SaveSteps cricketStoreSaveSteps(
    std::shared_ptr<CricketGamesRepository> games, std::shared_ptr<DatabaseHolder> /*holder*/) {
  return cricketSaveSteps(std::make_shared<const SaveCricketGameUseCase>(std::move(games)));
}

}  // namespace qv::testing
