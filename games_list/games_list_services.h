#pragma once

#include <functional>
#include <memory>

#include "user/user_controller.h"
#include "games_list/atc_games_list_controller.h"
#include "games_list/cricket_games_list_controller.h"
#include "games_list/game_launcher.h"
#include "games_list/x01_games_list_controller.h"

namespace qv {

// What the games screen is made with; the app fills it from the service locator. A list that
// yields no controller (its game type is not registered yet) leaves its tab empty. `user` is the
// app-wide user controller and outlives every screen.
struct GamesListServices {
  std::function<std::shared_ptr<X01GamesListController>()> x01List;
  std::function<std::shared_ptr<CricketGamesListController>()> cricketList;
  std::function<std::shared_ptr<AtcGamesListController>()> atcList;
  std::function<std::shared_ptr<GameLauncherContract>()> launcher;
  UserController* user = nullptr;
};

}  // namespace qv
