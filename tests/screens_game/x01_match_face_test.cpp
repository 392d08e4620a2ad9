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
#include "repositories/x01/x01_agg_stats_store.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_store.h"
#include "screens/game/x01_keyboard_input.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/controllable_x01_games_repository.h"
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
        X01GameServices{std::make_shared<const SaveX01GameUseCase>(games),
                        std::make_shared<const EditX01TypedScore>(),
                        std::make_shared<const EditX01CheckedScores>(), bus, channel, config,
                        std::make_shared<const ApplyX01Visit>(), std::make_shared<const AdvanceX01Turn>(),
                        std::make_shared<const UndoX01Visit>(),
                        std::make_shared<const PlayX01BotVisit>(X01DartThrower(DartTextScorer(), random))},
        scheduler);
    face = std::make_unique<X01MatchFace>(controller, channel);
    QObject::connect(face.get(), &X01MatchFace::askCheckoutDarts, [this](int, int) { ++checkoutAsked; });
    QObject::connect(face.get(), &X01MatchFace::askDartsAtDouble, [this](int) { ++atDoubleAsked; });
    QObject::connect(face.get(), &X01MatchFace::matchFinished, [this] { ++finished; });
    QObject::connect(face.get(), &X01MatchFace::saveFailed, [this] { ++saveFailures; });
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
  bool settleUntil(const std::function<bool()>& done, int timeoutMs = 10'000) {
    QElapsedTimer waited;
    waited.start();
    settle();
    while (!done() && waited.elapsed() < timeoutMs) {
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
  // Ann against Bob, one leg of 301, Ann to throw.
  void startAnnAgainstBob() {
    if (loaded && !bus->loadedUser()) bus->publishUserLoaded(user);
    controller->add(X01ParticipantsAdded{{IX01Participant(ann), IX01Participant(bob)}});
    controller->add(X01SettingsChanged{X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 301})});
    controller->add(X01MatchStartRequested{});
    settle();
  }
  // Ann wins, checked out on 40 with the dialog's answer.
  void playAnnToTheEnd() {
    startAnnAgainstBob();
    for (const char* points : {"180", "0", "81", "0", "40"}) {
      type(std::stoll(points));
      if (atDoubleAsked > 0) {
        face->answerDartsAtDouble(0);
        atDoubleAsked = 0;
        settle();
      }
    }
    face->answerCheckoutDarts(1, 1);
    settle();
  }
  std::size_t storedGames() { return db->box<X01GameModel>().count(); }
  std::int64_t remainingOf(const std::string& uid) const {
    return remainingScoreOf(face->game()->participants.at(uid));
  }

  std::shared_ptr<qv::testing::ManualScheduler> scheduler = std::make_shared<qv::testing::ManualScheduler>();
  std::shared_ptr<X01GameUiChannel> channel = std::make_shared<X01GameUiChannel>(scheduler);
  std::shared_ptr<AppEventBus> bus = std::make_shared<AppEventBus>(scheduler);
  std::shared_ptr<objectstore::Store> db;
  std::shared_ptr<DatabaseHolder> holder = std::make_shared<DatabaseHolder>();
  std::shared_ptr<qv::testing::ControllableX01GamesRepository> games =
      std::make_shared<qv::testing::ControllableX01GamesRepository>(
          std::make_shared<X01GamesRepositoryImpl>(holder));
  SeededRandom random{7};
  User user{User::Args{.name = ""}};
  std::shared_ptr<X01GameController> controller;
  std::unique_ptr<X01MatchFace> face;
  int checkoutAsked = 0;
  int atDoubleAsked = 0;
  int finished = 0;
  int saveFailures = 0;
  // Whether the app has loaded the user when the match starts.
  bool loaded = true;
  const X01Player ann = qv::testing::x01Player("Ann");
  const X01Player bob = qv::testing::x01Player("Bob");
};

TEST_F(X01MatchFaceTest, AMatchTypedOnTheKeyboardIsAnsweredFinishedAndStored) {
  startAnnAgainstBob();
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
  // The match's last advance leaves every participant reset for a new leg: the checkout is the last
  // visit of the leg filed under set 1, leg 1. (gameScore() gives a fresh value: keep a copy.)
  const AnyX01GameScore annScore = face->game()->participants.at(ann->uid).gameScore();
  EXPECT_TRUE(std::get<X01GameScore>(annScore)->scoreLog.empty());
  const auto& legLog = std::get<X01GameScore>(annScore)->legsAndSetsLogs.at("1").at("1");
  ASSERT_FALSE(legLog.empty());
  const X01Score last = legLog.back();
  EXPECT_EQ(last->dartsUsed, 3);
  EXPECT_LE(last->dartsUsedOnDouble.value_or(0), 3);
  EXPECT_NE(face->game()->id, 0);

  const auto stored = std::make_shared<X01GamesRepositoryImpl>(holder)->findById(face->game()->id).result();
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)->uid, face->game()->uid);
  ASSERT_TRUE((*stored)->winner);
  EXPECT_EQ((*stored)->winner->uid(), ann->uid);
  EXPECT_EQ(qv::testing::describeX01Game(*stored), qv::testing::describeX01Game(face->game()));
}

// The keyboard follows the pad: 181 to 999 can be typed, but such a total is neither checked (Space)
// nor submitted (Enter), and the disabled keys do not light up.
TEST_F(X01MatchFaceTest, TheKeyboardRefusesTheTotalsThePadRefuses) {
  startAnnAgainstBob();
  for (const char* typed : {"181", "999"}) {
    SCOPED_TRACE(typed);
    for (int i = 0; i < 3; ++i) key(Qt::Key_Backspace);
    for (const char* c = typed; *c != 0; ++c) key(Qt::Key_0 + (*c - '0'));
    EXPECT_EQ(face->typedNumber(), std::stoi(typed));
    EXPECT_FALSE(face->canCheck());
    EXPECT_FALSE(face->canSubmit());
    for (int k : {Qt::Key_Space, Qt::Key_Return}) {
      EXPECT_TRUE(key(k));
      EXPECT_NE(face->flashedKey(), k == Qt::Key_Space ? kX01PadCheck : kX01PadEnter);
    }
    EXPECT_EQ(face->checkedScores(), QString());
    EXPECT_EQ(face->typedNumber(), std::stoi(typed));
    EXPECT_EQ(remainingOf(ann->uid), 301);
    EXPECT_EQ(currentX01Participant(face->game())->uid(), ann->uid);
  }
}

// The digit keys stay enabled with three digits typed (a fourth is then ignored) and go off only with
// three checked scores or a locked pad.
TEST_F(X01MatchFaceTest, TheDigitKeysAreOffOnlyWhenLockedOrWithThreeCheckedScores) {
  startAnnAgainstBob();
  struct Case {
    const char* keys;  // typed on a fresh visit: digits, 's' checks, 'v' views Bob
    bool enabled;
    int typed;  // after one more digit 5 from the pad; -1: not tried
  };
  const std::vector<Case> cases = {
      {"", true, 5},       {"18", true, 185},       {"180", true, 180}, {"999", true, 999},
      {"20s20s", true, 5}, {"20s20s20s", false, 0}, {"v", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    face->clearTypedInput();
    face->viewParticipant(QString());
    settle();
    ASSERT_EQ(face->checkedScores(), QString());
    for (const char* k = c.keys; *k != 0; ++k) {
      if (*k == 's') {
        key(Qt::Key_Space);
      } else if (*k == 'v') {
        face->viewParticipant(QString::fromStdString(bob->uid));
        settle();
      } else {
        key(Qt::Key_0 + (*k - '0'));
      }
    }
    EXPECT_EQ(face->digitsEnabled(), c.enabled);
    if (c.typed < 0) continue;
    face->enterTypedDigit(5);
    settle();
    EXPECT_EQ(face->typedNumber(), c.typed);
  }
}

// A key may come at any moment of the bot's turn: also after its visit is booked and before the
// turn has passed on, where a digit typed on the bot's empty visit would land in Ann's.
TEST_F(X01MatchFaceTest, KeysFromTheBotsTurnUntilTheTurnPassesOnNeverReachTheNextVisit) {
  const X01Bot robo = qv::testing::x01Bot(1, "Robo");
  controller->add(X01ParticipantsAdded{{IX01Participant(ann), IX01Participant(robo)}});
  controller->add(X01SettingsChanged{X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 301})});
  controller->add(X01MatchStartRequested{});
  settle();
  int statesOfTheBotsTurn = 0;
  Subscription keys = controller->subscribe([&](const X01GameState& state) {
    const IX01Participant* current = currentX01Participant(state.game);
    if (!state.isBotThrowing && (current == nullptr || !current->isBot())) return;
    ++statesOfTheBotsTurn;
    EXPECT_TRUE(face->locked());
    for (int k : {Qt::Key_5, Qt::Key_Return})
      EXPECT_FALSE(face->handleKey(k, Qt::NoModifier, false, true, nullptr));
  });
  type(60);
  scheduler->advance(std::chrono::seconds(30));
  settle();
  keys = {};
  EXPECT_GE(statesOfTheBotsTurn, 3) << "the turn passing, the throw starting and the visit booked";
  ASSERT_EQ(currentX01Participant(face->game())->uid(), ann->uid);
  EXPECT_FALSE(face->locked());
  EXPECT_EQ(face->typedNumber(), 0);
  EXPECT_EQ(remainingOf(ann->uid), 241);
}

// The visit bar follows the shown participant: the viewed one, else the thrower, with what that one
// has typed or checked; a viewed participant never shows the thrower's typing.
TEST_F(X01MatchFaceTest, TheVisitBarShowsTheShownParticipantsVisit) {
  startAnnAgainstBob();
  struct Shown {
    int number;
    int tint;
    QStringList checked;
    int sum;
    int left;
  };
  const auto expectBar = [this](const Shown& shown) {
    EXPECT_EQ(face->visitNumber(), shown.number);
    EXPECT_EQ(face->visitTint(), shown.tint);
    EXPECT_EQ(face->visitChecked(), shown.checked);
    if (shown.checked.isEmpty()) return;
    EXPECT_EQ(face->visitCheckedSum(), shown.sum);
    EXPECT_EQ(face->visitPointsLeft(), shown.left);
  };
  {
    SCOPED_TRACE("nothing typed");
    expectBar({301, 0, {}, 0, 0});
  }
  key(Qt::Key_6);
  key(Qt::Key_0);
  {
    SCOPED_TRACE("60 typed");
    expectBar({60, 1, {}, 0, 0});
  }
  key(Qt::Key_Space);
  {
    SCOPED_TRACE("60 checked");
    expectBar({241, 2, {"60"}, 60, 241});
  }
  key(Qt::Key_4);
  key(Qt::Key_5);
  {
    SCOPED_TRACE("45 typed after 60 checked");
    expectBar({45, 1, {"60"}, 60, 241});
  }
  key(Qt::Key_Space);
  {
    SCOPED_TRACE("60 and 45 checked");
    expectBar({196, 2, {"60", "45"}, 105, 196});
  }
  key(Qt::Key_1);
  face->viewParticipant(QString::fromStdString(bob->uid));
  settle();
  {
    SCOPED_TRACE("Bob viewed while Ann types");
    expectBar({301, 0, {}, 0, 0});
  }
  face->viewParticipant(QString());
  settle();
  {
    SCOPED_TRACE("Ann shown again");
    expectBar({1, 1, {"60", "45"}, 105, 196});
  }

  // The dart pad: the darts of the visit and the points left after them.
  key(Qt::Key_Backspace);
  face->clearTypedInput();
  face->toggleInputType();
  settle();
  face->enterDart(20, 2);
  face->enterDart(25, 1);
  settle();
  EXPECT_EQ(face->visitNumber(), 110);
  EXPECT_EQ(face->visitTint(), 1);
  EXPECT_EQ(face->visitDartsLeft(), 191);
  QStringList darts;
  for (const QVariant& dart : face->visitDarts()) {
    const QVariantMap row = dart.toMap();
    darts << row["label"].toString() + "/" + row["points"].toString() + "/" + row["kind"].toString();
  }
  EXPECT_EQ(darts, QStringList({"T20/60/2", "Bull/50/1", "//0"}));
}

// The checkout routes reach the page as rows of darts, the doubles (the bull among them) marked so
// that they stand out, each route ending on one.
TEST_F(X01MatchFaceTest, TheCheckoutRoutesMarkTheirDoubles) {
  startAnnAgainstBob();
  type(180);
  type(0);
  ASSERT_EQ(face->viewedName(), "Ann");
  ASSERT_EQ(face->checkoutKind(), 2) << "121 left";
  RowListModel* routes = face->checkoutRoutes();
  ASSERT_GT(routes->count(), 0);
  for (const QVariant& route : routes->rows()) {
    const QVariantList darts = route.toMap().value("darts").toList();
    ASSERT_FALSE(darts.isEmpty());
    QStringList marked;
    for (const QVariant& dart : darts) {
      const QVariantMap d = dart.toMap();
      const QString text = d.value("text").toString();
      EXPECT_EQ(d.value("double").toBool(), text.startsWith('D') || text == "Bull") << text.toStdString();
      marked << text + (d.value("double").toBool() ? "*" : "");
    }
    EXPECT_TRUE(marked.last().endsWith('*')) << marked.join(' ').toStdString();
  }
}

TEST_F(X01MatchFaceTest, NoticesOfAnotherControllerAreNotHeard) {
  channel->post(nullptr, X01AskCheckoutDartsNotice{1, 1});
  channel->post(controller.get(), X01AskDartsAtDoubleNotice{2});
  settle();
  EXPECT_EQ(checkoutAsked, 0);
  EXPECT_EQ(atDoubleAsked, 1);
}

TEST_F(X01MatchFaceTest, AFailedSaveIsShownAndTriedAgainUntilTheGameIsStoredOnce) {
  games->failSaves = true;
  playAnnToTheEnd();
  ASSERT_EQ(finished, 1);
  ASSERT_TRUE(settleUntil([this] { return saveFailures > 0 && !face->saving(); }));
  EXPECT_FALSE(face->saved());
  EXPECT_EQ(storedGames(), 0u);

  games->failSaves = false;
  face->saveMatch();
  ASSERT_TRUE(settleUntil([this] { return face->saved(); }));
  face->saveMatch();
  settle();
  EXPECT_EQ(storedGames(), 1u);
  EXPECT_EQ(saveFailures, 1);
}

// Replay after a failed save: the finished game is stored before the new one replaces it, and a
// save that fails again keeps it on the page.
TEST_F(X01MatchFaceTest, ReplayStoresTheUnsavedFinishedMatchFirstAndKeepsItWhileTheSaveFails) {
  games->failSaves = true;
  playAnnToTheEnd();
  ASSERT_TRUE(settleUntil([this] { return saveFailures == 1 && !face->saving(); }));
  const std::string finishedUid = face->game()->uid;

  face->rematch();
  ASSERT_TRUE(settleUntil([this] { return saveFailures == 2 && !face->saving(); }));
  EXPECT_EQ(face->game()->uid, finishedUid);
  EXPECT_EQ(face->game()->status, GameStatus::finished);
  EXPECT_EQ(storedGames(), 0u);

  games->failSaves = false;
  face->rematch();
  ASSERT_TRUE(settleUntil([&] { return face->game()->uid != finishedUid; }));
  EXPECT_EQ(face->game()->status, GameStatus::onGoing);
  EXPECT_EQ(storedGames(), 1u);
  EXPECT_EQ(saveFailures, 2);
}

TEST_F(X01MatchFaceTest, AMatchWonBeforeTheUserLoadedIsSavedOnceTheUserIs) {
  loaded = false;
  playAnnToTheEnd();
  ASSERT_EQ(finished, 1);
  EXPECT_TRUE(face->saving());
  EXPECT_FALSE(settleUntil([this] { return storedGames() > 0; }, 300));
  bus->publishUserLoaded(user);
  ASSERT_TRUE(settleUntil([this] { return face->saved(); }));
  EXPECT_EQ(storedGames(), 1u);
  EXPECT_EQ(saveFailures, 0);
}

// Quit & Save pressed again and again while the end-of-match save still runs.
TEST_F(X01MatchFaceTest, SavesAskedForWhileOneRunsStoreOneGame) {
  games->holdSaves = true;
  playAnnToTheEnd();
  ASSERT_TRUE(settleUntil([this] { return games->isHolding(); }));
  std::vector<QFuture<bool>> leaving;
  for (int press = 0; press < 3; ++press) leaving.push_back(controller->saveBeforeLeaving(user));
  settle();
  games->releaseHeld();
  ASSERT_TRUE(settleUntil([&] { return face->saved() && leaving.back().isFinished(); }));
  for (const auto& answer : leaving) {
    ASSERT_TRUE(answer.isFinished());
    EXPECT_TRUE(answer.result());
  }
  const QFuture<bool> afterwards = controller->saveBeforeLeaving(user);
  ASSERT_TRUE(settleUntil([&] { return afterwards.isFinished(); }));
  EXPECT_TRUE(afterwards.result());
  EXPECT_EQ(storedGames(), 1u);
}

}  // namespace
}  // namespace qv
