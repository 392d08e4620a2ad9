#include <gtest/gtest.h>

#include <QList>
#include <QRectF>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>

#include "app/routing/atc_match_leave.h"
#include "app/routing/cricket_match_leave.h"
#include "app/routing/x01_match_leave.h"
#include "screens/game/x01_match_face.h"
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

// Clicks Resume on the newest unfinished game of the tab, the pointer gliding onto it as a real one
// does, and waits past the match page's slide and a tooltip's wait; `at` is where the pointer rests.
void resumeNewest(int tab, const char* page, QPoint& at) {
  using Test = GamesListWindowTest;
  Test::go("/");
  Test::go("/games");
  Test::showTab(tab);
  PagedTableModel* games = Test::table(tab);
  ASSERT_TRUE(testing::waitUntil([&] { return games->rowCount() > 0 && !games->isLoading(); }));
  const int ongoing = Test::rowWhere(
      [&](int row) {
        return games->rows()[std::size_t(row)].cells.value("status").toInt() != int(GameStatus::finished);
      },
      tab);
  ASSERT_GE(ongoing, 0);
  // The row first in the list, where the newest unfinished game stands.
  ASSERT_NE(Test::rowButton(ongoing, "actionButton", tab), nullptr);
  QQuickItem* list = Test::waitShown(QStringLiteral("gameRow:%1").arg(ongoing));
  while (list != nullptr && list->objectName() != "tableRows") list = list->parentItem();
  ASSERT_NE(list, nullptr);
  QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, ongoing), Q_ARG(int, 0));
  QQuickItem* resume =
      testing::itemsNamed(Test::waitShown(QStringLiteral("gameRow:%1").arg(ongoing)), "actionButton")
          .value(0);
  ASSERT_NE(resume, nullptr);
  testing::processEventsFor(300);
  at = resume->mapToScene(QPointF(resume->width() / 2, resume->height() / 2)).toPoint();
  Test::glide(at - QPoint(60, 40), at);
  QTest::mouseClick(Test::window(), Qt::LeftButton, {}, at);
  ASSERT_NE(Test::waitShown(page), nullptr);
  // Past the slide and well past a tooltip's wait.
  testing::processEventsFor(1500);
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
    QPoint at;
    ASSERT_NO_FATAL_FAILURE(resumeNewest(c.tab, c.page, at));
    QQuickItem* gear = shown("settingsButton");
    ASSERT_NE(gear, nullptr);
    const QRectF gearAt = gear->mapRectToScene(QRectF(0, 0, gear->width(), gear->height()));
    for (const QRectF& tip : openToolTips())
      EXPECT_FALSE(tip.intersects(gearAt))
          << "a tooltip at " << tip.x() << "," << tip.y() << " covers the gear";
    if (c.picture != nullptr) screenshot(c.picture);

    if (c.onKeyWithTip) {
      glide(at, at + QPoint(3, 3));
      EXPECT_TRUE(testing::waitUntil([&] { return !openToolTips().isEmpty(); }))
          << "the key's tooltip opens once the pointer moves over it";
    }
    // Off the key, to the empty middle of the page's bar.
    glide(at + QPoint(3, 3), QPoint(window_->width() / 2, int(gearAt.center().y())));
    EXPECT_TRUE(testing::waitUntil([&] { return openToolTips().isEmpty(); })) << "a tooltip stays open";
    leaveMatch();
  }
}

// The key's tooltip, opened by a small move of the pointer that rested on the key after Resume,
// stands below the page's bar, off its buttons, and takes no click: the gear the pointer glides on to
// opens the settings page, clicked at once or while the tooltip still fades out, and a press on a
// top key's tooltip goes to the key beneath it, in either direction of reading.
TEST_F(GamesListWindowTest, AKeysTooltipTakesNoClickMeantForAControl) {
  struct Case {
    const char* language;
    int waitMs;  // from the pointer reaching the gear to the click
    const char* picture = nullptr;
  };
  const Case cases[] = {
      {"en", 0},
      {"en", 300},
      {"ar", 0, "resume-tooltip-gear-ar.png"},
      {"ar", 300},
  };
  restoreSetting("showTutorial", "setShowTutorial", false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " after " + std::to_string(c.waitMs) + " ms");
    restoreSetting("languageCode", "setLanguage", QString::fromLatin1(c.language));
    QPoint at;
    ASSERT_NO_FATAL_FAILURE(resumeNewest(0, "x01MatchPage", at));
    const auto rectOf = [](QQuickItem* item) {
      return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    QQuickItem* gear = shown("settingsButton");
    QQuickItem* back = shown("backButton");
    ASSERT_NE(gear, nullptr);
    ASSERT_NE(back, nullptr);
    const QPoint gearAt = rectOf(gear).center().toPoint();

    glide(at, at + QPoint(3, 3));
    ASSERT_TRUE(testing::waitUntil([&] { return !openToolTips().isEmpty(); }));
    for (const QRectF& tip : openToolTips()) {
      EXPECT_FALSE(tip.intersects(rectOf(gear))) << "the tooltip covers the gear";
      EXPECT_FALSE(tip.intersects(rectOf(back))) << "the tooltip covers the back button";
    }
    if (c.picture != nullptr) screenshot(c.picture);

    glide(at + QPoint(3, 3), gearAt);
    testing::processEventsFor(c.waitMs);
    QTest::mousePress(window_, Qt::LeftButton, {}, gearAt);
    QTest::mouseRelease(window_, Qt::LeftButton, {}, gearAt);
    ASSERT_TRUE(testing::waitUntil([] { return router()->currentName() == "X01MatchSettings"; }))
        << "the click on the gear is lost";
    ASSERT_TRUE(router()->pop());
    ASSERT_TRUE(testing::waitUntil([] { return router()->currentName() == "X01Match"; }));

    // A press where a top key's tooltip stands, over the key itself, presses the key.
    auto* match = waitShown("x01MatchPage")->property("match").value<X01MatchFace*>();
    ASSERT_NE(match, nullptr);
    QQuickItem* inputType = shown("inputTypeKey");
    ASSERT_NE(inputType, nullptr);
    const bool dartInput = match->dartInput();
    const QPoint onKey = rectOf(inputType).center().toPoint();
    glide(gearAt, onKey);
    glide(onKey, onKey + QPoint(3, 3));
    ASSERT_TRUE(testing::waitUntil([&] { return !openToolTips().isEmpty(); }));
    const QPoint onTip = openToolTips().first().center().toPoint();
    QTest::mousePress(window_, Qt::LeftButton, {}, onTip);
    QTest::mouseRelease(window_, Qt::LeftButton, {}, onTip);
    EXPECT_TRUE(testing::waitUntil([&] { return match->dartInput() != dartInput; }))
        << "the tooltip took the press";
    if (match->dartInput() != dartInput) match->toggleInputType();
    leaveMatch();
  }
}

// The statistics button reads the row's game by its id and opens its type's statistics page with
// the game's participants; a team's button opens it with that team's players.

}  // namespace
}  // namespace qv
