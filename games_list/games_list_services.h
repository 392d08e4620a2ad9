#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "games_list/game_launcher.h"
#include "games_list/games_list_of.h"
#include "user/user_controller.h"

namespace qv {

// One game's tab: its list controller (none while the game type is not registered: the tab stays
// empty), and its icon and the L10n key of its label.
template <class Game>
struct GamesListTabServices {
  std::function<std::shared_ptr<GamesListControllerFor<Game>>()> list;
  QString iconName;
  QString labelKey;
};

// What the games screen is made with; the app fills it from the service locator and the route
// table. `user` is the app-wide user controller and outlives every screen.
struct GamesListServices {
  GameTypes::TupleOf<GamesListTabServices> tabs;
  std::function<std::shared_ptr<GameLauncherContract>()> launcher;
  UserController* user = nullptr;
};

}  // namespace qv
