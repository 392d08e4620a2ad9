#include "screens/game/x01_match_face.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QThread>
#include <memory>
#include <string>

#include "engines/x01/x01_game_rules.h"
#include "platform/objectstore/store.h"
#include "repositories/x01/x01_agg_stats_repository.h"
#include "repositories/x01/x01_games_repository.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/scripted_random.h"
#include "tests/support/temp_home.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

// The match face over a real controller and a real store on a temporary folder, driven by keys.
class X01MatchFaceTest : public ::testing::Test {
 protected:
  X01MatchFaceTest() {
    qv::testing::ensureQtApplication();
    db = std::shared_ptr<objectstore::Store>(
        objectstore::Store::open(buildStoreModel(), {.directory = qv::testing::makeTempDir("x01face")}));
    holder->setStore(db);
    UserModel row({.uid = generateUid(), .name = "default_user"});
    db->runInTransaction(objectstore::TxMode::write, [&] { db->box<UserModel>().put(row); });
    user = User({.name = row.name, .id = row.id, .uid = row.uid});
    const auto prefs = QString::fromStdString((qv::testing::makeTempDir("prefs") / "prefs.ini").string());
    auto config = std::make_shared<GameConfigStoreImpl>(
        [prefs] { return std::make_unique<QSettings>(prefs, QSettings::IniFormat); });
    controller = std::make_shared<X01GameController>(
        X01GameServices{
            std::make_shared<const SaveX01GameUseCase>(std::make_shared<X01GamesRepositoryImpl>(holder)),
            std::make_shared<const SaveX01PlayersStatisticsUseCase>(
                std::make_shared<X01PlayerAggStatsRepositoryImpl>(holder)),
            std::make_shared<const SaveX01TeamsStatisticsUseCase>(
                std::make_shared<X01TeamAggStatsRepositoryImpl>(holder)),
            std::make_shared<const EditX01TypedScore>(), std::make_shared<const EditX01CheckedScores>(),
            std::make_shared<AppEventBus>(scheduler), channel, config,
            std::make_shared<const ApplyX01Visit>(), std::make_shared<const AdvanceX01Turn>(),
            std::make_shared<const UndoX01Visit>(),
            std::make_shared<const PlayX01BotVisit>(X01DartThrower(DartTextScorer(), random))},
        scheduler);
    face = std::make_unique<X01MatchFace>(controller, channel, [this] { return std::optional<User>(user); });
    QObject::connect(face.get(), &X01MatchFace::askCheckoutDarts, [this](int, int) { ++checkoutAsked; });
    QObject::connect(face.get(), &X01MatchFace::askDartsAtDouble, [this](int) { ++atDoubleAsked; });
    QObject::connect(face.get(), &X01MatchFace::matchFinished, [this] { ++finished; });
  }
  ~X01MatchFaceTest() override {
    face.reset();
    controller->close();
  }

  void settle() {
    for (int i = 0; i < 20; ++i) {
      scheduler->runPending();
      QCoreApplication::processEvents();
    }
  }
  bool settleUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    settle();
    while (!done() && waited.elapsed() < 60'000) {
      QThread::msleep(1);
      settle();
    }
    return done();
  }
  bool key(int k, bool topmost = true) {
    const bool handled = face->handleKey(k, Qt::NoModifier, false, topmost, nullptr);
    settle();
    return handled;
  }
  void type(std::int64_t points) {
    for (char c : std::to_string(points)) key(Qt::Key_0 + (c - '0'));
    key(Qt::Key_Return);
  }
  std::int64_t remainingOf(const std::string& uid) const {
    return remainingScoreOf(face->game()->participants.at(uid));
  }

  std::shared_ptr<qv::testing::ManualScheduler> scheduler = std::make_shared<qv::testing::ManualScheduler>();
  std::shared_ptr<X01GameUiChannel> channel = std::make_shared<X01GameUiChannel>(scheduler);
  std::shared_ptr<objectstore::Store> db;
  std::shared_ptr<DatabaseHolder> holder = std::make_shared<DatabaseHolder>();
  SeededRandom random{7};
  User user{User::Args{.name = ""}};
  std::shared_ptr<X01GameController> controller;
  std::unique_ptr<X01MatchFace> face;
  int checkoutAsked = 0;
  int atDoubleAsked = 0;
  int finished = 0;
};

TEST_F(X01MatchFaceTest, DISABLED_AMatchTypedOnTheKeyboardIsAnsweredFinishedAndStored) {
  const X01Player ann = qv::testing::x01Player("Ann");
  const X01Player bob = qv::testing::x01Player("Bob");
  controller->add(X01ParticipantsAdded{{IX01Participant(ann), IX01Participant(bob)}});
  controller->add(X01SettingsChanged{X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 301})});
  controller->add(X01MatchStartRequested{});
  settle();
  EXPECT_FALSE(face->canUndo());

  // Keys off the topmost page change nothing; a fourth digit is ignored.
  EXPECT_FALSE(key(Qt::Key_5, false));
  EXPECT_EQ(face->typedNumber(), 0);
  for (int k : {Qt::Key_1, Qt::Key_8, Qt::Key_0, Qt::Key_7}) key(k);
  EXPECT_EQ(face->typedNumber(), 180);
  EXPECT_EQ(face->flashedKey(), 7);
  key(Qt::Key_Backspace);
  EXPECT_EQ(face->typedNumber(), 18);
  key(Qt::Key_0);
  key(Qt::Key_Return);
  EXPECT_EQ(remainingOf(ann->uid), 121);
  EXPECT_TRUE(face->canUndo());

  // A bust is refused by the pad; undo takes Bob's visit back.
  type(26);
  face->undo();
  settle();
  EXPECT_EQ(remainingOf(bob->uid), 301);
  type(302);
  EXPECT_EQ(remainingOf(bob->uid), 301);
  key(Qt::Key_Backspace);
  key(Qt::Key_Backspace);
  key(Qt::Key_Backspace);
  type(26);

  type(81);
  if (atDoubleAsked > 0) {
    face->answerDartsAtDouble(0);
    settle();
  }
  type(26);
  type(40);
  ASSERT_EQ(checkoutAsked, 1);
  // The dialog's figures never make more than three darts.
  face->answerCheckoutDarts(7, 9);
  ASSERT_TRUE(settleUntil([this] { return face->saved(); }));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(face->finished());
  EXPECT_EQ(face->winnerName(), "Ann");
  const X01Score& last =
      std::get<X01GameScore>(face->game()->participants.at(ann->uid).gameScore())->scoreLog.back();
  EXPECT_EQ(last->dartsUsed, 3);
  EXPECT_LE(last->dartsUsedOnDouble.value_or(0), 3);
  EXPECT_NE(face->game()->id, 0);

  const auto stored = std::make_shared<X01GamesRepositoryImpl>(holder)->findById(face->game()->id).result();
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)->uid, face->game()->uid);
  ASSERT_TRUE((*stored)->winner);
  EXPECT_EQ((*stored)->winner->uid(), ann->uid);
  EXPECT_EQ(remainingScoreOf((*stored)->participants.at(bob->uid)), 301 - 52);
}

TEST_F(X01MatchFaceTest, DISABLED_NoticesOfAnotherControllerAreNotHeard) {
  channel->post(nullptr, X01AskCheckoutDartsNotice{1, 1});
  channel->post(controller.get(), X01AskDartsAtDoubleNotice{2});
  settle();
  EXPECT_EQ(checkoutAsked, 0);
  EXPECT_EQ(atDoubleAsked, 1);
}

}  // namespace
}  // namespace qv
