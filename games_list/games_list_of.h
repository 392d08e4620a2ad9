#pragma once

#include "domain/game_types.h"
#include "games_list/atc_games_list_controller.h"
#include "games_list/cricket_games_list_controller.h"
#include "games_list/x01_games_list_controller.h"

namespace qv {

// What the games list needs of a listed game besides its tab's look (the route table's icon and
// title): the controller behind its table, the name its table goes by ("<kName>GamesTable"),
// whether the table shows the start score, and whether a row offers its teams' statistics.
template <class Game>
struct GamesListOf;

template <>
struct GamesListOf<X01Game> {
  using Controller = X01GamesListController;
  static constexpr const char* kName = "x01";
  static constexpr bool kPoints = true;
  static constexpr bool kTeamStatistics = true;
};
template <>
struct GamesListOf<CricketGame> {
  using Controller = CricketGamesListController;
  static constexpr const char* kName = "cricket";
  static constexpr bool kPoints = false;
  static constexpr bool kTeamStatistics = true;
};
template <>
struct GamesListOf<AtcGame> {
  using Controller = AtcGamesListController;
  static constexpr const char* kName = "atc";
  static constexpr bool kPoints = false;
  static constexpr bool kTeamStatistics = false;
};

template <class Game>
using GamesListControllerFor = typename GamesListOf<Game>::Controller;

}  // namespace qv
