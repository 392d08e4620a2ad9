#include <gtest/gtest.h>

#include <QList>
#include <QRectF>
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

// The tooltips open over the window, each as its rectangle in it.
QList<QRectF> openToolTips(QQuickItem* overlay) {
  QList<QRectF> tips;
  for (QQuickItem* item : overlay->childItems()) {
    QObject* popup = item->parent();
    if (item->isVisible() && popup != nullptr && popup->inherits("QQuickToolTip"))
      tips << item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  }
  return tips;
}

// Moves the pointer to `to` through the points between, as a real pointer goes.
void glide(QWindow* window, QPoint from, QPoint to) {
  for (int step = 1; step <= 10; ++step) {
    QTest::mouseMove(window, from + (to - from) * step / 10);
    testing::processEventsFor(30);
  }
}

// Resume clicked on the newest row leaves the pointer resting where a key of the match page slides
// in (X01's top row holds Undo, or Check when the page reads right to left): no tooltip opens over
// the page's settings gear until the pointer really moves over the key, and once it moves off the
// key no tooltip stays open, in either direction of reading.
TEST_F(GamesListWindowTest, AResumedMatchShowsNoTooltipUnderTheRestingPointer) {
  struct Case {
    const char* language;
    int tab;
    const char* page;
    bool onKeyWithTip;  // the pointer rests on a key that has a tooltip
    const char* picture = nullptr;
  };
  const Case cases[] = {
      {"en", 0, "x01MatchPage", true, "resume-pointer.png"},
      {"en", 1, "cricketMatchPage", false},
      {"en", 2, "atcMatchPage", false},
      {"ar", 0, "x01MatchPage", true},
      {"ar", 1, "cricketMatchPage", false},
      {"ar", 2, "atcMatchPage", false},
  };
  restoreSetting("showTutorial", "setShowTutorial", false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.page);
    restoreSetting("languageCode", "setLanguage", QString::fromLatin1(c.language));
    go("/");
    go("/games");
    showTab(c.tab);
    PagedTableModel* games = table(c.tab);
    ASSERT_TRUE(testing::waitUntil([&] { return games->rowCount() > 0 && !games->isLoading(); }));
    const int ongoing = rowWhere(
        [&](int row) {
          return games->rows()[std::size_t(row)].cells.value("status").toInt() != int(GameStatus::finished);
        },
        c.tab);
    ASSERT_GE(ongoing, 0);
    // The row first in the list, where the newest unfinished game stands.
    ASSERT_NE(rowButton(ongoing, "actionButton", c.tab), nullptr);
    QQuickItem* list = waitShown(QStringLiteral("gameRow:%1").arg(ongoing));
    while (list != nullptr && list->objectName() != "tableRows") list = list->parentItem();
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, ongoing), Q_ARG(int, 0));
    QQuickItem* resume =
        testing::itemsNamed(waitShown(QStringLiteral("gameRow:%1").arg(ongoing)), "actionButton").value(0);
    ASSERT_NE(resume, nullptr);
    testing::processEventsFor(300);
    const QPoint at = resume->mapToScene(QPointF(resume->width() / 2, resume->height() / 2)).toPoint();
    glide(window_, at - QPoint(60, 40), at);
    QTest::mouseClick(window_, Qt::LeftButton, {}, at);
    QQuickItem* page = waitShown(c.page);
    ASSERT_NE(page, nullptr);
    // Past the slide and well past a tooltip's wait.
    testing::processEventsFor(1500);
    QQuickItem* gear = shown("settingsButton");
    ASSERT_NE(gear, nullptr);
    const QRectF gearAt = gear->mapRectToScene(QRectF(0, 0, gear->width(), gear->height()));
    for (const QRectF& tip : openToolTips(overlay()))
      EXPECT_FALSE(tip.intersects(gearAt))
          << "a tooltip at " << tip.x() << "," << tip.y() << " covers the gear";
    if (c.picture != nullptr) screenshot(c.picture);

    if (c.onKeyWithTip) {
      glide(window_, at, at + QPoint(3, 3));
      EXPECT_TRUE(testing::waitUntil([&] { return !openToolTips(overlay()).isEmpty(); }))
          << "the key's tooltip opens once the pointer moves over it";
    }
    // Off the key, to the empty middle of the page's bar.
    glide(window_, at + QPoint(3, 3), QPoint(window_->width() / 2, int(gearAt.center().y())));
    EXPECT_TRUE(testing::waitUntil([&] { return openToolTips(overlay()).isEmpty(); }))
        << "a tooltip stays open";
    leaveMatch();
  }
}

// The statistics button reads the row's game by its id and opens its type's statistics page with
// the game's participants; a team's button opens it with that team's players.

}  // namespace
}  // namespace qv
