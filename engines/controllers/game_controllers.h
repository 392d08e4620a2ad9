#pragma once

#include "domain/game_types.h"
#include "engines/controllers/atc_game_controller.h"
#include "engines/controllers/cricket_game_controller.h"
#include "engines/controllers/x01_game_controller.h"
#include "repositories/atc/atc_games_repository.h"
#include "repositories/cricket/cricket_games_repository.h"
#include "repositories/x01/x01_games_repository.h"

namespace qv {

// Each listed game's controller, the events that open its set-up (SetupOpened) or a stored game on it
// (resumed where it stopped, Loaded, or played again as a new match, Rematch) and the repository its
// whole games are read from.
template <class Game>
struct GameControllerOf;

template <>
struct GameControllerOf<X01Game> {
  using Controller = X01GameController;
  using SetupOpened = X01SetupOpened;
  using Loaded = X01GameLoaded;
  using Rematch = X01Rematch;
  using GamesRepository = X01GamesRepository;
};
template <>
struct GameControllerOf<CricketGame> {
  using Controller = CricketGameController;
  using SetupOpened = CricketSetupOpened;
  using Loaded = CricketGameLoaded;
  using Rematch = CricketRematch;
  using GamesRepository = CricketGamesRepository;
};
template <>
struct GameControllerOf<AtcGame> {
  using Controller = AtcGameController;
  using SetupOpened = AtcSetupOpened;
  using Loaded = AtcGameLoaded;
  using Rematch = AtcRematch;
  using GamesRepository = AtcGamesRepository;
};

template <class Game>
using GameControllerFor = typename GameControllerOf<Game>::Controller;
template <class Game>
using GamesRepositoryOf = typename GameControllerOf<Game>::GamesRepository;

}  // namespace qv
