#pragma once

#include <QFuture>
#include <memory>
#include <string_view>
#include <utility>

#include "domain/atc_game.h"
#include "games_list/games_list_controller.h"
#include "repositories/atc/atc_games_use_cases.h"
#include "repositories/frame/games_query.h"

namespace qv {

struct AtcGamesListNames {
  using Game = AtcGame;
  static constexpr std::string_view kPageRequested = "AtcGamesListPageRequested";
  static constexpr std::string_view kDeleteRequested = "AtcGamesListDeleteRequested";
  static constexpr std::string_view kGameChanged = "AtcGamesListGameChanged";
};
using AtcGamesListPageRequested = GamesListPageRequested<AtcGamesListNames>;
using AtcGamesListDeleteRequested = GamesListDeleteRequested<AtcGamesListNames>;
using AtcGamesListGameChanged = GamesListGameChanged<AtcGamesListNames>;
using AtcGamesListState = GamesListState;

// The page of GetAtcGamesUseCase as list rows. The Around-the-clock games are read whole (their
// repository has no summary page of its own) and ignore search conditions.
class AtcGameSummariesUseCase {
 public:
  explicit AtcGameSummariesUseCase(std::shared_ptr<GetAtcGamesUseCase> games) : games_(std::move(games)) {}
  QFuture<GamesPage<GameSummary>> call(const GetAtcGamesParams& params) const {
    return games_->call(params).then([](const AtcGamesPage& page) {
      GamesPage<GameSummary> summaries{.unreadable = page.unreadable};
      for (const AtcGame& game : page.games) summaries.games.push_back(summaryOf(game));
      return summaries;
    });
  }

 private:
  std::shared_ptr<GetAtcGamesUseCase> games_;
};

struct AtcGamesListFamily {
  using Names = AtcGamesListNames;
  using GetPage = AtcGameSummariesUseCase;
  using Count = CountAtcGamesUseCase;
  using Delete = DeleteAtcGamesUseCase;
  using PageParams = GetAtcGamesParams;
  using CountParams = CountAtcGamesParams;
  using DeleteParams = DeleteAtcGamesParams;
};

// The saved Around-the-clock games behind their games table. A factory: every games screen gets
// its own.
class AtcGamesListController final : public GamesListController<AtcGamesListFamily> {
 public:
  static constexpr std::string_view kTypeName = "AtcGamesListController";
  std::string_view typeName() const override { return kTypeName; }
  using GamesListController::GamesListController;
};

}  // namespace qv
