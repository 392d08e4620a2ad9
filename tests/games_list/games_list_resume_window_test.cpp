#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "app/routing/atc_match_leave.h"
#include "app/routing/cricket_match_leave.h"
#include "app/routing/x01_match_leave.h"
#include "tests/games_list/games_list_window_fixture.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/stored_form.h"
#include "tests/support/x01_game_builder.h"

namespace qv {
namespace {

// Drops what a resumed Cricket game works out again from its darts (points and closed numbers):
// the store keeps the logs, and the built test games do not match their logs in those.
void dropDerived(nlohmann::json& value) {
  if (value.is_object()) {
    value.erase("total_score");
    value.erase("closed");
  }
  if (value.is_structured()) {
    for (auto& item : value) dropDerived(item);
  }
}
template <class Game>
nlohmann::json keptForm(const Game& game) {
  nlohmann::json form = testing::storedForm(game);
  if constexpr (std::is_same_v<Game, CricketGame>) dropDerived(form);
  return form;
}

// Resumes the tab's first unfinished game on its stored state, then replays its first finished
// one twice in quick succession: one match page opens, on a new game; the finished one stays.
template <class Controller, class Repository>
void resumesAndReplays(int tab, const char* route, const char* page) {
  using Test = GamesListWindowTest;
  using Game = std::remove_cvref_t<decltype(std::declval<Controller&>().state().game)>;
  SCOPED_TRACE(route);
  auto games = serviceLocator().get<Repository>();
  Test::go("/");
  Test::go("/games");
  Test::showTab(tab);
  PagedTableModel* shown = Test::table(tab);
  ASSERT_TRUE(testing::waitUntil([&] { return shown->rowCount() > 0 && !shown->isLoading(); }));
  const auto statusOf = [&](int row) {
    return shown->rows()[std::size_t(row)].cells.value("status").toInt();
  };
  const auto idOf = [&](int row) { return shown->rows()[std::size_t(row)].cells.value("id").toLongLong(); };

  const int ongoing =
      Test::rowWhere([&](int row) { return statusOf(row) != int(GameStatus::finished); }, tab);
  ASSERT_GE(ongoing, 0);
  const Game stored = *games->findById(idOf(ongoing)).result();
  Test::pressButton(Test::rowButton(ongoing, "actionButton", tab));
  ASSERT_TRUE(testing::waitUntil([&] { return Test::matchController<Controller>(route) != nullptr; }));
  ASSERT_TRUE(testing::waitUntil(
      [&] { return Test::matchController<Controller>(route)->state().game->uid == stored->uid; }));
  EXPECT_EQ(keptForm(Test::matchController<Controller>(route)->state().game), keptForm(stored));
  ASSERT_NE(Test::waitShown(page), nullptr);
  Test::leaveMatch();

  Test::showTab(tab);
  ASSERT_TRUE(testing::waitUntil([&] { return shown->rowCount() > 0; }));
  const int finished =
      Test::rowWhere([&](int row) { return statusOf(row) == int(GameStatus::finished); }, tab);
  ASSERT_GE(finished, 0);
  const qint64 finishedId = idOf(finished);
  const Game done = *games->findById(finishedId).result();
  const std::int64_t count = games->count(CountQuery{}, Test::appUser()).result();
  QQuickItem* replay = Test::rowButton(finished, "actionButton", tab);
  Test::pressButton(replay);
  Test::pressButton(replay);
  ASSERT_TRUE(testing::waitUntil([&] { return Test::matchController<Controller>(route) != nullptr; }));
  testing::processEventsFor(200);
  QStringList names;
  for (const RouteEntry& entry : Test::router()->entries()) names << entry.name;
  EXPECT_EQ(names, QStringList({"Root", "Games", route})) << "two quick presses open one match page";
  const Game fresh = Test::matchController<Controller>(route)->state().game;
  EXPECT_NE(fresh->uid, done->uid);
  EXPECT_EQ(fresh->id, 0);
  EXPECT_NE(fresh->status, GameStatus::finished);
  EXPECT_EQ(games->count(CountQuery{}, Test::appUser()).result(), count);
  EXPECT_EQ(testing::storedForm(*games->findById(finishedId).result()), testing::storedForm(done));
  Test::leaveMatch();
}

TEST_F(GamesListWindowTest, ResumesAnUnfinishedGameAndReplaysAFinishedOneOfEachType) {
  resumesAndReplays<X01GameController, X01GamesRepository>(0, "X01Match", "x01MatchPage");
  resumesAndReplays<CricketGameController, CricketGamesRepository>(1, "CricketMatch", "cricketMatchPage");
  resumesAndReplays<AtcGameController, AtcGamesRepository>(2, "AtcMatch", "atcMatchPage");
}

// The statistics button reads the row's game by its id and opens its type's statistics page with
// the game's participants; a team's button opens it with that team's players.

}  // namespace
}  // namespace qv
