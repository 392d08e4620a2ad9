#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/routing/atc_match_leave.h"
#include "engines/controllers/atc_game_controller.h"
#include "engines/match/match_flow.h"
#include "platform/locator/service_locator.h"
#include "repositories/atc/atc_games_repository.h"
#include "screens/game/atc_match_face.h"
#include "screens/statistics/atc_match_stats_face.h"
#include "tests/support/app_window_fixture.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::qmlProblems;

// The Around-the-clock match screen of the whole app in its window, over the app's controller and
// the store in the test's temporary home, played with clicks as a user would.
class AtcMatchWindowTest : public testing::MatchWindowFixture<AtcGameController, AtcMatchFace> {
 protected:
  void openMatch(const std::vector<IAtcParticipant>& participants, const AtcGameSettings& matchSettings) {
    ASSERT_NO_FATAL_FAILURE(startMatch("AtcMatch", "atcMatchPage", AtcParticipantsSet{participants},
                                       AtcSettingsChanged{matchSettings}, AtcMatchStartRequested{}));
    skipTutorial();
  }

  std::string currentName() const {
    const IAtcParticipant* current = currentParticipant(face_->game());
    return current ? current->name() : std::string();
  }
  std::int64_t targetOf(const std::string& name) const {
    for (const auto& [uid, participant] : face_->game()->participants) {
      if (participant.name() == name) return participant.gameScore()->currentTarget;
    }
    return -1;
  }
  // A whole visit of three darts, clicked on the pad; waits until the turn has passed on.
  void visit(const std::string& darts) {
    const std::string thrower = currentName();
    for (char dart : darts) click(dart == 'h' ? "hitKey" : "missKey");
    ASSERT_TRUE(testing::waitUntil([&] { return currentName() != thrower || face_->finished(); }));
  }

  // Plays whole visits until the match is over; `darts` gives a participant's visit in a leg.
  void playOut(const std::function<std::string(const std::string& name, std::int64_t leg)>& darts) {
    while (!face_->finished()) {
      const std::string thrower = currentName();
      const std::int64_t leg = face_->game()->settings->currentLeg;
      for (char dart : darts(thrower, leg)) click(dart == 'h' ? "hitKey" : "missKey");
      ASSERT_TRUE(testing::waitUntil([&] {
        return currentName() != thrower || face_->game()->settings->currentLeg != leg || face_->finished();
      }));
    }
  }
  // From the finished dialog to the statistics page, which becomes the page the test reads.
  void openStatistics() {
    ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("finishedDialog") && face_->saved(); }));
    ASSERT_TRUE(testing::waitForFrame(window_));  // its keys take taps where it is drawn
    click("finishedStatistics");
    pageNamed("atcMatchStatsScreen");
  }
  void pageNamed(const QString& name) {
    ASSERT_TRUE(testing::waitUntil([&] {
      page_ = nullptr;
      for (QQuickItem* page : itemsNamed(window_->contentItem(), name)) {
        if (page->isVisible() && page->width() > 0) page_ = page;
      }
      return page_ != nullptr;
    })) << qmlProblems().join('\n').toStdString();
  }
  // The shown rows of a panel of the shown level, as "label value".
  QStringList rows(int panel) const {
    QQuickItem* item = visible(QStringLiteral("statsPanel%1").arg(panel));
    QStringList out;
    if (!item) return out;
    const QList<QQuickItem*> labels = itemsNamed(item, "statLabel");
    const QList<QQuickItem*> values = itemsNamed(item, "statValue");
    for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i) {
      if (labels[i]->isVisible())
        out << labels[i]->property("text").toString() + " " + values[i]->property("text").toString();
    }
    return out;
  }
};

AtcPlayer atcPlayer(const std::string& name) { return AtcPlayer(AtcPlayer::Args{.name = name}); }

TEST_F(AtcMatchWindowTest, AShortMatchPlayedWithClicksIsStoredAsPlayed) {
  // One dart per double: every dart moves the target on, so 21 darts finish the sequence.
  openMatch({atcPlayer("Ann"), atcPlayer("Bob <b>")},
            AtcGameSettings(AtcGameSettings::Args{.sets = 1, .legs = 1, .oneDartPerDouble = true}));
  ASSERT_EQ(currentName(), "Ann");
  click("hitKey");
  click("missKey");
  EXPECT_EQ(face_->padSlots(), QVariantList({1, 0, -1}));
  EXPECT_EQ(targetOf("Ann"), 3);
  click("atcUndoKey");
  ASSERT_TRUE(testing::waitUntil([&] { return face_->padSlots() == QVariantList({1, -1, -1}); }));
  click("hitKey");
  click("hitKey");
  ASSERT_TRUE(testing::waitUntil([&] { return currentName() == "Bob <b>"; }));
  visit("mmm");

  // Viewing the other participant locks the pad; a tap then books nothing.
  face_->viewParticipant(QString::fromStdString(std::next(face_->game()->participants.begin())->first));
  ASSERT_TRUE(testing::waitUntil([&] { return face_->locked(); }));
  click("hitKey");
  EXPECT_EQ(targetOf("Ann"), 4);
  face_->viewParticipant(QString::fromStdString(face_->game()->participants.begin()->first));
  ASSERT_TRUE(testing::waitUntil([&] { return !face_->locked(); }));

  click("displayToggle");
  ASSERT_TRUE(testing::waitUntil([&] { return visible("atcTargetBoard") != nullptr; }));
  for (int round = 0; round < 6; ++round) {
    visit("hhh");
    if (!face_->finished()) visit("mhm");
  }
  ASSERT_TRUE(testing::waitUntil([&] { return face_->finished(); }));
  ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("finishedDialog"); }));
  ASSERT_TRUE(testing::waitUntil([&] { return face_->saved(); }));
  EXPECT_EQ(face_->winnerName(), "Ann");
  EXPECT_TRUE(face_->locked());

  const AtcGame played = face_->game();
  QFuture<std::optional<AtcGame>> reading = serviceLocator().get<AtcGamesRepository>()->findById(played->id);
  ASSERT_TRUE(testing::waitUntil([&] { return reading.isFinished(); }));
  const std::optional<AtcGame> stored = reading.result();
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)->uid, played->uid);
  EXPECT_EQ((*stored)->status, GameStatus::finished);
  ASSERT_TRUE((*stored)->winner);
  EXPECT_EQ((*stored)->winner->name(), "Ann");
  for (const auto& [uid, participant] : played->participants) {
    const IAtcParticipant* back = (*stored)->participants.get(uid);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), participant.name());
    EXPECT_EQ(back->gameScore()->legsAndSetsLogs, participant.gameScore()->legsAndSetsLogs);
    EXPECT_EQ(back->gameScore()->legsAndSetsWins, participant.gameScore()->legsAndSetsWins);
  }
}

// The finished dialog's ways on: Replay starts a new match of the same participants on the page,
// Home leaves for the home page; the finished match stays stored either way.
TEST_F(AtcMatchWindowTest, TheFinishedDialogsReplayAndHomeButtonsGoTheirWays) {
  struct Case {
    const char* button;
    const char* route;
    bool newGame;
  };
  for (const Case& c : {Case{"finishedReplay", "AtcMatch", true}, Case{"finishedHome", "Root", false}}) {
    SCOPED_TRACE(c.button);
    openMatch({atcPlayer("Ann"), atcPlayer("Bob")},
              AtcGameSettings(AtcGameSettings::Args{.sets = 1, .legs = 1, .oneDartPerDouble = true}));
    playOut([](const std::string& name, std::int64_t) { return name == "Ann" ? "hhh" : "mmm"; });
    ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("finishedDialog") && face_->saved(); }));
    const AtcGame finished = face_->game();
    ASSERT_TRUE(testing::waitForFrame(window_));  // its keys take taps where it is drawn
    click(c.button);
    ASSERT_TRUE(testing::waitUntil([&] { return router()->property("currentName").toString() == c.route; }));
    if (c.newGame) {
      ASSERT_TRUE(testing::waitUntil([&] { return face_->game()->uid != finished->uid; }));
      EXPECT_EQ(face_->game()->status, GameStatus::onGoing);
      EXPECT_EQ(currentName(), "Ann");
      EXPECT_TRUE(testing::waitUntil([&] { return !dialogShown("finishedDialog"); }));
    }
    QFuture<std::optional<AtcGame>> reading =
        serviceLocator().get<AtcGamesRepository>()->findById(finished->id);
    ASSERT_TRUE(testing::waitUntil([&] { return reading.isFinished(); }));
    ASSERT_TRUE(reading.result());
    EXPECT_EQ((*reading.result())->status, GameStatus::finished);
    if (c.newGame) {
      ASSERT_TRUE(goHome());
    }
  }
}

// However a dialog, sheet, tour or page over the match closes, the keyboard is the match's again.
TEST_F(AtcMatchWindowTest, TheKeysAreTheMatchsAgainAfterAnythingOverItCloses) {
  const auto start = [&] {
    openMatch({atcPlayer("Ann"), atcPlayer("Bob")},
              AtcGameSettings(AtcGameSettings::Args{.sets = 1, .legs = 1, .oneDartPerDouble = true}));
  };
  ASSERT_NO_FATAL_FAILURE(start());
  std::vector<OverMatch> ways = waysOverEveryMatch();
  append(ways, waysOfTheSheet("participantsButton", "atcParticipantsSheet"));
  append(ways, waysOfTheFinishedDialog([&] {
           playOut([](const std::string& name, std::int64_t) { return name == "Ann" ? "hhh" : "mmm"; });
         }));
  append(ways, waysOfTheTour(start));
  closeEachWay(ways, [&] { keysAreThePages(); });
}

AtcTeam atcTeam(const std::string& name, const std::vector<AtcPlayer>& members) {
  return AtcTeam(AtcTeam::Args{.name = name, .currentPlayerId = members.front()->uid, .players = members});
}

TEST_F(AtcMatchWindowTest, AFinishedMatchShowsItsStatisticsOnEveryLevelAndItsTeamsPlayers) {
  // One dart per double: every visit moves on three targets, so everyone is through after seven.
  // Ann hits all of leg 1 and two of three in leg 2; the team one of three in leg 1 and none in leg 2.
  openMatch({atcPlayer("Ann"), atcTeam("Duo", {atcPlayer("Cara"), atcPlayer("Dan")})},
            AtcGameSettings(AtcGameSettings::Args{
                .sets = 1, .legs = 2, .winType = WinType::firstTo, .oneDartPerDouble = true}));
  playOut([](const std::string& name, std::int64_t leg) {
    if (name == "Ann") return leg == 1 ? "hhh" : "hhm";
    return leg == 1 ? "hmm" : "mmm";
  });
  ASSERT_EQ(face_->winnerName(), "Ann");
  openStatistics();

  // Match: Ann 35 hits of 42 darts, the team 7 of 42.
  ASSERT_NE(visible("levelView0"), nullptr);
  EXPECT_EQ(visible("statsPanel0")->property("title"), "Ann");
  EXPECT_EQ(rows(0), (QStringList{"Rounds 14", "Darts 42", "Hits 35", "Hit Rate 83.3 %"}));
  EXPECT_EQ(rows(1), (QStringList{"Rounds 14", "Darts 42", "Hits 7", "Hit Rate 16.7 %"}));
  click("groupChip1");
  ASSERT_TRUE(testing::waitUntil([&] { return rows(0).size() == 3; }));
  EXPECT_EQ(rows(0), (QStringList{"Legs 2", "Sets 1", "Matches 1"}));
  EXPECT_EQ(rows(1), (QStringList{"Legs 0", "Sets 0", "Matches 0"}));

  // The one set holds the whole match; its level keeps the score group.
  click("levelTab1");
  ASSERT_TRUE(testing::waitUntil(
      [&] { return visible("levelView1") != nullptr && visible("levelView0") == nullptr; }));
  EXPECT_NE(visible("setChip1"), nullptr);
  EXPECT_EQ(rows(0), (QStringList{"Rounds 14", "Darts 42", "Hits 35", "Hit Rate 83.3 %"}));

  // Legs: the first leg shows first, then Ann's second leg only in her panel.
  click("levelTab2");
  ASSERT_TRUE(testing::waitUntil(
      [&] { return visible("levelView2") != nullptr && visible("levelView1") == nullptr; }));
  EXPECT_EQ(rows(0), (QStringList{"Rounds 7", "Darts 21", "Hits 21", "Hit Rate 100.0 %"}));
  EXPECT_EQ(rows(1), (QStringList{"Rounds 7", "Darts 21", "Hits 7", "Hit Rate 33.3 %"}));
  click("legChip2");
  ASSERT_TRUE(testing::waitUntil([&] { return rows(0).value(2) == "Hits 14"; }));
  EXPECT_EQ(rows(0), (QStringList{"Rounds 7", "Darts 21", "Hits 14", "Hit Rate 66.7 %"}));
  EXPECT_EQ(rows(1).value(2), "Hits 7");

  // Only the team's panel has the button; its page shows the two members, whose darts make the team's.
  EXPECT_EQ(itemsNamed(visible("levelView2"), "teamStatsButton").size(), 1);
  click("levelTab0");
  ASSERT_TRUE(testing::waitUntil([&] { return visible("levelView0") != nullptr; }));
  click("teamStatsButton");
  QQuickItem* matchPage = page_;
  ASSERT_TRUE(testing::waitUntil([&] {
    for (QQuickItem* page : itemsNamed(window_->contentItem(), "atcMatchStatsScreen")) {
      if (page != matchPage && page->isVisible() && page->width() > 0) page_ = page;
    }
    return page_ != matchPage;
  }));
  ASSERT_NE(visible("statsPanel1"), nullptr);
  EXPECT_EQ(visible("statsPanel0")->property("title"), "Cara");
  EXPECT_EQ(visible("statsPanel1")->property("title"), "Dan");
  EXPECT_EQ(itemsNamed(page_, "teamStatsButton").size(), 0);
  const auto figure = [&](int panel, int row) { return rows(panel).value(row).section(' ', -1).toInt(); };
  EXPECT_EQ(figure(0, 1) + figure(1, 1), 42);  // darts
  EXPECT_EQ(figure(0, 2) + figure(1, 2), 7);   // hits
  QMetaObject::invokeMethod(router(), "pop", Q_ARG(QVariant, QVariant()));
  QMetaObject::invokeMethod(router(), "pop", Q_ARG(QVariant, QVariant()));
  testing::processEventsFor(100);
}

// The tour's first step tells of the badge in the top-right corner of the thrower's card: its
// lit hole holds that badge whole, with one participant or two, and in Arabic, where the badge
// stands in the top-left corner.
TEST_F(AtcMatchWindowTest, TheTutorialsFirstStepLightsTheThrowersBadge) {
  const struct {
    const char* what;
    std::vector<IAtcParticipant> participants;
    const char* language;
  } cases[] = {
      {"one", {atcPlayer("Ann")}, "en"},
      {"two", {atcPlayer("Ann"), atcPlayer("Bob")}, "en"},
      {"two in Arabic", {atcPlayer("Ann"), atcPlayer("Bob")}, "ar"},
  };
  keepTutorial_ = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QString::fromLatin1(c.language)));
    ASSERT_NO_FATAL_FAILURE(
        openMatch(c.participants, AtcGameSettings(AtcGameSettings::Args{.sets = 1, .legs = 1})));
    ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialStep") != nullptr; }));
    EXPECT_EQ(visible("tutorialStep")->property("text").toString(), "1/4");
    QQuickItem* overlay = testing::shownOfType(page_, "GameTutorialOverlay");
    ASSERT_NE(overlay, nullptr);
    QQuickItem* badge = testing::shownOfType(page_, "ParticipantMarkerDot");
    ASSERT_NE(badge, nullptr);
    const QRectF badgeBox = badge->mapRectToItem(overlay, QRectF(0, 0, badge->width(), badge->height()));
    // Once the page has laid itself out, as a user sees it.
    testing::processEventsFor(400);
    const auto hole = [&] {
      return overlay->property("hasTarget").toBool() ? overlay->property("targetRect").toRectF() : QRectF();
    };
    EXPECT_TRUE(testing::waitUntil([&] { return hole().contains(badgeBox); }))
        << "hole " << hole().x() << "," << hole().y() << " " << hole().width() << "x" << hole().height()
        << ", badge " << badgeBox.x() << "," << badgeBox.y();
    screenshot(QStringLiteral("atc-tutorial-%1-%2.png").arg(c.participants.size()).arg(c.language));
    click("tutorialSkip");
    ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialSkip") == nullptr; }));
    controller_->close();
    controller_.reset();
    QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, true));
    ASSERT_TRUE(testing::waitUntil([] { return settings()->property("showTutorial").toBool(); }));
    ASSERT_TRUE(goHome());
  }
}

// Not a check: with QUORVEL_SCREENSHOT_DIR set, run under a real display (Xvfb) to write the match
// screen's pictures.
TEST_F(AtcMatchWindowTest, Screenshots) {
  const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (directory.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR not set";
  const auto shoot = [&](const QString& name) {
    QTest::mouseMove(window_, QPoint(2, 700));  // no tooltip of a button just pressed
    screenshot(name + ".png");
  };
  const auto mode = [&](int themeMode) {
    QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, themeMode));
  };
  mode(1);
  openMatch(
      {atcPlayer("Annika"), atcPlayer("Bob"), atcPlayer("Chris")},
      AtcGameSettings(AtcGameSettings::Args{.sets = 1, .legs = 3, .targetMode = AtcTargetMode::doubles}));
  visit("hhm");
  visit("mmh");
  visit("hmh");
  visit("hhh");
  click("hitKey");
  click("displayToggle");
  ASSERT_TRUE(testing::waitUntil([&] { return visible("atcTargetBoard") != nullptr; }));
  shoot("atc-match-light");
  mode(2);
  shoot("atc-match-dark");
  mode(1);
  click("displayToggle");
  shoot("atc-match-list");
  mode(2);
  shoot("atc-match-list-dark");
  mode(1);
  click("participantsButton");
  QObject* sheet = page_->findChild<QObject*>("atcParticipantsSheet");
  ASSERT_TRUE(testing::waitUntil([&] { return sheet->property("opened").toBool(); }));
  shoot("atc-play-order");
  closePopups();
  controller_->close();

  openMatch({atcPlayer("Annika"), atcPlayer("Bob")},
            AtcGameSettings(AtcGameSettings::Args{.sets = 1, .legs = 1, .oneDartPerDouble = true}));
  playOut([](const std::string& name, std::int64_t) { return name == "Annika" ? "hhm" : "hmm"; });
  openStatistics();
  shoot("atc-match-stats");
  QMetaObject::invokeMethod(router(), "pop", Q_ARG(QVariant, QVariant()));
}

}  // namespace
}  // namespace qv
