/*
 * Binds the shared games list controller to Cricket games, purely through types: the names struct
 * shapes the events, the family struct picks the use cases, and the inherited constructor takes
 * those use cases with the event bus.
 */
#pragma once

#include <string_view>

#include "domain/cricket_game.h"
#include "games_list/games_list_controller.h"
#include "repositories/cricket/cricket_games_use_cases.h"

namespace qv {

// The event templates take this struct as their parameter, so a Cricket event is a type of its own
// and cannot be added to another game type's list. Game also decides which GameSaved events the
// list picks up from the bus.
struct CricketGamesListNames {
  using Game = CricketGame;
  static constexpr std::string_view kPageRequested = "CricketGamesListPageRequested";
  static constexpr std::string_view kDeleteRequested = "CricketGamesListDeleteRequested";
  static constexpr std::string_view kGameChanged = "CricketGamesListGameChanged";
  static constexpr std::string_view kDamageCheckRequested = "CricketGamesListDamageCheckRequested";
};
using CricketGamesListPageRequested = GamesListPageRequested<CricketGamesListNames>;
using CricketGamesListDeleteRequested = GamesListDeleteRequested<CricketGamesListNames>;
using CricketGamesListGameChanged = GamesListGameChanged<CricketGamesListNames>;
using CricketGamesListState = GamesListState;

// GetPage serves two calls of the base: call() for the page and damagedOf() for the later damage
// check.
struct CricketGamesListFamily {
  using Names = CricketGamesListNames;
  using GetPage = GetGameSummariesUseCase<CricketGamesRepository>;
  using Count = CountCricketGamesUseCase;
  using Delete = DeleteCricketGamesUseCase;
  using PageParams = GetCricketGamesParams;
  using CountParams = CountCricketGamesParams;
  using DeleteParams = DeleteCricketGamesParams;
};

// The saved Cricket games behind the Cricket games table. A factory: every games screen gets its own.
class CricketGamesListController final : public GamesListController<CricketGamesListFamily> {
 public:
  static constexpr std::string_view kTypeName = "CricketGamesListController";
  std::string_view typeName() const override { return kTypeName; }
  using GamesListController::GamesListController;
};

}  // namespace qv
