/*
 * Binds the shared games list controller to Around-the-clock games: one struct supplies the event
 * names and the game type, another the use cases and their parameters, and the paging, deleting
 * and live updates all come from the base class.
 */
#pragma once

#include <string_view>

#include "domain/atc_game.h"
#include "games_list/games_list_controller.h"
#include "repositories/atc/atc_games_use_cases.h"

namespace qv {

struct AtcGamesListNames {
  using Game = AtcGame;
  static constexpr std::string_view kPageRequested = "AtcGamesListPageRequested";
  static constexpr std::string_view kDeleteRequested = "AtcGamesListDeleteRequested";
  static constexpr std::string_view kGameChanged = "AtcGamesListGameChanged";
  // Has no alias below because the base controller adds this event itself, after a page that
  // brought games not yet checked for damage.
  static constexpr std::string_view kDamageCheckRequested = "AtcGamesListDamageCheckRequested";
};
using AtcGamesListPageRequested = GamesListPageRequested<AtcGamesListNames>;
using AtcGamesListDeleteRequested = GamesListDeleteRequested<AtcGamesListNames>;
using AtcGamesListGameChanged = GamesListGameChanged<AtcGamesListNames>;
using AtcGamesListState = GamesListState;

// The base fills the parameter types by position: PageParams from user, offset, limit, sort flags
// and filters, CountParams from user, sort flags and filters, DeleteParams from the ids.
struct AtcGamesListFamily {
  using Names = AtcGamesListNames;
  using GetPage = GetGameSummariesUseCase<AtcGamesRepository>;
  using Count = CountAtcGamesUseCase;
  using Delete = DeleteAtcGamesUseCase;
  using PageParams = GetAtcGamesParams;
  using CountParams = CountAtcGamesParams;
  using DeleteParams = DeleteAtcGamesParams;
};

// The saved Around-the-clock games behind their games table; they ignore search conditions. A
// factory: every games screen gets its own.
class AtcGamesListController final : public GamesListController<AtcGamesListFamily> {
 public:
  static constexpr std::string_view kTypeName = "AtcGamesListController";
  std::string_view typeName() const override { return kTypeName; }
  using GamesListController::GamesListController;
};

}  // namespace qv
