#include <gtest/gtest.h>

#include <QMetaObject>
#include <QQuickItem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/routing/cricket_match_leave.h"
#include "engines/controllers/cricket_game_controller.h"
#include "platform/locator/service_locator.h"
#include "repositories/cricket/cricket_games_repository.h"
#include "screens/game/cricket_match_face.h"
#include "screens/game/cricket_pad.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/stored_form.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::qmlProblems;

// The stored form with dates to the millisecond, as the store keeps them.
std::string storedText(const CricketGame& game) {
  static const std::regex belowMilliseconds(R"((\.\d{3})\d+Z)");
  return std::regex_replace(testing::storedForm(game).dump(), belowMilliseconds, "$1Z");
}

CricketPlayer player(const std::string& name) { return CricketPlayer(CricketPlayer::Args{.name = name}); }

// Settings of a one-leg match on `numbers` only.
CricketGameSettings onNumbers(std::initializer_list<const char*> numbers, std::int64_t legs = 1) {
  CricketGameSettings settings(CricketGameSettings::Args{.legs = legs, .winType = WinType::firstTo});
  auto targets = settings->targetNumbers;
  for (const auto& [key, status] : settings->targetNumbers) {
    bool enabled = false;
    for (const char* number : numbers) enabled = enabled || key == number;
    targets.set(key, status.copyWith({.enabled = enabled}));
  }
  return settings.copyWith({.targetNumbers = targets});
}

// The Cricket match screen of the whole app in its window, over the app's controller and the store
// in the test's temporary home; played with clicks as a user would.
class CricketMatchWindowTest : public testing::MatchWindowFixture<CricketGameController, CricketMatchFace> {
 protected:
  void openMatch(const std::vector<ICricketParticipant>& participants,
                 const CricketGameSettings& matchSettings) {
    CricketParticipantAdded added;
    for (const ICricketParticipant& participant : participants) added.picked.emplace_back(participant);
    ASSERT_NO_FATAL_FAILURE(startMatch("CricketMatch", "cricketMatchPage", std::move(added),
                                       CricketSettingsChanged{matchSettings}, CricketMatchStartRequested{}));
    skipTutorial();
  }

  // "T20", "D25", "25", "0": the ring toggle when there is one, then the key.
  void dart(const std::string& text) {
    if (text[0] == 'T' || text[0] == 'D') click(QStringLiteral("multiplier%1").arg(text[0]));
    click(QStringLiteral("cricketKey%1")
              .arg(QString::fromStdString(text[0] == 'T' || text[0] == 'D' ? text.substr(1) : text)));
  }
  std::vector<std::string> typed() const {
    std::vector<std::string> labels;
    const auto& round = currentCricketParticipant(face_->game())->gameScore()->typedScore;
    for (const auto& d : {round->dart1, round->dart2, round->dart3}) {
      if (d) labels.push_back((*d)->label);
    }
    return labels;
  }
  std::string currentName() const { return currentCricketParticipant(face_->game())->name(); }
  void settledOn(const std::string& name) {
    ASSERT_TRUE(testing::waitUntil([&] { return currentName() == name && !face_->locked(); }))
        << currentName();
  }
  std::int64_t marks(const std::string& name, std::int64_t number) const {
    for (const auto& [uid, participant] : face_->game()->participants) {
      if (participant.name() == name) return cricketMarks(participant, number);
    }
    return -1;
  }
};

TEST_F(CricketMatchWindowTest, AOneLegMatchPlayedWithClicksIsStoredAsPlayed) {
  openMatch({ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob <i>"))},
            onNumbers({"20", "25"}));
  const std::string bob = "Bob <i>";
  ASSERT_EQ(currentName(), "Ann");
  EXPECT_FALSE(face_->canUndo()) << "nothing to take back at the very start";

  // A number out of play takes no tap; three darts block the keys until one is cleared.
  click("cricketKey19");
  EXPECT_TRUE(typed().empty());
  dart("T20");
  dart("D25");
  dart("20");
  EXPECT_EQ(typed(), (std::vector<std::string>{"T20", "Bull", "20"}));
  EXPECT_TRUE(face_->canSubmit());
  dart("25");
  EXPECT_EQ(typed().size(), 3u);
  click("clearKey");
  ASSERT_TRUE(testing::waitUntil([&] { return typed().size() == 2; }));
  EXPECT_FALSE(face_->canSubmit());
  dart("T25");  // no treble bull: a single 25
  EXPECT_EQ(typed().back(), "25");
  click("checkKey");
  settledOn(bob);
  EXPECT_EQ(marks("Ann", 20), 3);
  EXPECT_EQ(marks("Ann", 25), 3);

  // Viewing Ann while Bob throws locks the pad; a second tap on her card ends the viewing.
  click("boardHeader0");
  ASSERT_TRUE(testing::waitUntil([&] { return face_->locked(); }));
  click("cricketKey20");
  EXPECT_TRUE(typed().empty());
  click("boardHeader0");
  ASSERT_TRUE(testing::waitUntil([&] { return !face_->locked(); }));

  // Bob's first round is undone and thrown again; the round that closes the last number for both
  // wins the leg and the match.
  dart("20");
  dart("0");
  dart("25");
  click("checkKey");
  settledOn("Ann");
  click("undoKey");
  settledOn(bob);
  EXPECT_EQ(marks(bob, 20), 0);
  dart("T20");
  dart("D25");
  dart("25");
  click("checkKey");
  ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("finishedDialog"); }));
  ASSERT_TRUE(testing::waitUntil([&] { return face_->saved(); }));
  EXPECT_TRUE(visible("winnerText")->property("text").toString().startsWith("\"Bob <i>\" "));
  click("cricketKey20");
  EXPECT_EQ(face_->game()->status, GameStatus::finished);

  const CricketGame played = face_->game();
  QFuture<std::optional<CricketGame>> reading =
      serviceLocator().get<CricketGamesRepository>()->findById(played->id);
  ASSERT_TRUE(testing::waitUntil([&] { return reading.isFinished(); }));
  const std::optional<CricketGame> stored = reading.result();
  ASSERT_TRUE(stored);
  EXPECT_EQ(storedText(*stored), storedText(played));
}

// Each card's badges: "First" on the starter's, the legs won in this set and the leg's points, each
// with its name as tip.
TEST_F(CricketMatchWindowTest, TheCardsBadgesShowTheStarterTheLegsWonAndThePoints) {
  openMatch({ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob"))},
            onNumbers({"20", "19"}, 2));
  const auto badges = [&] {
    std::map<QString, QString> shown;
    for (QQuickItem* legs : itemsNamed(page_, "legsBadge")) {
      QQuickItem* card = legs;
      while (card && !card->property("row").isValid()) card = card->parentItem();
      if (!card || !card->isVisible()) continue;
      QQuickItem* points = itemsNamed(card, "pointsBadge").value(0);
      QQuickItem* first = itemsNamed(card, "firstBadge").value(0);
      if (!points || !first) continue;
      QQuickItem* name = itemsNamed(card, "cardName").value(0);
      if (!name) continue;
      shown[name->property("text").toString()] =
          (first->isVisible() ? "First | " : "") + legs->property("value").toString() + " (" +
          legs->property("tip").toString() + ") | " + points->property("value").toString() + " (" +
          points->property("tip").toString() + ")";
    }
    return shown;
  };
  const auto round = [&](std::initializer_list<const char*> darts, const std::string& next) {
    for (const char* d : darts) dart(d);
    click("checkKey");
    settledOn(next);
  };
  using Shown = std::map<QString, QString>;
  EXPECT_EQ(badges(), (Shown{{"Ann", "First | Legs 0 (Legs) | Pts 0 (Score)"},
                             {"Bob", "Legs 0 (Legs) | Pts 0 (Score)"}}));
  round({"T20", "T20", "0"}, "Bob");
  EXPECT_TRUE(testing::waitUntil([&] { return badges()["Ann"] == "First | Legs 0 (Legs) | Pts 60 (Score)"; }))
      << badges()["Ann"].toStdString();
  EXPECT_EQ(badges()["Bob"], "Legs 0 (Legs) | Pts 0 (Score)");
}

// The participants sheet lists the play order as it stands when it opens: place, name, who throws,
// who started and the points.
TEST_F(CricketMatchWindowTest, TheParticipantsSheetOpensOnThePlayOrderAsItStands) {
  openMatch({ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob")),
             ICricketParticipant(player("Cy"))},
            onNumbers({"20", "19"}));
  for (const char* d : {"T20", "20", "0"}) dart(d);
  click("checkKey");
  settledOn("Bob");
  QObject* sheet = page_->findChild<QObject*>("participantsSheet");
  ASSERT_NE(sheet, nullptr);
  QMetaObject::invokeMethod(sheet, "open");
  ASSERT_TRUE(testing::waitUntil([&] { return sheet->property("opened").toBool(); }));
  QQuickItem* content = sheet->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(content, nullptr);
  QStringList rows;
  for (QQuickItem* row : itemsNamed(content, "playOrderRow")) {
    if (!row->isVisible()) continue;
    rows << row->property("position").toString() + " " + row->property("name").toString() +
                (row->property("active").toBool() ? " throws" : "") +
                (row->property("first").toBool() ? " started" : "") + " " +
                itemsNamed(row, "playOrderRemaining").value(0)->property("text").toString();
  }
  EXPECT_EQ(rows, QStringList({"1 Ann started 20", "2 Bob throws 0", "3 Cy 0"}));
  QMetaObject::invokeMethod(sheet, "close");
  ASSERT_TRUE(testing::waitUntil([&] { return !sheet->property("visible").toBool(); }));
}

// However a dialog, sheet, tour or page over the match closes, the keyboard is the match's again.
TEST_F(CricketMatchWindowTest, TheKeysAreTheMatchsAgainAfterAnythingOverItCloses) {
  const auto start = [&] {
    openMatch({ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob"))}, onNumbers({"20"}));
  };
  ASSERT_NO_FATAL_FAILURE(start());
  std::vector<OverMatch> ways = waysOverEveryMatch();
  for (const auto& [button, name] :
       {std::pair{"scoreLogButton", "scoreLogSheet"}, std::pair{"participantsButton", "participantsSheet"}}) {
    append(ways, waysOfTheSheet(button, name));
  }
  append(ways, waysOfTheFinishedDialog([&] {
           // The leg ends with the round that closes the number for both.
           for (int round = 0; round < 4 && !face_->finished(); ++round) {
             const std::string thrower = currentName();
             for (const char* d : {"T20", "0", "0"}) dart(d);
             click("checkKey");
             ASSERT_TRUE(testing::waitUntil([&] { return currentName() != thrower || face_->finished(); }));
           }
         }));
  append(ways, waysOfTheTour(start));
  closeEachWay(ways, [&] { keysAreThePages(); });
}

// The save and leave with a user is the policy every match route shares (see the X01 leave test).
TEST_F(CricketMatchWindowTest, TheLeaveHookKnowsItsMatchAsksAboutAnUnstoredGameAndNeverSavesWithoutAUser) {
  openMatch({ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob"))}, onNumbers({"20"}));
  const QVariant extra = QVariant::fromValue(controller_);
  const MatchLeavePolicy policy = confirmLeaveCricketMatch([] { return std::optional<User>(); });
  EXPECT_EQ(policy.gameType, "cricket");
  EXPECT_TRUE(policy.isMatch(extra));
  EXPECT_FALSE(policy.isMatch(QVariant(QStringLiteral("not a controller"))));
  EXPECT_FALSE(policy.isFinished(extra));

  QFuture<bool> leaving = policy.saveAndLeave(extra);
  ASSERT_TRUE(testing::waitUntil([&] { return leaving.isFinished(); }));
  EXPECT_FALSE(leaving.result());
  EXPECT_EQ(controller_->state().game->id, 0);
}

TEST_F(CricketMatchWindowTest, OpeningTheScoreLogReportsItOnce) {
  openMatch({ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob"))}, onNumbers({"20"}));
  testing::RecordingAnalytics analytics;
  analytics::AnalyticsClient* const appClient = analytics::analyticsClient();
  analytics::setAnalyticsClient(&analytics);
  click("scoreLogButton");
  QObject* sheet = page_->findChild<QObject*>("scoreLogSheet");
  const bool opened = testing::waitUntil([&] { return sheet->property("opened").toBool(); });
  analytics::setAnalyticsClient(appClient);
  EXPECT_TRUE(opened);
  EXPECT_EQ(analytics.events, QStringList({"score_log_viewed(game_type=cricket)"}));
  QMetaObject::invokeMethod(sheet, "close");
  ASSERT_TRUE(testing::waitUntil([&] { return !sheet->property("visible").toBool(); }));
}

// Not a check: with QUORVEL_SCREENSHOT_DIR set, run under a real display (Xvfb) to write the match
// screen's pictures.
TEST_F(CricketMatchWindowTest, Screenshots) {
  const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (directory.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR not set";
  const auto mode = [&](int themeMode) {
    QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, themeMode));
  };
  mode(1);
  openMatch({ICricketParticipant(player("Annika")), ICricketParticipant(player("Bob"))},
            CricketGameSettings(CricketGameSettings::Args{.legs = 3, .winType = WinType::firstTo}));
  for (const char* d : {"T20", "D19", "18"}) dart(d);
  click("checkKey");
  settledOn("Bob");
  for (const char* d : {"T20", "17", "0"}) dart(d);
  click("checkKey");
  settledOn("Annika");
  dart("T17");
  screenshot("cricket-match-light.png");
  mode(2);
  screenshot("cricket-match-dark.png");
  mode(1);

  // Darts that score show their points in the points' green.
  for (const char* d : {"17", "19"}) dart(d);
  click("checkKey");
  settledOn("Bob");
  for (const char* d : {"T18", "18", "0"}) dart(d);
  click("checkKey");
  settledOn("Annika");
  click("scoreLogButton");
  QObject* scoreLog = page_->findChild<QObject*>("scoreLogSheet");
  ASSERT_TRUE(testing::waitUntil([&] { return scoreLog->property("opened").toBool(); }));
  QTest::mouseMove(window_, QPoint(2, 2));
  screenshot("cricket-score-log.png");
  mode(2);
  screenshot("cricket-score-log-dark.png");
  mode(1);
  closePopups();
}

}  // namespace
}  // namespace qv
