#include <gtest/gtest.h>

#include <QDir>
#include <QMetaObject>
#include <QTest>
#include <memory>
#include <string>

#include "app/routing/atc_match_leave.h"
#include "engines/controllers/atc_game_controller.h"
#include "engines/match/match_flow.h"
#include "platform/locator/service_locator.h"
#include "repositories/atc/atc_games_repository.h"
#include "screens/game/atc_match_face.h"
#include "tests/support/app_window_fixture.h"

namespace qv {
namespace {

using testing::qmlProblems;

// The Around-the-clock match screen of the whole app in its window, over the app's controller and
// the store in the test's temporary home, played with clicks as a user would.
class AtcMatchWindowTest : public testing::AppWindowFixture {
 protected:
  void TearDown() override {
    if (controller_) controller_->close();
    EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
  }

  void openMatch(const std::vector<IAtcParticipant>& participants, const AtcGameSettings& matchSettings) {
    ASSERT_TRUE(testing::waitUntil([] { return settings()->property("isLoaded").toBool(); }));
    controller_ = serviceLocator().get<AtcGameController>();
    controller_->add(AtcParticipantsSet{participants});
    controller_->add(AtcSettingsChanged{matchSettings});
    controller_->add(AtcMatchStartRequested{});
    ASSERT_TRUE(testing::waitUntil([&] { return controller_->state().game->status == GameStatus::onGoing; }));
    pushPage("AtcMatch", QVariant::fromValue(controller_), "atcMatchPage");
    face_ = page_->property("match").value<AtcMatchFace*>();
    ASSERT_NE(face_, nullptr);
    if (!keepTutorial_ && settings()->property("showTutorial").toBool()) {
      ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialSkip") != nullptr; }));
      click("tutorialSkip");
      ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialSkip") == nullptr; }));
    }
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

  std::shared_ptr<AtcGameController> controller_;
  AtcMatchFace* face_ = nullptr;
  bool keepTutorial_ = false;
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
  ASSERT_TRUE(testing::waitUntil([&] { return face_->saved(); }, 10000));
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

// Not a check: with QUORVEL_SCREENSHOT_DIR set, run under a real display (Xvfb) to write the match
// screen's pictures.
TEST_F(AtcMatchWindowTest, Screenshots) {
  const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (directory.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR not set";
  const auto shoot = [&](const QString& name) {
    QTest::mouseMove(window_, QPoint(2, 700));  // no tooltip of a button just pressed
    testing::processEventsFor(700);
    EXPECT_TRUE(window_->grabWindow().save(QDir(directory).filePath(name + ".png")));
  };
  const auto mode = [&](int themeMode) { QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, themeMode)); };
  mode(1);
  openMatch({atcPlayer("Annika"), atcPlayer("Bob"), atcPlayer("Chris")},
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
}

}  // namespace
}  // namespace qv
