/*
 * Binds the shared games list controller to X01 games through types alone. One struct names the
 * events, another gathers the use cases with their parameter types, and the controller is the
 * shared template over the latter, adding only its type name.
 */
#pragma once

#include <string_view>

#include "domain/x01_game.h"
#include "games_list/games_list_controller.h"
#include "repositories/x01/x01_games_use_cases.h"

namespace qv {

// Template argument of the three event aliases below, which ties them to X01. The state alias
// takes no such argument, so it is the very type GamesListState and cannot tell one game from
// another.
struct X01GamesListNames {
  using Game = X01Game;
  static constexpr std::string_view kPageRequested = "X01GamesListPageRequested";
  static constexpr std::string_view kDeleteRequested = "X01GamesListDeleteRequested";
  static constexpr std::string_view kGameChanged = "X01GamesListGameChanged";
  static constexpr std::string_view kDamageCheckRequested = "X01GamesListDamageCheckRequested";
};
using X01GamesListPageRequested = GamesListPageRequested<X01GamesListNames>;
using X01GamesListDeleteRequested = GamesListDeleteRequested<X01GamesListNames>;
using X01GamesListGameChanged = GamesListGameChanged<X01GamesListNames>;
using X01GamesListState = GamesListState;

// The types the base template works with: each use case here has to accept the parameter type of
// the same operation.
struct X01GamesListFamily {
  using Names = X01GamesListNames;
  using GetPage = GetGameSummariesUseCase<X01GamesRepository>;
  using Count = CountX01GamesUseCase;
  using Delete = DeleteX01GamesUseCase;
  using PageParams = GetX01GamesParams;
  using CountParams = CountX01GamesParams;
  using DeleteParams = DeleteX01GamesParams;
};

// The saved X01 games behind the X01 games table. A factory: every games screen gets its own.
class X01GamesListController final : public GamesListController<X01GamesListFamily> {
 public:
  static constexpr std::string_view kTypeName = "X01GamesListController";
  std::string_view typeName() const override { return kTypeName; }
  using GamesListController::GamesListController;
};

}  // namespace qv
