/*
 * Drives the Around-the-clock controller through its events and checks the state, the notices, the
 * bus events and the stored games that result. The fixture puts a real store, a manual scheduler
 * and scripted or seeded random draws around the controller. An event is added and the scheduler
 * is then settled, so a test reads the state after the work due at that moment is done. Later bot
 * darts wait for the time to be advanced. The tests go from playing and undoing with bots, through
 * saving and rematches, to the set-up and the replay log. A last one writes a store to disk on
 * demand.
 */
#include "engines/controllers/atc_game_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/value/clock.h"
#include "domain/value/random_source.h"
#include "platform/objectstore/store.h"
#include "repositories/atc/atc_game_entity_mapper.h"
#include "repositories/atc/atc_games_store.h"
#include "session/app_controller_observer.h"
#include "session/database_holder.h"
#include "session/game_replay_log.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/controllable_atc_games_repository.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/scripted_random.h"
#include "tests/support/stored_form.h"
#include "tests/support/stores_for_later.h"
#include "tests/support/team_of_two.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

// Draws of a level-20 bot (hit chance 0.8): below hits, above misses.
constexpr double kHit = 0.1;
constexpr double kMiss = 0.9;

// Gives the type name of the notice the variant holds. The journal entries are built from it, so
// the expected strings in the tests have to match kTypeName exactly.
std::string nameOf(const AtcUiNotice& notice) {
  return std::string(std::visit([](const auto& n) { return std::decay_t<decltype(n)>::kTypeName; }, notice));
}

std::string nameOf(const AppBusEvent& event) {
  return std::string(std::visit([](const auto& e) { return std::decay_t<decltype(e)>::kTypeName; }, event));
}

AtcPlayer player(const std::string& name) { return AtcPlayer(AtcPlayer::Args{.name = name}); }

// The darts of the latest visit in order, 1 for a hit and 0 for a miss. It is empty when no visit
// has been logged, which spares the callers a check before back().
std::vector<std::int64_t> lastVisitHistory(const IAtcParticipant& participant) {
  const auto& log = participant.gameScore()->scoreLog;
  return log.empty() ? std::vector<std::int64_t>{} : log.back()->history;
}

std::int64_t dartsThrown(const IAtcParticipant& participant) { return participant.gameScore()->dartsThrown; }

// One Around-the-clock controller with everything around it: a manual scheduler and clock, the app
// bus, the notice channel, the games behind a repository whose saves can fail or be held,
// preferences in a temporary file. Notices and bus events are journalled in delivery order.
class AtcMatchTest : public ::testing::Test {
 protected:
  AtcMatchTest() {
    qv::testing::ensureQtApplication();
    // A real store in a folder of its own, so the save tests go through the same mapping and
    // reading as stored games do.
    db = std::shared_ptr<objectstore::Store>(objectstore::Store::open(
        buildStoreModel(), {.directory = qv::testing::matchStoreFolder("atcstore")}));
    holder->setStore(db);
    UserModel row({.uid = generateUid(), .name = "default_user"});
    // The row is written before the user is built from it, so that the user carries the id the row
    // has after the put.
    db->runInTransaction(objectstore::TxMode::write, [&] { db->box<UserModel>().put(row); });
    user = User({.name = row.name, .id = row.id, .uid = row.uid});
    // The real repository sits inside one whose saves a test can hold back or let fail.
    games = std::make_shared<qv::testing::ControllableAtcGamesRepository>(
        std::make_shared<AtcGamesRepositoryImpl>(holder));
    // Controllers of one test open their preferences from the same temporary file, which lets a
    // later controller find the settings an earlier one kept.
    const auto prefs = QString::fromStdString((qv::testing::makeTempDir("prefs") / "prefs.ini").string());
    config = std::make_shared<GameConfigStoreImpl>(
        [prefs] { return std::make_unique<QSettings>(prefs, QSettings::IniFormat); });
    // The prefixes tell the two sources apart in one list. This listens to the bus that exists
    // now: a test that replaces the bus has to subscribe again if it wants bus entries.
    subscriptions.push_back(
        bus->listen([this](const AppBusEvent& e) { journal.push_back("bus:" + nameOf(e)); }));
    subscriptions.push_back(
        channel->listen([this](const AtcUiNotice& n) { journal.push_back("ui:" + nameOf(n)); }));
  }

  // Closes every controller made in the test, including those no longer driven. The observer is
  // set for the whole process, so it is cleared here to keep it out of the next test.
  ~AtcMatchTest() override {
    for (auto& made : controllers) made->close();
    setControllerObserver(nullptr);
  }

  // Controllers share the repository, the channel and the preferences, and they get the bus as it
  // is at this moment. Replacing the bus therefore has to come before the controller is made.
  std::unique_ptr<AtcGameController> newController(RandomSource& random) {
    return std::make_unique<AtcGameController>(
        AtcGameServices{std::make_shared<const SaveAtcGameUseCase>(games), bus, channel,
                        std::make_shared<const PlayAtcBotDarts>(AtcDartThrower(random)), config},
        scheduler);
  }
  // Makes the controller the test drives; earlier ones stay open until the test ends.
  AtcGameController& makeController(RandomSource& random) {
    // The list holds pointers, so references to earlier controllers stay valid as it grows.
    // Earlier controllers also stay subscribed and go on adding to states.
    controllers.push_back(newController(random));
    controller = controllers.back().get();
    subscriptions.push_back(controller->subscribe([this](const AtcGameState& s) { states.push_back(s); }));
    return *controller;
  }
  AtcGameController& makeController() { return makeController(scripted); }

  void settle() { scheduler->settle(); }
  bool settleUntil(const std::function<bool()>& done) { return scheduler->settleUntil(done); }
  // Moves the scheduler on and then runs what became due, including work that this work has
  // queued.
  void advance(std::chrono::milliseconds by) {
    scheduler->advance(by);
    settle();
  }
  // Adds the event to the latest controller and lets it take effect before returning. At instant
  // speed that includes a whole bot visit.
  void send(AtcGameEvent event) {
    controller->add(std::move(event));
    settle();
  }
  // A pad tap for the turn the screen shows.
  void tap(bool hit) {
    // The stamp is taken from the current game, so such a tap is not out of date. A test of a
    // passed turn has to keep an older stamp and send the event itself.
    if (hit) {
      send(AtcHit{TurnStamp::of(game())});
    } else {
      send(AtcMiss{TurnStamp::of(game())});
    }
  }
  void taps(const std::vector<bool>& darts) {
    for (const bool hit : darts) tap(hit);
  }

  const AtcGameState& state() const { return controller->state(); }
  const AtcGame& game() const { return controller->state().game; }
  // Refers into the controller's current state. Ask again after an event instead of holding on to
  // the reference.
  const IAtcParticipant& participant(const std::string& uid) const { return game()->participants.at(uid); }

  // The start comes last because it needs participants. If a bot opens, its darts are drawn within
  // this call, so the random script has to be in place before it.
  void startMatch(const AtcGameSettings& settings, std::vector<AtcParticipantChoice> participants) {
    send(AtcParticipantAdded{std::move(participants)});
    send(AtcSettingsChanged{settings});
    send(AtcMatchStartRequested{});
  }

  // Asks for the save as the leave dialog does and waits for its answer.
  bool saveBeforeLeaving() {
    QFuture<bool> answer = controller->saveBeforeLeaving(user);
    // Runs the scheduler until the answer is there. Calling result() on an unfinished future would
    // block the very thread that has to run the save.
    if (!settleUntil([&] { return answer.isFinished(); })) {
      ADD_FAILURE() << "the save never answered";
      return false;
    }
    return answer.result();
  }

  std::int64_t storedCount() const { return games->count(CountQuery{}, user).result(); }
  // The stored game equals `played` up to what the store does not keep.
  void expectStored(const AtcGame& played) const {
    // Looks the game up by its id, so the caller needs a game that has taken its id from the save.
    // Both sides are reduced to the stored form before they are compared.
    const auto read = games->findById(played->id).result();
    ASSERT_TRUE(read) << "game " << played->id << " is not stored";
    EXPECT_EQ(qv::testing::storedForm(*read), qv::testing::storedForm(played));
  }

  // Counts exact entries such as "ui:AtcLegWonNotice", over the whole test and over the
  // controllers made in it.
  std::ptrdiff_t journalCount(const std::string& entry) const {
    return std::count(journal.begin(), journal.end(), entry);
  }

  // Declared before the bus and the channel, which are built with it.
  std::shared_ptr<qv::testing::ManualScheduler> scheduler = std::make_shared<qv::testing::ManualScheduler>();
  std::shared_ptr<AppEventBus> bus = std::make_shared<AppEventBus>(scheduler);
  std::shared_ptr<AtcGameUiChannel> channel = std::make_shared<AtcGameUiChannel>(scheduler);
  // Millisecond dates, as the store keeps them.
  ManualClock clock{DateTime::local(2026, 12, 17, 10, 0, 0).microsecondsSinceEpoch()};
  // Declared after the clock it refers to, so it is destroyed before that clock.
  ScopedDefaultClock useClock{clock};
  std::shared_ptr<objectstore::Store> db;
  std::shared_ptr<DatabaseHolder> holder = std::make_shared<DatabaseHolder>();
  std::shared_ptr<qv::testing::ControllableAtcGamesRepository> games;
  std::shared_ptr<GameConfigStoreImpl> config;
  qv::testing::ScriptedRandom scripted;
  User user{User::Args{.name = ""}};
  // Every controller of the test, owned until its end.
  std::vector<std::unique_ptr<AtcGameController>> controllers;
  // The latest controller, null until makeController is called, so a test calls that before it
  // sends or reads anything.
  AtcGameController* controller = nullptr;
  // Declared after the controllers, so the subscriptions go first when the fixture is destroyed.
  std::vector<Subscription> subscriptions;
  std::vector<std::string> journal;
  // States in the order they were published. Tests that look for a particular one clear the list
  // first.
  std::vector<AtcGameState> states;
};

// What a match leaves is never read as damaged: after every dart and every undo (over a bot's
// visit and back into filed legs too), with a team, a bot, sets and legs, and a match saved halfway
// and resumed.
TEST_F(AtcMatchTest, MatchesPlayedWithUndosAtEveryPointReadBack) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  // A fixed seed gives the same bot darts on every run, so a failure at a given step can be
  // repeated.
  SeededRandom random(5);
  const Team pair = qv::testing::pairOfNewPlayers();
  const std::vector<std::vector<AtcParticipantChoice>> lineUps = {
      {IAtcParticipant(player("Ann")), IAtcParticipant(player("Bob"))},
      {pair, IAtcParticipant(player("Cy")), IAtcParticipant(AtcBot::withLevel(12))},
  };
  for (const auto& lineUp : lineUps) {
    makeController(random);
    startMatch(AtcGameSettings(AtcGameSettings::Args{.sets = 2, .legs = 2, .oneDartPerDouble = false}),
               lineUp);
    int step = 0;
    int undos = 0;
    const auto readsBack = [&] {
      AtcGameModel row = AtcGameEntityMapper().toEntity(game(), user);
      EXPECT_NO_THROW(AtcGameEntityMapper().toDomain(row)) << "step " << step;
    };
    // Every fifth dart is a miss, starting with the first. The cap ends a match that makes no
    // progress, and the status check after the loop reports it.
    for (int i = 0; game()->status == GameStatus::onGoing && i < 3000; ++i, ++step) {
      tap(i % 5 != 0);
      readsBack();
      // Saves halfway, reads the game back and goes on in a new controller, so the rest of the
      // match starts from what the store kept.
      if (i == 60) {
        ASSERT_TRUE(saveBeforeLeaving());
        const auto read = games->findById(game()->id).result();
        ASSERT_TRUE(read);
        makeController(random);
        send(AtcGameLoaded{*read});
        readsBack();
      }
      // After every 23rd dart, one to four undos follow in turn: i = 22 gives 1, i = 45 gives 2,
      // 68 gives 3, 91 gives 4 and 114 gives 1 again. The index moves on regardless, so the match
      // still gains ground.
      if (i % 23 != 22 || game()->status != GameStatus::onGoing) continue;
      for (int back = 0; back <= i / 23 % 4; ++back, ++undos) {
        send(AtcUndoRequested{});
        readsBack();
      }
    }
    ASSERT_EQ(game()->status, GameStatus::finished);
    // The first four rounds make 1 + 2 + 3 + 4 = 10 undos, so this asks for at least one round
    // more.
    EXPECT_GT(undos, 10);
  }
}

// Runs the same visit without a pace and with 550 ms between darts. The three darts are drawn when
// the bot's turn begins and are then booked one by one as time passes.
TEST_F(AtcMatchTest, ALevelTwentyBotThrowsAtItsPaceWhileTapsAndUndoChangeNothing) {
  struct Case {
    BotScoringAnimationSpeed speed;
    std::chrono::milliseconds pace;
  };
  for (const Case& c :
       {Case{BotScoringAnimationSpeed::instant, 0ms}, Case{BotScoringAnimationSpeed::medium, 550ms}}) {
    SCOPED_TRACE(static_cast<int>(c.speed));
    bus->setBotScoringSpeed(c.speed);
    makeController();
    const AtcBot bot = AtcBot::withLevel(20);
    const AtcPlayer ann = player("Ann");
    // The bot opens the match, so its draws are scripted before the start. They are used up right
    // after it even at the slower speed, where no dart has landed yet.
    scripted.script({kHit, kMiss, kHit});
    states.clear();
    startMatch(AtcGameSettings(), {IAtcParticipant(bot), IAtcParticipant(ann)});
    ASSERT_TRUE(scripted.exhausted());
    // The flag is gone again by the time the start returns, so the state that showed it is looked
    // up among the published ones.
    const auto throwing =
        std::find_if(states.begin(), states.end(), [](const AtcGameState& s) { return s.isBotThrowing; });
    ASSERT_NE(throwing, states.end());
    EXPECT_EQ(throwing->throwingBotName, "Bot Level 20");
    EXPECT_FALSE(state().isBotThrowing) << "the flag clears once the darts are planned";

    std::vector<std::int64_t> booked;
    // Without a pace the visit is booked already and there is nothing to step through. At 550 ms
    // the darts land 1100, 1650 and 2200 ms after the turn began. Each one is checked 1 ms early
    // and then on time.
    for (int dart = 0; dart < 3 && c.pace > 0ms; ++dart) {
      // The first dart lands two paces after the turn began, each further one a pace later.
      advance(dart == 0 ? 2 * c.pace - 1ms : c.pace - 1ms);
      EXPECT_EQ(dartsThrown(participant(bot->uid)), dart);
      // These taps carry the stamp of the bot's current turn. They are dropped because a bot is
      // throwing, not because they are late.
      tap(true);
      tap(false);
      send(AtcUndoRequested{});
      EXPECT_EQ(dartsThrown(participant(bot->uid)), dart) << "a tap or undo during the visit does nothing";
      advance(1ms);
      EXPECT_EQ(dartsThrown(participant(bot->uid)), dart + 1);
    }
    // The visit reads hit, miss, hit as scripted. The default settings move the target on after
    // each dart, the miss included, so three darts lead from 1 to 4.
    EXPECT_EQ(lastVisitHistory(participant(bot->uid)), (std::vector<std::int64_t>{1, 0, 1}));
    EXPECT_EQ(participant(bot->uid).gameScore()->currentTarget, 4)
        << "one dart per double moves on after every dart";
    EXPECT_EQ(dartsThrown(participant(ann->uid)), 0);
    EXPECT_EQ(game()->currentParticipantId, ann->uid);

    tap(true);
    EXPECT_EQ(dartsThrown(participant(ann->uid)), 1) << "the turn is Ann's once the bot's visit is booked";
  }
}

TEST_F(AtcMatchTest, AStartedMatchIsNotReported) {
  makeController();
  qv::testing::RecordingAnalytics analytics;
  // The recorder is put in place before the match starts, since a report sent at the start would
  // otherwise be missed.
  const qv::testing::RecordedAnalytics recorded(analytics);
  startMatch(AtcGameSettings(), {IAtcParticipant(player("Ann")), IAtcParticipant(player("Bob"))});
  ASSERT_EQ(game()->status, GameStatus::onGoing);
  EXPECT_TRUE(analytics.events.isEmpty()) << analytics.events.join(' ').toStdString();
}

TEST_F(AtcMatchTest, ATapForATurnThatHasPassedIsDropped) {
  makeController();
  const AtcPlayer ann = player("Ann");
  const AtcPlayer bob = player("Bob");
  startMatch(AtcGameSettings(AtcGameSettings::Args{.oneDartPerDouble = false}),
             {IAtcParticipant(ann), IAtcParticipant(bob)});

  // One stamp covers the whole visit. The first three hits count and take Ann from target 1 to 4,
  // then the turn is Bob's and the fourth hit no longer fits.
  const TurnStamp annsVisit = TurnStamp::of(game());
  for (int dart = 0; dart < 4; ++dart) send(AtcHit{annsVisit});
  EXPECT_EQ(dartsThrown(participant(ann->uid)), 3)
      << "taps of one visit all count, a fourth is for a passed turn";
  EXPECT_EQ(participant(ann->uid).gameScore()->currentTarget, 4);
  EXPECT_EQ(dartsThrown(participant(bob->uid)), 0);
  EXPECT_EQ(game()->currentParticipantId, bob->uid);

  send(AtcHit{TurnStamp::of(game()), "1"});
  EXPECT_EQ(dartsThrown(participant(bob->uid)), 0) << "a human's turn takes no bot darts";
  // The stamp of Bob's turn in the old game. After the rematch it must not count as a dart, even
  // though that game too is waiting for a first throw.
  const TurnStamp oldGame = TurnStamp::of(game());
  send(AtcRematch{});
  send(AtcMiss{oldGame});
  EXPECT_EQ(dartsThrown(participant(ann->uid)), 0) << "a tap for the old game does nothing to the rematch";
}

TEST_F(AtcMatchTest, UndoTakesBackTheBotsVisitWhichItReplaysExactly) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  makeController();
  const AtcPlayer ann = player("Ann");
  const AtcBot bot = AtcBot::withLevel(20);
  startMatch(AtcGameSettings(AtcGameSettings::Args{.oneDartPerDouble = false}),
             {IAtcParticipant(ann), IAtcParticipant(bot)});
  // Scripted before Ann's third dart, because that dart ends her visit and the bot throws at once.
  scripted.script({kMiss, kHit, kHit});
  taps({true, true, false});
  ASSERT_EQ(lastVisitHistory(participant(bot->uid)), (std::vector<std::int64_t>{0, 1, 1}));
  // Finds the first published state in which Ann had thrown two darts. It serves as the expected
  // result of the undo.
  const AtcGame afterAnnsSecondDart = [&] {
    auto copy = states;
    const auto it = std::find_if(copy.begin(), copy.end(), [&](const AtcGameState& s) {
      return dartsThrown(s.game->participants.at(ann->uid)) == 2;
    });
    return it->game;
  }();

  // A single undo goes back over the bot's three darts to Ann's third, because it is the last dart
  // thrown by a person.
  send(AtcUndoRequested{});
  for (const auto& [uid, before] : afterAnnsSecondDart->participants) {
    EXPECT_EQ(participant(uid).gameScore(), before.gameScore())
        << "the bot's visit and Ann's last dart are taken back";
  }
  EXPECT_EQ(game()->currentParticipantId, ann->uid);
  // The visit taken back waits as one plan, which the bot uses up on its next turn instead of
  // drawing new darts.
  ASSERT_EQ(controller->botPlans().at(bot->uid).size(), 1u);

  // Ann's dart ends her visit again and hands the turn to the bot, which repeats miss, hit, hit
  // from the plan.
  tap(false);
  EXPECT_TRUE(scripted.exhausted()) << "the replay draws nothing";
  EXPECT_EQ(lastVisitHistory(participant(bot->uid)), (std::vector<std::int64_t>{0, 1, 1}));
  EXPECT_TRUE(controller->botPlans().at(bot->uid).empty());
  EXPECT_EQ(game()->currentParticipantId, ann->uid);
}

TEST_F(AtcMatchTest, DartsOfAForgottenBotVisitDoNothingAndAResumedVisitGetsOnlyWhatItLacks) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::medium);
  makeController();
  const AtcPlayer ann = player("Ann");
  const AtcBot bot = AtcBot::withLevel(20);
  startMatch(AtcGameSettings(), {IAtcParticipant(ann), IAtcParticipant(bot)});
  // Three hits are drawn for the visit, but after two paces just the first of them has landed.
  scripted.script({kHit, kHit, kHit});
  taps({false, false, false});
  advance(2 * 550ms);
  ASSERT_EQ(dartsThrown(participant(bot->uid)), 1);
  // Keeps the game with one bot dart booked, to be loaded after the rematch.
  const AtcGame midVisit = game();

  send(AtcRematch{});
  // Five seconds are well beyond the 2200 ms a whole visit takes, so any dart still waiting would
  // have landed by now.
  advance(5s);
  EXPECT_EQ(dartsThrown(participant(bot->uid)), 0) << "the old visit's darts never reach the rematch";
  EXPECT_EQ(game()->currentParticipantId, ann->uid);

  // Misses make the source of the new darts visible: had the old hits survived, the visit would
  // read 1, 1, 1 instead of 1, 0, 0.
  scripted.script({kMiss, kMiss, kMiss});
  send(AtcGameLoaded{midVisit});
  advance(5s);
  EXPECT_EQ(lastVisitHistory(participant(bot->uid)), (std::vector<std::int64_t>{1, 0, 0}))
      << "the resumed visit gets the two darts it lacks, none of the forgotten hits";
  EXPECT_EQ(game()->currentParticipantId, ann->uid);
}

// Ann hits everything and Bob misses everything, with one dart per double off: Ann wins every leg
// in her seventh visit.
class AtcWholeMatchTest : public AtcMatchTest {
 protected:
  // Taps hits for the given participant and misses for the other one until the match ends. A leg
  // takes at most seven visits from each player, or 42 taps, so the guard of 1000 leaves ample
  // room for the four legs of the longest match here.
  void playToTheEnd(const std::string& winner) {
    for (int guard = 0; game()->status == GameStatus::onGoing && guard < 1000; ++guard) {
      tap(game()->currentParticipantId == winner);
    }
    ASSERT_EQ(game()->status, GameStatus::finished);
  }
  void startAnnAndBob(std::int64_t sets, std::int64_t legs) {
    startMatch(AtcGameSettings(AtcGameSettings::Args{.sets = sets, .legs = legs, .oneDartPerDouble = false}),
               {IAtcParticipant(ann), IAtcParticipant(bob)});
  }
  // Made once per test, so their ids can be used to look them up after a rematch and over several
  // matches.
  const AtcPlayer ann = player("Ann");
  const AtcPlayer bob = player("Bob");
};

// Two sets of two legs are four legs for Ann, and each is told once by the most it decided: two as
// legs, one as a set and the last as the match.
TEST_F(AtcWholeMatchTest, LegsSetsAndTheMatchAreToldOnTheChannelAndTheGameIsSaved) {
  makeController();
  startAnnAndBob(2, 2);
  playToTheEnd(ann->uid);

  EXPECT_EQ(game()->winner->uid(), ann->uid);
  EXPECT_EQ(participant(ann->uid).gameScore()->legsAndSetsWins->sets, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(participant(ann->uid).gameStatistics()->matchStats->matchesWon, 1);
  EXPECT_EQ(journalCount("ui:AtcMatchStartedNotice"), 1);
  EXPECT_EQ(journalCount("ui:AtcLegWonNotice"), 2);
  EXPECT_EQ(journalCount("ui:AtcSetWonNotice"), 1);
  EXPECT_EQ(journalCount("ui:AtcMatchFinishedNotice"), 1);
  EXPECT_EQ(journalCount("bus:GameFinished"), 0) << "Around the clock posts only its own notice";

  // Kept to show that nothing after the end alters the game: neither darts nor an undo, and the
  // save adds nothing but the id.
  const AtcGame finished = game();
  taps({true, false});
  send(AtcUndoRequested{});
  EXPECT_EQ(game(), finished) << "a finished match takes no darts and no undo";

  EXPECT_TRUE(saveBeforeLeaving());
  ASSERT_NE(game()->id, 0);
  EXPECT_EQ(game(), finished.copyWith({.id = game()->id}));
  expectStored(game());
  EXPECT_EQ(journalCount("bus:GameSaved"), 1);
}

TEST_F(AtcWholeMatchTest, ARematchDuringASaveIsANewGameAndNeverTakesTheSavedGamesId) {
  makeController();
  startAnnAndBob(1, 1);
  playToTheEnd(bob->uid);
  // Taken before the save, so it still has the id 0 of a game that is not stored.
  const AtcGame finished = game();

  // The save is held inside the repository, which leaves room to start the rematch while it is
  // under way.
  games->holdSaves = true;
  QFuture<bool> saving = controller->saveBeforeLeaving(user);
  settle();
  ASSERT_TRUE(games->isHolding());
  send(AtcRematch{});
  const AtcGame rematch = game();
  EXPECT_EQ(rematch->id, 0);
  EXPECT_NE(rematch->uid, finished->uid);
  EXPECT_EQ(rematch->status, GameStatus::onGoing);
  EXPECT_EQ(rematch->participants.keys(), finished->participants.keys());
  // Ann opens again although Bob won, and the settings and the line-up are carried over with fresh
  // scores.
  EXPECT_EQ(rematch->currentParticipantId, ann->uid);
  EXPECT_EQ(rematch->settings->currentSet, 1);
  EXPECT_FALSE(rematch->settings->oneDartPerDouble);
  EXPECT_EQ(participant(bob->uid).gameScore()->currentTarget, 1);
  EXPECT_TRUE(participant(ann->uid).startedFirst());
  EXPECT_FALSE(rematch->winner);
  EXPECT_EQ(journalCount("ui:AtcMatchStartedNotice"), 1) << "the rematch opens no second match page";

  // The save of the old game ends while the controller already shows the rematch. Its id must not
  // land on the game now shown, or saving the rematch would overwrite the old one.
  games->releaseHeld();
  ASSERT_TRUE(settleUntil([&] { return saving.isFinished(); }));
  EXPECT_TRUE(saving.result());
  EXPECT_EQ(game(), rematch) << "the old game's id stays with the old game";
  ASSERT_EQ(storedCount(), 1);
  // The controller no longer holds the old game, so its id is read from the single stored entry.
  expectStored(finished.copyWith({.id = games->findPage(PageQuery{}, user).result().games.front()->id}));

  games->holdSaves = false;
  EXPECT_TRUE(saveBeforeLeaving());
  EXPECT_EQ(storedCount(), 2) << "the rematch is stored beside the earlier game";
  expectStored(game());
}

TEST_F(AtcWholeMatchTest, AFailedSaveKeepsTheGameAsItWasAndCanBeTriedAgain) {
  makeController();
  startAnnAndBob(1, 1);
  taps({true, true, false});

  // The failed save gives false, one notice and no bus event. The game keeps id 0, so the second
  // try stores it as a new game.
  games->failSaves = true;
  EXPECT_FALSE(saveBeforeLeaving()) << "save and leave keeps the page";
  EXPECT_EQ(game()->id, 0);
  EXPECT_EQ(journalCount("ui:AtcSaveFailedNotice"), 1);
  EXPECT_EQ(journalCount("bus:GameSaved"), 0);
  EXPECT_EQ(storedCount(), 0);

  games->failSaves = false;
  EXPECT_TRUE(saveBeforeLeaving());
  EXPECT_NE(game()->id, 0);
  EXPECT_EQ(journalCount("bus:GameSaved"), 1);
  expectStored(game());
}

// The finished match saves itself for the user the app loaded: at once when it is loaded, else once
// the bus tells that it is. A failed save is tried again on request; the game is stored once.
TEST_F(AtcWholeMatchTest, AFinishedMatchSavesItselfForTheLoadedUser) {
  struct Case {
    const char* name;
    bool loadedAtTheFinish;
    bool firstSaveFails;
  };
  for (const Case& c : {Case{"loaded", true, false}, Case{"loaded after the finish", false, false},
                        Case{"failing first", true, true}}) {
    SCOPED_TRACE(c.name);
    // A new bus for each case, because a bus passes on a user that was loaded before the
    // controller was made. The old one would already know the user in the case that has to wait.
    bus = std::make_shared<AppEventBus>(scheduler);
    if (c.loadedAtTheFinish) bus->publishUserLoaded(user);
    makeController();
    startAnnAndBob(1, 1);
    // The store is shared by the cases, so counts are compared with what earlier cases left.
    const std::int64_t before = storedCount();
    games->failSaves = c.firstSaveFails;
    playToTheEnd(ann->uid);
    if (!c.loadedAtTheFinish) {
      // Waiting for the user counts as saving, which is why the loop below can wait for the flag
      // to clear in all three cases.
      EXPECT_TRUE(controller->finishedGameSaving()) << "it waits for the user";
      EXPECT_EQ(storedCount(), before);
      bus->publishUserLoaded(user);
    }
    ASSERT_TRUE(settleUntil([&] { return !controller->finishedGameSaving(); }));
    if (c.firstSaveFails) {
      EXPECT_FALSE(controller->finishedGameSaved());
      EXPECT_EQ(storedCount(), before);
      games->failSaves = false;
      // The controller does not try again by itself after the failure. This is the request a
      // person would make.
      controller->saveFinishedGame();
      ASSERT_TRUE(settleUntil([&] { return controller->finishedGameSaved(); }));
    }
    EXPECT_TRUE(controller->finishedGameSaved());
    // Asking again after a successful save must not store a second copy.
    controller->saveFinishedGame();
    settle();
    EXPECT_EQ(storedCount(), before + 1) << "stored once";
    expectStored(game());
  }
}

// A finished match whose save waits for the user is still saved when a rematch replaces it first,
// and so is the rematch when it finishes before the user is loaded too; each is stored once.
TEST_F(AtcWholeMatchTest, AFinishedMatchReplacedByARematchIsSavedOnceTheUserIsLoaded) {
  for (const bool rematchFinishes : {false, true}) {
    SCOPED_TRACE(rematchFinishes ? "the rematch finishes too" : "the rematch runs");
    // The new bus has no user yet. The fixture listens to its first bus, so this one needs its own
    // subscription for the saved events to be counted.
    bus = std::make_shared<AppEventBus>(scheduler);
    subscriptions.push_back(
        bus->listen([this](const AppBusEvent& e) { journal.push_back("bus:" + nameOf(e)); }));
    makeController();
    startAnnAndBob(1, 1);
    const std::int64_t before = storedCount();
    // The journal runs on over both cases, so the saved events are counted from here.
    const std::ptrdiff_t savedBefore = journalCount("bus:GameSaved");
    playToTheEnd(ann->uid);
    const AtcGame finished = game();
    ASSERT_TRUE(controller->finishedGameSaving()) << "it waits for the user";
    send(AtcRematch{});
    if (rematchFinishes) playToTheEnd(bob->uid);
    const AtcGame rematch = game();
    EXPECT_EQ(storedCount(), before);

    // One message about the user sets off whatever saves are waiting: the old game's, and the
    // rematch's as well if it is finished.
    bus->publishUserLoaded(user);
    const std::int64_t expected = before + (rematchFinishes ? 2 : 1);
    ASSERT_TRUE(settleUntil([&] { return storedCount() == expected && !controller->finishedGameSaving(); }));
    // Both triggers are repeated, since either could store a game twice.
    controller->saveFinishedGame();
    bus->publishUserLoaded(user);
    settle();
    EXPECT_EQ(storedCount(), expected) << "stored once";
    EXPECT_EQ(journalCount("bus:GameSaved") - savedBefore, expected - before);
    const auto stored = games->findPage(PageQuery{}, user).result().games;
    // Finds a game by its uid, because the copies kept here were taken before a save gave them an
    // id. A game that is not stored yields 0, the id of an unsaved game, so the comparison below
    // also covers a rematch that is still running.
    const auto idOf = [&](const AtcGame& played) {
      const auto it =
          std::find_if(stored.begin(), stored.end(), [&](const auto& g) { return g->uid == played->uid; });
      return it == stored.end() ? std::int64_t(0) : (*it)->id;
    };
    ASSERT_NE(idOf(finished), 0);
    expectStored(finished.copyWith({.id = idOf(finished)}));
    EXPECT_EQ(game()->uid, rematch->uid);
    EXPECT_EQ(game()->id, idOf(rematch)) << "the rematch takes its own id or none, never the old game's";
    if (rematchFinishes) expectStored(game());
  }
}

TEST_F(AtcWholeMatchTest, TwoOpenMatchesEachHearOnlyTheirOwnNotices) {
  // The reference stays good after the next makeController, while send and game then turn to the
  // new controller. The events for this match therefore have to be sent first.
  AtcGameController& other = makeController();
  std::vector<std::string> heardByOther;
  // Listens to the notices of one controller on a channel that both share. The second match must
  // leave this list at its single start notice.
  subscriptions.push_back(
      channel->listenTo(&other, [&](const AtcUiNotice& n) { heardByOther.push_back(nameOf(n)); }));
  send(AtcParticipantAdded{{IAtcParticipant(player("Cy"))}});
  send(AtcMatchStartRequested{});

  makeController();
  std::vector<std::string> heardByThis;
  subscriptions.push_back(
      channel->listenTo(controller, [&](const AtcUiNotice& n) { heardByThis.push_back(nameOf(n)); }));
  startAnnAndBob(1, 1);
  playToTheEnd(ann->uid);

  EXPECT_EQ(std::count(heardByThis.begin(), heardByThis.end(), "AtcMatchFinishedNotice"), 1);
  EXPECT_EQ(heardByOther, std::vector<std::string>{"AtcMatchStartedNotice"});
  EXPECT_EQ(other.state().game->status, GameStatus::onGoing);
}

TEST_F(AtcMatchTest, SetUpTakesAnyNumberOfParticipantsWithOneBotAndRemembersTheSettings) {
  makeController();
  // Without participants the request changes nothing, so the same controller can go on with the
  // set-up.
  send(AtcMatchStartRequested{});
  EXPECT_EQ(game()->status, GameStatus::notStarted) << "no start without participants";

  std::vector<AtcParticipantChoice> five;
  for (const char* name : {"A", "B", "C", "D", "E"})
    five.push_back(Player(Player::Args{.name = name, .id = 7}));
  send(AtcParticipantAdded{five});
  // The five share the id 7 and are still five participants, because the line-up is keyed by uid.
  EXPECT_EQ(game()->participants.size(), 5u);
  EXPECT_EQ(game()->participants.front().second.id(), 7) << "a kept player keeps its id";
  const AtcBot first = AtcBot::withLevel(3);
  const AtcBot second = AtcBot::withLevel(9);
  send(AtcParticipantAdded{{IAtcParticipant(first)}});
  send(AtcParticipantAdded{{IAtcParticipant(second)}});
  EXPECT_EQ(game()->participants.size(), 6u);
  // Five players and two bots added one after the other make six: the level 9 bot takes the place
  // of the level 3 one.
  EXPECT_EQ(game()->participants.back().first, second->uid) << "a new bot replaces the old one";

  const AtcPlayer a = player("A");
  const AtcPlayer b = player("B");
  const AtcPlayer c = player("C");
  const Team trio(Team::Args{
      .name = "Trio",
      .players = std::vector<Player>{Player(Player::Args{.name = "T1"}), Player(Player::Args{.name = "T2"}),
                                     Player(Player::Args{.name = "T3"})}});
  // Cleared so that the two states published by the next event can be looked at on their own.
  states.clear();
  send(AtcParticipantsSet{{IAtcParticipant(b), IAtcParticipant(a)}});
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states[0].game->participants.empty()) << "the screens rebuild from an empty line-up";
  EXPECT_EQ(states[1].game->participants.keys(), (std::vector<std::string>{b->uid, a->uid}));
  // Leaves A, then adds the trio and C behind. A opens the match and the team throws second, which
  // the member checks below rely on.
  send(AtcParticipantRemoved{IAtcParticipant(b)});
  send(AtcParticipantAdded{{trio, IAtcParticipant(c)}});

  send(AtcViewedParticipantToggled{c->uid});
  EXPECT_EQ(game()->viewParticipantId, c->uid);
  send(AtcViewedParticipantToggled{c->uid});
  EXPECT_EQ(game()->viewParticipantId, "") << "a second toggle leaves nobody viewed";

  // Chosen to differ from the defaults that are compared later, so a set-up that reads the stored
  // settings can be told from one that does not.
  const AtcGameSettings used(AtcGameSettings::Args{.sets = 3,
                                                   .legs = 4,
                                                   .winType = WinType::bestOf,
                                                   .targetMode = AtcTargetMode::trebles,
                                                   .oneDartPerDouble = false});
  send(AtcSettingsChanged{used});
  EXPECT_FALSE(config->loadLastSettings<AtcGame>()) << "only a start stores the settings";
  send(AtcMatchStartRequested{});
  ASSERT_EQ(game()->status, GameStatus::onGoing);
  EXPECT_EQ(game()->currentParticipantId, a->uid);
  EXPECT_TRUE(participant(a->uid).startedFirst());
  const AtcTeam& team = *participant(trio->uid).team();
  EXPECT_EQ(team->currentPlayerId, team->players[0]->uid);

  // It is A's turn, so selecting a member has no team to act on, whether the id belongs to a
  // participant or to nobody.
  send(AtcTeamMemberSelected{c->uid});
  send(AtcTeamMemberSelected{"nobody"});
  EXPECT_EQ(game()->currentParticipantId, a->uid) << "selecting a member needs a team to throw";
  // Ends A's visit and brings the team to throw. From here a selection takes effect if the id
  // belongs to one of its members.
  taps({true, true, true});
  const std::string third = (*participant(trio->uid).team())->players[2]->uid;
  send(AtcTeamMemberSelected{third});
  EXPECT_EQ((*participant(trio->uid).team())->currentPlayerId, third);
  send(AtcTeamMemberSelected{a->uid});
  EXPECT_EQ((*participant(trio->uid).team())->currentPlayerId, third) << "a non-member is ignored";

  // A new controller with the same preferences stands for the next time the set-up is opened. The
  // settings of the start are stored by now, yet they are used only after the mode is changed to
  // the last used ones.
  makeController();
  send(AtcSetupOpened{});
  EXPECT_EQ(game()->settings->sets, 1) << "the standard mode keeps the defaults";
  config->saveDefaultGameConfigMode(DefaultGameConfigMode::lastUsed);
  makeController();
  send(AtcSetupOpened{});
  EXPECT_EQ(game()->settings->sets, 3);
  EXPECT_EQ(game()->settings->targetMode, AtcTargetMode::trebles);
  EXPECT_FALSE(game()->settings->oneDartPerDouble);
}

TEST_F(AtcMatchTest, TheObserverJournalsTheMatchAsAnAroundTheClockSession) {
  auto log = std::make_shared<GameReplayLog>();
  // Set before the controller is made, so the log covers the match from its first event. The
  // fixture clears it at the end.
  setControllerObserver(std::make_shared<AppControllerObserver>(log, nullptr));
  makeController();
  startMatch(AtcGameSettings(), {IAtcParticipant(player("Ann")), IAtcParticipant(player("Bob"))});
  tap(true);

  std::vector<std::string> actions;
  for (const auto& entry : log->entries()) actions.push_back(entry.action);
  // The start shows up as GameStarted, not under the name of its event, while the others keep
  // theirs.
  EXPECT_EQ(actions,
            (std::vector<std::string>{"AtcParticipantAdded", "AtcSettingsChanged", "GameStarted", "AtcHit"}));
  EXPECT_EQ(log->gameType(), "atc");
  ASSERT_TRUE(log->game());
  EXPECT_EQ(std::get<AtcGame>(*log->game()), game());
}

// Writes the Around-the-clock store of tests/data/stores/ (see stores_for_later.h), a part of one store: a
// team, a player and a bot over sets and legs with undos, saved halfway and resumed, to the end; two players
// left in their first leg; a team alone, left unfinished.
TEST_F(AtcMatchTest, WritesAStoreForLaterRevisionsToRead) {
  // Without the directory the test is skipped, so an ordinary run writes no such store.
  if (!qv::testing::storesToWriteDir()) GTEST_SKIP() << "QUORVEL_WRITE_STORES_DIR is not set";
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  SeededRandom random(7);
  const Team pair = qv::testing::pairOfNewPlayers();
  struct Match {
    std::vector<AtcParticipantChoice> lineUp;
    AtcGameSettings settings;
    // Upper limit of taps. 3000 lets the first match run to its end, while 40 leaves the other two
    // unfinished.
    int darts;
  };
  const std::vector<Match> matches = {
      {{pair, IAtcParticipant(player("Cy")), IAtcParticipant(AtcBot::withLevel(12))},
       AtcGameSettings(AtcGameSettings::Args{.sets = 2, .legs = 2, .oneDartPerDouble = false}),
       3000},
      {{IAtcParticipant(player("Ann")), IAtcParticipant(player("Bob"))},
       AtcGameSettings(AtcGameSettings::Args{.legs = 2}),
       40},
      {{pair}, AtcGameSettings(AtcGameSettings::Args{.legs = 3}), 40},
  };
  for (const Match& match : matches) {
    makeController(random);
    startMatch(match.settings, match.lineUp);
    for (int i = 0; game()->status == GameStatus::onGoing && i < match.darts; ++i) {
      tap(i % 5 != 0);
      // Reached by the first match alone, since the others stop at 40 taps. Play goes on in a new
      // controller with the game as it was read back.
      if (i == 60) {
        ASSERT_TRUE(saveBeforeLeaving());
        const auto read = games->findById(game()->id).result();
        ASSERT_TRUE(read);
        makeController(random);
        send(AtcGameLoaded{*read});
      }
      // One undo after every 23rd tap, which gives the short matches a single one, at i = 22.
      if (i % 23 == 22 && game()->status == GameStatus::onGoing) send(AtcUndoRequested{});
    }
    // Saves the match in the state it ended in. For the first match this is the second save, which
    // updates the game stored halfway.
    ASSERT_TRUE(saveBeforeLeaving());
  }
}

}  // namespace
}  // namespace qv
