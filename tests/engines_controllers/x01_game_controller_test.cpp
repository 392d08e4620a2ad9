/*
 * Plays whole X01 matches against the real controller by sending it the events a screen would
 * send, then compares the game, the published states, the notices and the stored rows with
 * worked-out results. A test creates a controller, starts or loads a match, and feeds visits
 * through submit or play; the controller books them, may raise a question, and lets a bot take its
 * own turn. Repository, bus, config and scheduler belong to the fixture, so a second controller in
 * one test continues on the same store and settings. Bot pauses run on the fixture's scheduler,
 * which a test advances by hand.
 */
#include "engines/controllers/x01_game_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "domain/value/random_source.h"
#include "engines/bot/bot_tables.h"
#include "engines/x01/x01_finish_tables.h"
#include "engines/x01/x01_game_rules.h"
#include "repositories/x01/x01_agg_stats_store.h"
#include "repositories/x01/x01_games_store.h"
#include "session/app_controller_observer.h"
#include "session/game_replay_log.h"
#include "store/schema/entities.h"
#include "tests/support/controllable_x01_games_repository.h"
#include "tests/support/game_controller_fixture.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/scripted_random.h"
#include "tests/support/stored_form.h"
#include "tests/support/stores_for_later.h"
#include "tests/support/team_of_two.h"
#include "tests/support/x01_game_builder.h"
#include "tests/support/x01_match_answers.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

// Callers that check results later keep the returned value, because participants, winners and
// statistics rows are all looked up by its uid.
X01Player player(const std::string& name) { return X01Player(X01Player::Args{.name = name}); }
X01Bot bot(std::int64_t level) { return X01Bot::withLevel(level); }

// Works for a single player or a bot with at least one booked visit: std::get throws for a team's
// score, and back() on an empty log is undefined. The reference points into the participant's
// score, so it is meant to be read before the next event changes the game.
const X01Score& lastVisitOf(const IX01Participant& participant) {
  return std::get<X01GameScore>(participant.gameScore())->scoreLog.back();
}

// Visits the score variant instead of picking one alternative, so unlike lastVisitOf it also
// accepts a team and gives 0 for an empty log.
std::size_t logLength(const IX01Participant& participant) {
  return std::visit([](const auto& s) { return s->scoreLog.size(); }, participant.gameScore());
}

// Compile-time description of X01 for the shared fixture template: it names the controller, event,
// repository and statistics types the fixture needs, and supplies the form in which a game in
// memory and a game read back can be compared.
struct X01FixtureFamily : X01ControllerFamily {
  using Controller = X01GameController;
  using ParticipantsAdded = X01ParticipantsAdded;
  using SettingsChanged = X01SettingsChanged;
  // The store behind it: games whose saves can fail or be held, and the statistics rows.
  using Games = qv::testing::ControllableX01GamesRepository;
  using GamesImpl = X01GamesRepositoryImpl;
  using PlayerAggStats = X01PlayerAggStatsModel;
  using TeamAggStats = X01TeamAggStatsModel;
  static constexpr const char* kStoreFolder = "x01store";
  // The map form without what the store does not keep: row ids, typed entries, a team visit's
  // position per member, and the lists of won legs and of a leg's visits while they are empty.
  static nlohmann::json storedForm(const X01Game& game) {
    nlohmann::json json = qv::testing::storedForm(game);
    // A lambda cannot name itself, so it receives itself as the first argument to recurse. The
    // walk covers the whole tree because the same score maps occur at several depths, for instance
    // in a team and again in each of its members.
    auto strip = [](auto& self, nlohmann::json& node) -> void {
      if (node.is_object()) {
        auto dropEmpty = [](nlohmann::json& map) {
          // erase returns the iterator after the removed entry, so the loop advances either by
          // erasing or by std::next, and never steps from an erased element.
          for (auto it = map.begin(); it != map.end();) it = it->empty() ? map.erase(it) : std::next(it);
        };
        if (node.contains("legs_and_sets_wins")) dropEmpty(node["legs_and_sets_wins"]["legs"]);
        if (node.contains("legs_and_sets_logs")) {
          // Legs go first and sets second: {"1": {"1": []}} becomes {"1": {}} here and {} after
          // the next call. In the reverse order the set would still look filled and an empty shell
          // would remain in the comparison.
          for (auto& legs : node["legs_and_sets_logs"]) dropEmpty(legs);
          dropEmpty(node["legs_and_sets_logs"]);
        }
        // Recursion comes after the pruning, so it only descends into entries that are kept.
        for (auto& [key, value] : node.items()) self(self, value);
      } else if (node.is_array()) {
        for (auto& value : node) self(self, value);
      }
    };
    strip(strip, json);
    return json;
  }
};

using qv::testing::RecordingObserver;

// The X01 controller in the shared fixture, with visits that answer the questions they raise.
class X01MatchTest : public qv::testing::GameControllerFixture<X01FixtureFamily> {
 protected:
  // Takes the random source as a parameter so that a test can dictate where the bot's darts land.
  // Everything else comes from the fixture, which is why a controller made later in the same test
  // sees the games and settings an earlier one left.
  X01GameController& makeController(RandomSource& random) {
    return adopt(std::make_unique<X01GameController>(
        X01GameServices{std::make_shared<const SaveX01GameUseCase>(games),
                        std::make_shared<const EditX01TypedScore>(),
                        std::make_shared<const EditX01CheckedScores>(), bus, channel, config,
                        std::make_shared<const ApplyX01Visit>(), std::make_shared<const AdvanceX01Turn>(),
                        std::make_shared<const UndoX01Visit>(),
                        std::make_shared<const PlayX01BotVisit>(X01DartThrower(DartTextScorer(), random))},
        scheduler));
  }
  X01GameController& makeController() { return makeController(seeded); }

  // Builds the visit for whoever is at turn and stamps it with that same turn, then returns it,
  // because the answer to a question has to carry the visit it belongs to. It leaves any question
  // open, which tests use to probe the pending state.
  AnyX01Visit submit(std::int64_t number) {
    AnyX01Visit visit = qv::testing::x01VisitFor(game(), number);
    send(X01VisitSubmitted{visit, X01TurnStamp::of(game())});
    return visit;
  }

  // Submits a visit and answers the question it raises: the fewest darts, one of them at a double;
  // none at a double for a visit that did not finish.
  void play(std::int64_t number) {
    // Notices pile up over the whole test, so only those from this position on belong to the visit
    // being played.
    const std::size_t before = notices.size();
    const AnyX01Visit visit = submit(number);
    // Sending an answer can append further notices to the list being walked. The size is therefore
    // read again on each pass and elements are reached by index, since growth could invalidate
    // iterators.
    for (std::size_t i = before; i < notices.size(); ++i) {
      checkoutQuestions += std::holds_alternative<X01AskCheckoutDartsNotice>(notices[i]) ? 1 : 0;
      doubleQuestions += std::holds_alternative<X01AskDartsAtDoubleNotice>(notices[i]) ? 1 : 0;
      // The answer is empty for a notice that asks nothing, such as the end of a match, and then
      // nothing is sent.
      if (auto answer = qv::testing::x01AnswerTo(notices[i], visit)) send(std::move(*answer));
    }
  }

  // Both counters run over the whole test and count only questions seen by play; a question raised
  // through submit alone is not included.
  int checkoutQuestions = 0;
  int doubleQuestions = 0;
};

TEST_F(X01MatchTest, AStartedMatchIsReportedWithItsSettings) {
  makeController();
  // Declared before recorded, which is built from it: locals are destroyed in reverse order, so
  // the recorder outlives the object that refers to it. Both exist before the match starts,
  // otherwise the start event would be missed.
  qv::testing::RecordingAnalytics analytics;
  const qv::testing::RecordedAnalytics recorded(analytics);
  startMatch(X01GameSettings(X01GameSettings::Args{.sets = 2, .legs = 3, .points = 301}),
             {IX01Participant(player("Ann")), IX01Participant(player("Bob"))});
  EXPECT_EQ(analytics.events, QStringList({"started_game(game_type=x01,points=301,legs=3,sets=2)"}));
}

// Ann wins every leg, so two sets of three legs take exactly six checkouts. Each leg runs 501,
// 321, 141, 40, 0 for her, while Bob takes at most four visits of 26 and stays far from a finish.
TEST_F(X01MatchTest, TwoPlayersPlayFirstToTwoSetsOfThreeLegsAndSaveIt) {
  makeController();
  const X01Player ann = player("Ann");
  const X01Player bob = player("Bob");
  startMatch(X01GameSettings(X01GameSettings::Args{.sets = 2, .legs = 3}),
             {IX01Participant(ann), IX01Participant(bob)});
  ASSERT_EQ(journalCount("ui:X01MatchStartedNotice"), 1);

  // Ann: 180, 180, 101 (a question about darts at a double), 40 (the checkout question); Bob never gets
  // close.
  for (int guard = 0; game()->status == GameStatus::onGoing && guard < 200; ++guard) {
    const IX01Participant& current = *currentX01Participant(game());
    const std::int64_t left = remainingScoreOf(current);
    play(current.uid() == ann->uid ? (left == 40 ? 40 : left == 141 ? 101 : 180) : 26);
  }

  ASSERT_EQ(game()->status, GameStatus::finished);
  ASSERT_TRUE(game()->winner);
  EXPECT_EQ(game()->winner->uid(), ann->uid);
  // The list holds the numbers of the sets won, not a count, so winning the first and second set
  // gives {1, 2}.
  EXPECT_EQ(
      std::visit([](const auto& s) { return s->legsAndSetsWins->sets; }, participant(ann->uid).gameScore()),
      (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(checkoutQuestions, 6) << "one per leg won from 40";
  EXPECT_EQ(state().minDartsToFinish, 1);
  EXPECT_EQ(journalCount("bus:GameFinished"), 1);
  EXPECT_EQ(journalCount("ui:X01MatchFinishedNotice"), 1);
  // The finish must reach the bus before the screen's notice, so listeners on the bus have heard
  // of it by the time the screen reacts.
  EXPECT_LT(journalIndex("bus:GameFinished"), journalIndex("ui:X01MatchFinishedNotice"));

  EXPECT_TRUE(save()->future().result());
  // The id is 0 until a save succeeds; the checks below look the game up in the store and need the
  // assigned one.
  ASSERT_NE(game()->id, 0);
  expectStored(game());
  EXPECT_EQ(journalCount("bus:GameSaved"), 1);
  // The number after each uid is 1 for the winning side and 0 for the losing side.
  EXPECT_EQ(statisticsRows(game()), (std::vector<std::string>{ann->uid + ": 1", bob->uid + ": 0"}));
}

// At instant speed the bot's turn completes while Ann's visit is being sent, so each pass of the
// loop covers both sides. play inspects every notice that arrives in that time, so a question
// wrongly raised for the bot would show up in the counters.
TEST_F(X01MatchTest, APlayerLosesToALevelFiveBotThatAnswersItsOwnQuestions) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  makeController();
  const X01Player ann = player("Ann");
  startMatch(X01GameSettings(X01GameSettings::Args{.legs = 2}),
             {IX01Participant(ann), IX01Participant(bot(5))});

  // Ann scores nothing, so every question comes from the bot's side.
  for (int guard = 0; game()->status == GameStatus::onGoing && guard < 200; ++guard) play(0);

  ASSERT_EQ(game()->status, GameStatus::finished);
  EXPECT_TRUE(game()->winner->isBot());
  EXPECT_EQ(checkoutQuestions + doubleQuestions, 0) << "the bot is never asked";
  // The flag is down again once sending returns, so only the recorded history of states can show
  // that it was ever up.
  const auto throwing =
      std::count_if(states.begin(), states.end(), [](const X01GameState& s) { return s.isBotThrowing; });
  EXPECT_GT(throwing, 0) << "at the instant speed the throwing flag is still shown";
  EXPECT_FALSE(state().isBotThrowing);
  EXPECT_EQ(state().throwingBotName, "Bot Level 5");

  EXPECT_TRUE(save()->future().result());
  expectStored(game());
  EXPECT_EQ(statisticsRows(game()), (std::vector<std::string>{ann->uid + ": 0"}))
      << "bots get no statistics rows";
}

// The bot sits first, so starting the match already begins its pause. The clock is then moved to 1
// ms before the end of the pause and finally across it, which pins the length exactly: 550 ms
// times 3 darts is 1650 ms.
TEST_F(X01MatchTest, BotPaceIsOnePauseOfSpeedTimesDartsAndLocksHumanInput) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::medium);
  makeController();
  const X01Bot level20 = bot(20);
  const X01Player ann = player("Ann");
  startMatch(X01GameSettings(), {IX01Participant(level20), IX01Participant(ann)});
  ASSERT_TRUE(state().isBotThrowing);
  // One timer stands for the whole visit; a timer per dart would change how often the state is
  // published and when input is unlocked.
  ASSERT_EQ(scheduler->pendingTimers(), 1u);

  // During the pause: Ann's input is refused, the view changes at once, a speed change waits its turn.
  send(X01VisitSubmitted{qv::testing::x01VisitFor(game(), 60), X01TurnStamp::of(game())});
  send(X01TypedScoreChanged{X01Score(X01Score::Args{.number = 6})});
  send(X01ViewParticipantChanged{ann->uid});
  // The published state shows the new speed at once, but the pause already running keeps its
  // length. Had it been restarted at 2500 ms per dart, the visit would not be booked at 1650 ms.
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::snail);
  settle();
  EXPECT_EQ(game()->viewParticipantId, ann->uid);
  EXPECT_EQ(state().botScoringSpeed, BotScoringAnimationSpeed::snail);

  scheduler->advance(550ms * 3 - 1ms);  // three darts from 501 at medium pace
  settle();
  EXPECT_TRUE(state().isBotThrowing);
  EXPECT_EQ(logLength(participant(level20->uid)), 0u);

  scheduler->advance(1ms);
  settle();
  EXPECT_FALSE(state().isBotThrowing);
  EXPECT_EQ(logLength(participant(level20->uid)), 1u);
  EXPECT_EQ(logLength(participant(ann->uid)), 0u) << "the visit sent during the pause was not booked";
  EXPECT_EQ(std::get<X01GameScore>(participant(ann->uid).gameScore())->typedScore->number, 0);
  EXPECT_EQ(game()->currentParticipantId, ann->uid);
}

// Needs no controller, so it is a plain test without the fixture. It ties the engine's pause table
// to the domain's table, so a change to one alone fails here.
TEST(BotTables, PaceHitChanceAndLevels) {
  struct Case {
    BotScoringAnimationSpeed speed;
    std::chrono::milliseconds pause;
  };
  for (const Case& c : std::vector<Case>{{BotScoringAnimationSpeed::instant, 0ms},
                                         {BotScoringAnimationSpeed::fast, 250ms},
                                         {BotScoringAnimationSpeed::medium, 550ms},
                                         {BotScoringAnimationSpeed::slow, 1000ms},
                                         {BotScoringAnimationSpeed::snail, 2500ms},
                                         {static_cast<BotScoringAnimationSpeed>(7), 1000ms}}) {
    EXPECT_EQ(botDartDelay(c.speed), c.pause) << static_cast<int>(c.speed);
    EXPECT_EQ(botDartDelay(c.speed).count(), botScoringDelayMilliseconds(c.speed)) << "the domain's table";
  }
  EXPECT_DOUBLE_EQ(botHitChance(1), 0.1);
  EXPECT_DOUBLE_EQ(botHitChance(14), 0.58);
  EXPECT_DOUBLE_EQ(botHitChance(20), 0.8);
  // Levels run from 1 to 20 inclusive; one step beyond either end throws instead of being clamped.
  EXPECT_THROW(botHitChance(0), std::out_of_range);
  EXPECT_THROW(botHitChance(21), std::out_of_range);
  const X01Bot twelve = X01Bot::withLevel(12);
  EXPECT_EQ(twelve->name, "Bot Level 12");
  EXPECT_EQ(twelve->level, 12);
  EXPECT_EQ(twelve->id, 0);
  // Two bots of one level are separate participants: the name and level match, the uid does not.
  EXPECT_NE(twelve->uid, X01Bot::withLevel(12)->uid);
  EXPECT_THROW(X01Bot::withLevel(21), std::out_of_range);
}

// Loading a match whose current participant is a bot must set the bot going, although no start
// event is sent. Three misses at 170 then separate two sources for the darts at a double: the
// table offers some, the real throw had none.
TEST_F(X01MatchTest, AResumedBotTurnStartsTheBotWhichBooksTheDartsItReallyThrewAtADouble) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  qv::testing::ScriptedRandom scripted;
  makeController(scripted);
  const X01Bot level1 = bot(1);
  const X01Player ann = player("Ann");
  // The bot on 170 aims at trebles only, and all three darts miss the board.
  scripted.script({0.99, 0.999, 0.99, 0.999, 0.99, 0.999});
  // Guards the meaning of the test: if the table gave 0 for 170, the final 0 darts at a double
  // would no longer show which source was used.
  ASSERT_GT(maxDartsAtDoubleByRemaining(170), 0) << "the table must offer darts the bot never threw";
  send(X01GameLoaded{qv::testing::startX01Match(X01GameSettings(X01GameSettings::Args{.points = 170}),
                                                {IX01Participant(level1), IX01Participant(ann)})});

  EXPECT_TRUE(scripted.exhausted());
  const X01Score& visit = lastVisitOf(participant(level1->uid));
  EXPECT_EQ(visit->label, "MISS, MISS, MISS");
  EXPECT_EQ(visit->number, 0);
  EXPECT_EQ(visit->remainingScoreNum, 170);
  EXPECT_EQ(visit->dartsUsed, 3);
  EXPECT_EQ(visit->dartsUsedOnDouble, 0);
  EXPECT_EQ(game()->currentParticipantId, ann->uid);
  // Neither a question nor a start notice appears: the bot's darts are known, and loading a match
  // does not announce a new one.
  EXPECT_TRUE(notices.empty());
}

// A team visit is held twice, once in the team's log and once in the log of the member who threw
// it, linked by one uid. The answer about darts arrives after booking and has to reach both
// copies, while the partner's log stays as it was.
TEST_F(X01MatchTest, ATeamFinishesAndTheAnswerPatchesOnlyTheThrowersCopyOfTheVisit) {
  makeController();
  const X01Player first = player("First");
  const X01Player second = player("Second");
  const X01Team team(
      X01Team::Args{.name = "Pair", .currentPlayerId = first->uid, .players = std::vector{first, second}});
  const X01Player cy = player("Cy");
  startMatch(X01GameSettings(X01GameSettings::Args{.legs = 1}), {IX01Participant(team), IX01Participant(cy)});

  std::string finisher;
  for (int guard = 0; game()->status == GameStatus::onGoing && guard < 50; ++guard) {
    const IX01Participant& current = *currentX01Participant(game());
    const std::int64_t left = remainingScoreOf(current);
    // Read before the visit is played, because booking it can move the turn on and the thrower
    // would no longer be known.
    if (current.uid() == team->uid && left == 40) finisher = current.team()->data().currentPlayerId;
    play(current.uid() == team->uid ? (left == 40 ? 40 : left == 141 ? 101 : 180) : 26);
  }
  ASSERT_EQ(game()->status, GameStatus::finished);
  EXPECT_EQ(game()->winner->uid(), team->uid);
  ASSERT_EQ(checkoutQuestions, 1);

  const X01Team& pair = *participant(team->uid).team();
  // The keys are set number and leg number as text; with one leg in the match, the whole of it is
  // filed under set "1", leg "1".
  const X01TeamScore& teamVisit = pair->gameScore->legsAndSetsLogs.at("1").at("1").back();
  EXPECT_EQ(teamVisit->dartsUsed, 1);
  EXPECT_EQ(teamVisit->dartsUsedOnDouble, 1);
  for (const X01Player& member : pair->players) {
    const X01Score& own = member->gameScore->legsAndSetsLogs.at("1").at("1").back();
    if (member->uid == finisher) {
      EXPECT_EQ(own->uid, teamVisit->uid);
      EXPECT_EQ(own->dartsUsed, 1);
      EXPECT_EQ(own->dartsUsedOnDouble, 1);
    } else {
      // The partner's last visit is an earlier one, so both its uid and its three darts must
      // differ from the finishing visit, which used one.
      EXPECT_NE(own->uid, teamVisit->uid);
      EXPECT_EQ(own->dartsUsed, 3) << "the other member's last visit keeps its darts";
    }
  }

  EXPECT_TRUE(save()->future().result());
  expectStored(game());
  EXPECT_EQ(statisticsRows(game()), (std::vector<std::string>{cy->uid + ": 0", first->uid + ": 1",
                                                              second->uid + ": 1", team->uid + ": 1"}));
  EXPECT_EQ(statisticsRows(game()), expectedRows(game()));
}

// Walks one short match through its waiting states and sends input that does not belong in each.
// Comparing the described game before and after shows that such input is ignored as a whole, not
// partly applied.
TEST_F(X01MatchTest, TurnInputThatDoesNotFitTheTurnIsDropped) {
  makeController();
  const X01Player ann = player("Ann");
  const X01Player bob = player("Bob");
  startMatch(X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 40}),
             {IX01Participant(ann), IX01Participant(bob)});
  auto describe = [this] { return qv::testing::describeX01Game(game()); };

  // A double tap: the second visit was typed against the same turn.
  const X01TurnStamp annsTurn = X01TurnStamp::of(game());
  const AnyX01Visit first = qv::testing::x01VisitFor(game(), 20);
  send(X01VisitSubmitted{first, annsTurn});
  // The two notices are the start of the match and the question: 20 from 40 leaves 20, so darts
  // may have been thrown at a double without finishing.
  ASSERT_EQ(notices.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<X01AskDartsAtDoubleNotice>(notices.back()));
  std::string before = describe();
  send(X01VisitSubmitted{qv::testing::x01VisitFor(game(), 20), annsTurn});
  send(X01UndoRequested{});
  // An answer of the wrong kind: a checkout answer must not close a pending darts-at-double
  // question, even though it carries the right visit.
  send(X01CheckoutDartsAnswered{first, 1, 1});
  EXPECT_EQ(describe(), before) << "nothing moves while the darts-at-double question is pending";

  send(X01DartsAtDoubleAnswered{first, 1});
  EXPECT_EQ(lastVisitOf(participant(ann->uid))->dartsUsedOnDouble, 1);
  EXPECT_EQ(game()->currentParticipantId, bob->uid);
  before = describe();
  send(X01DartsAtDoubleAnswered{first, 2});
  // Now it is Bob's turn, so only the old stamp tells this visit apart from a valid one; without
  // that check it would be booked for Bob.
  send(X01VisitSubmitted{qv::testing::x01VisitFor(game(), 20), annsTurn});
  EXPECT_EQ(describe(), before) << "a second answer and a visit for a passed turn change nothing";

  // Uses submit instead of play, which would answer at once and leave no pending question to test.
  const AnyX01Visit finish = submit(40);
  ASSERT_TRUE(std::holds_alternative<X01AskCheckoutDartsNotice>(notices.back()));
  // 40 can go out with a single dart at a double, so the minimum is 1, and all three darts may
  // have been aimed at it, so the maximum is 3.
  EXPECT_EQ(std::get<X01AskCheckoutDartsNotice>(notices.back()).minDartsToFinish, 1);
  EXPECT_EQ(std::get<X01AskCheckoutDartsNotice>(notices.back()).maxDartsAtDouble, 3);
  EXPECT_EQ(state().dartsUsedOnDouble, 3);
  before = describe();
  send(X01UndoRequested{});
  send(X01VisitSubmitted{qv::testing::x01VisitFor(game(), 20), X01TurnStamp::of(game())});
  EXPECT_EQ(describe(), before) << "nothing moves while the checkout question is pending";

  send(X01CheckoutDartsAnswered{finish, 2, 1});
  ASSERT_EQ(game()->status, GameStatus::finished);
  EXPECT_EQ(game()->winner->uid(), bob->uid);
  before = describe();
  send(X01CheckoutDartsAnswered{finish, 2, 1});
  send(X01VisitSubmitted{qv::testing::x01VisitFor(game(), 20), X01TurnStamp::of(game())});
  EXPECT_EQ(describe(), before) << "a finished match takes no more visits";
  // The repeated answer and the late visit did not announce the end a second time.
  EXPECT_EQ(journalCount("ui:X01MatchFinishedNotice"), 1);
  EXPECT_TRUE(save()->future().result());
  expectStored(game());
  EXPECT_EQ(statisticsRows(game()), (std::vector<std::string>{ann->uid + ": 0", bob->uid + ": 1"}));
}

// One undo takes back the bot's visit together with Ann's, since the bot had already replied. The
// thrown visit is put aside in the bot's plan and used for its next turn, so undoing cannot get
// the player a luckier or unluckier bot.
TEST_F(X01MatchTest, UndoHandsTheBotsVisitBackForAReplayAndARematchForgetsIt) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  makeController();
  const X01Player ann = player("Ann");
  const X01Bot level10 = bot(10);
  startMatch(X01GameSettings(), {IX01Participant(ann), IX01Participant(level10)});
  const std::string atStart = qv::testing::describeX01Game(game());

  play(60);
  ASSERT_EQ(logLength(participant(level10->uid)), 1u);
  const X01Score thrown = lastVisitOf(participant(level10->uid));
  send(X01UndoRequested{});
  EXPECT_EQ(qv::testing::describeX01Game(game()), atStart);
  ASSERT_EQ(controller->botPlans().at(level10->uid).size(), 1u);

  play(60);
  const X01Score replayed = lastVisitOf(participant(level10->uid));
  // The equal uid proves that the very same visit returned, not a new throw that happens to score
  // alike.
  EXPECT_EQ(replayed->uid, thrown->uid);
  EXPECT_EQ(replayed->label, thrown->label);
  EXPECT_EQ(replayed->number, thrown->number);
  EXPECT_TRUE(controller->botPlans().at(level10->uid).empty());

  // The plan is empty at this point, so the bot throws a fresh visit, which the undo puts aside
  // again. That leaves a planned visit in place while the game is saved and then while the rematch
  // begins.
  play(60);
  send(X01UndoRequested{});
  ASSERT_FALSE(controller->botPlans().at(level10->uid).empty());
  EXPECT_TRUE(save()->future().result());
  expectStored(game());
  EXPECT_EQ(statisticsRows(game()), expectedRows(game()));
  send(X01Rematch{});
  EXPECT_TRUE(controller->botPlans().empty()) << "a rematch starts without the old game's planned visits";
}

// Covers a rematch that starts while the finished game is still being written. The late result of
// that save carries an id, which must not land on the game now on screen, or the next save would
// overwrite the finished match.
TEST_F(X01MatchTest, ARematchIsANewGameAndAQuickRematchNeverTakesTheSavedGamesId) {
  makeController();
  const X01Player ann = player("Ann");
  const X01Player bob = player("Bob");
  startMatch(X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 40}),
             {IX01Participant(ann), IX01Participant(bob)});
  play(40);
  ASSERT_EQ(game()->status, GameStatus::finished);
  // Kept as it was before saving, with id 0, so comparisons with the store below first fill in the
  // id found there.
  const X01Game finished = game();

  games->holdSaves = true;
  auto saved = std::make_shared<X01SaveCompleter>();
  send(X01SaveGameRequested{user, saved});
  // Confirms that the save is really in flight; otherwise the rematch would simply follow a
  // completed save and the overlap would go untested.
  ASSERT_TRUE(games->isHolding());
  send(X01Rematch{});
  const X01Game rematch = game();
  EXPECT_EQ(rematch->id, 0);
  EXPECT_NE(rematch->uid, finished->uid);
  EXPECT_EQ(rematch->status, GameStatus::onGoing);
  EXPECT_EQ(rematch->participants.keys(), finished->participants.keys());
  EXPECT_EQ(rematch->currentParticipantId, ann->uid);
  EXPECT_EQ(rematch->settings->legs, 1);
  EXPECT_EQ(rematch->settings->currentLeg, 1);
  EXPECT_EQ(remainingScoreOf(participant(ann->uid)), 40);
  EXPECT_FALSE(rematch->winner);

  games->releaseHeld();
  ASSERT_TRUE(settleUntil([&] { return saved->isCompleted(); }));
  ASSERT_TRUE(saved->future().result());
  EXPECT_EQ(game(), rematch) << "the old game's id stays with the old game";
  ASSERT_EQ(count(), 1);
  const auto first = games->findPage(PageQuery{}, user).result().games;
  ASSERT_EQ(first.size(), 1u);
  expectStored(finished.copyWith({.id = first[0]->id}));
  EXPECT_EQ(statisticsRows(finished), expectedRows(finished));

  games->holdSaves = false;
  EXPECT_TRUE(save()->future().result());
  // A different id and a count of 2 together show an added game. The last comparison shows that
  // the first one was not altered by it.
  EXPECT_NE(game()->id, first[0]->id);
  EXPECT_EQ(count(), 2) << "the rematch is stored beside the earlier game";
  expectStored(game());
  expectStored(finished.copyWith({.id = first[0]->id}));
}

// Starting gives the game a new uid each time, also when the same controller starts again from the
// same setup. Together with id 0 this makes the second save add a game beside the first.
TEST_F(X01MatchTest, AMatchStartedAgainFromItsSetupIsANewGameBesideTheSavedOne) {
  makeController();
  const X01Player ann = player("Ann");
  const std::string setupUid = game()->uid;
  startMatch(X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 40}), {IX01Participant(ann)});
  const std::string firstUid = game()->uid;
  EXPECT_NE(firstUid, setupUid);
  play(40);
  ASSERT_EQ(game()->status, GameStatus::finished);
  ASSERT_TRUE(save()->future().result());
  ASSERT_EQ(count(), 1);

  send(X01MatchStartRequested{});
  EXPECT_EQ(game()->id, 0);
  EXPECT_NE(game()->uid, firstUid);
  play(40);
  ASSERT_TRUE(save()->future().result());
  EXPECT_EQ(count(), 2) << "the second match never replaces the first";
}

// The slow speed keeps the bot in its pause, so the save catches the match between Ann's visit and
// the bot's. The stored game therefore has the bot at turn with an empty log, and that is the
// position resumed later.
TEST_F(X01MatchTest, LeavingWithOrWithoutSavingAndResumingDuringTheBotsTurn) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::slow);
  makeController();
  const X01Player ann = player("Ann");
  const X01Bot level3 = bot(3);
  startMatch(X01GameSettings(), {IX01Participant(ann), IX01Participant(level3)});
  play(100);
  ASSERT_TRUE(state().isBotThrowing);

  auto saved = save();
  EXPECT_TRUE(saved->future().result()) << "the leave hook stays only when the save failed";
  expectStored(game());
  EXPECT_EQ(statisticsRows(game()), expectedRows(game()));
  // Read from the store, not copied from the controller, so the second half continues from what
  // was truly written.
  const X01Game resumed = *stored(game()->id);
  EXPECT_EQ(resumed->status, GameStatus::onGoing);
  EXPECT_EQ(resumed->currentParticipantId, level3->uid);
  controller->close();

  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  makeController();
  send(X01GameLoaded{resumed});
  EXPECT_EQ(logLength(participant(level3->uid)), 1u) << "the resumed bot throws at once";
  EXPECT_EQ(game()->currentParticipantId, ann->uid);
  EXPECT_EQ(game()->id, resumed->id);

  controller->close();
  EXPECT_EQ(count(), 1) << "leaving without saving stores nothing";
  // The bot threw only in memory after resuming, so the stored game still has the empty log from
  // the first save.
  EXPECT_EQ(logLength((*stored(resumed->id))->participants.at(level3->uid)), 0u)
      << "the bot's new visit is not stored";
}

// Fails the save twice, first with a completer to answer and then without one. Both raise a notice
// on screen, but the observer's list holds a single entry, and the game keeps id 0, so the later
// save still counts as its first.
TEST_F(X01MatchTest, AFailedSaveIsReportedAndTheGameCanBeSavedAgain) {
  auto observer = std::make_shared<RecordingObserver>();
  setControllerObserver(observer);
  makeController();
  startMatch(X01GameSettings(), {IX01Participant(player("Ann")), IX01Participant(player("Bob"))});
  play(60);

  games->failSaves = true;
  auto leaving = save();
  EXPECT_FALSE(leaving->future().result()) << "the leave question answers stay";
  send(X01SaveGameRequested{user, nullptr});
  EXPECT_EQ(observer->errors, std::vector<std::string>{"X01GameController"})
      << "without a caller the error is reported";
  EXPECT_EQ(game()->id, 0);
  EXPECT_EQ(journalCount("bus:GameSaved"), 0);
  EXPECT_EQ(journalCount("ui:X01SaveFailedNotice"), 2);
  EXPECT_TRUE(statisticsRows(game()).empty());
  EXPECT_EQ(count(), 0);

  games->failSaves = false;
  EXPECT_TRUE(save()->future().result());
  EXPECT_NE(game()->id, 0);
  expectStored(game());
  EXPECT_EQ(statisticsRows(game()), expectedRows(game()));
}

// The first save succeeds and the damage comes afterwards, so the second save meets an existing
// game whose statistics cannot be written. The game keeps its id, yet counts as not stored.
TEST_F(X01MatchTest, AFailedStatisticsWriteFailsTheSaveAndLeavingAsksAgain) {
  setControllerObserver(std::make_shared<RecordingObserver>());
  makeController();
  startMatch(X01GameSettings(), {IX01Participant(player("Ann")), IX01Participant(player("Bob"))});
  play(60);
  ASSERT_TRUE(save()->future().result());
  const std::int64_t id = game()->id;
  damageStatisticsOf(game());
  play(45);

  EXPECT_FALSE(save()->future().result()) << "the save never claims statistics it could not write";
  ASSERT_EQ(journalCount("ui:X01SaveFailedNotice"), 1);
  // Other notices, such as the start of the match, share the list, so the failure has to be
  // searched for. The assertion above ends the test when none was journaled, before the result is
  // dereferenced.
  const auto failed = std::find_if(notices.begin(), notices.end(), [](const X01UiNotice& n) {
    return std::holds_alternative<X01SaveFailedNotice>(n);
  });
  EXPECT_EQ(std::get<X01SaveFailedNotice>(*failed).failure.entity,
            "X01 player statistics of game " + game()->uid);
  EXPECT_EQ(game()->id, id);
  EXPECT_FALSE(controller->isStored()) << "leaving asks again";
}

// Here the failing write belongs to the very first save, so game and statistics must stand or fall
// together: no game row, no id and no saved event may remain.
TEST_F(X01MatchTest, AFailedStatisticsWriteStoresNothingOfTheGame) {
  setControllerObserver(std::make_shared<RecordingObserver>());
  makeController();
  startMatch(X01GameSettings(), {IX01Participant(player("Ann")), IX01Participant(player("Bob"))});
  play(60);
  // A damaged statistics row under the game's uid fails the statistics write of its first save.
  X01PlayerAggStatsRepositoryImpl(holder)
      .saveGameStatistics(statisticsPlayers(game()->participants), game(), user)
      .waitForFinished();
  damageStatisticsOf(game());

  EXPECT_FALSE(save()->future().result());
  EXPECT_EQ(count(), 0) << "the game is not stored without its statistics";
  EXPECT_EQ(game()->id, 0);
  EXPECT_EQ(journalCount("bus:GameSaved"), 0);
  EXPECT_FALSE(controller->isStored());
}

TEST_F(X01MatchTest, AFailedSaveNamesTheGameAndTheStoresErrorToTheScreenAndTheReport) {
  class HandledErrors final : public ControllerObserver {
   public:
    // An exception_ptr gives no access to its content, so it is rethrown and caught here to read
    // the text.
    void onHandledError(const ControllerBase&, std::exception_ptr error) override {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        texts.push_back(e.what());
      }
    }
    std::vector<std::string> texts;
  };
  auto observer = std::make_shared<HandledErrors>();
  setControllerObserver(observer);
  makeController();
  startMatch(X01GameSettings(), {IX01Participant(player("Ann")), IX01Participant(player("Bob"))});
  play(60);

  // A statistics key the store cannot take: the write fails inside the repository.
  const auto& [uid, ann] = game()->participants.front();
  const auto statistics =
      (*ann.player())
          ->gameStatistics.copyWith(
              {.setsStats = OrderedMap<std::string, X01Statistics>{{"one", X01Statistics()}}});
  // The altered game goes in through the load event, so the controller itself holds the bad key
  // and the save takes its normal path until the store rejects it.
  send(X01GameLoaded{game().copyWith({.participants = game()->participants.with(
                                          uid, ann.player()->copyWith({.gameStatistics = statistics}))})});
  const std::string entity = "X01Game " + game()->uid;

  EXPECT_FALSE(save()->future().result());
  ASSERT_EQ(journalCount("ui:X01SaveFailedNotice"), 1);
  const auto failed = std::find_if(notices.begin(), notices.end(), [](const X01UiNotice& n) {
    return std::holds_alternative<X01SaveFailedNotice>(n);
  });
  const SaveFailure& failure = std::get<X01SaveFailedNotice>(*failed).failure;
  EXPECT_EQ(failure.entity, entity);
  // The store's message quotes the rejected key, which shows that the original error was passed on
  // and not replaced by a general one.
  EXPECT_NE(failure.error.find("'one'"), std::string::npos) << failure.error;
  ASSERT_EQ(observer->texts.size(), 1u) << "the crash report gets the failure the caller answered";
  EXPECT_EQ(observer->texts[0], entity + ": " + failure.error);
  EXPECT_EQ(game()->id, 0);
  EXPECT_EQ(journalCount("bus:GameSaved"), 0);
}

// Three controllers in turn share one config. The first only writes the settings; the other two
// open the setup under different modes, so the stored 301 is ignored in the standard mode and used
// in the last-used mode.
TEST_F(X01MatchTest, SetupReadsAndWritesTheLastUsedSettings) {
  makeController();
  const X01GameSettings used(X01GameSettings::Args{.sets = 3, .legs = 4, .doubleIn = true, .points = 301});
  send(X01SettingsChanged{used});
  EXPECT_EQ(config->loadLastSettings<X01Game>()->data().points, 301);

  makeController();
  send(X01SetupOpened{});
  EXPECT_EQ(game()->settings->points, 501) << "the standard mode keeps the defaults";

  config->saveDefaultGameConfigMode(DefaultGameConfigMode::lastUsed);
  makeController();
  send(X01SetupOpened{});
  EXPECT_EQ(game()->settings->points, 301);
  EXPECT_EQ(game()->settings->sets, 3);
  EXPECT_TRUE(game()->settings->doubleIn);
}

TEST_F(X01MatchTest, ParticipantsAreLimitedToFourWithOneBot) {
  makeController();
  std::vector<Player> kept;
  for (const char* name : {"A", "B", "C", "D", "E"})
    kept.push_back(Player(Player::Args{.name = name, .id = 7}));
  send(X01ParticipantsAdded{{kept[0], kept[1], kept[2], kept[3], kept[4]}});
  EXPECT_EQ(game()->participants.keys(),
            (std::vector<std::string>{kept[0]->uid, kept[1]->uid, kept[2]->uid, kept[3]->uid}));
  EXPECT_EQ(game()->participants.at(kept[0]->uid).id(), 7) << "a kept player keeps its id";

  // The list is already full, so both newcomers are dropped and the four present stay.
  send(X01ParticipantsAdded{{IX01Participant(player("F")), IX01Participant(player("B2"))}});
  EXPECT_EQ(game()->participants.size(), 4u) << "a fifth is dropped";

  const X01Bot first = bot(3);
  const X01Bot second = bot(9);
  // Setting replaces the whole list, which frees places; adding, used on the next line, extends
  // it.
  send(X01ParticipantsSet{{IX01Participant(player("A")), IX01Participant(first)}});
  send(X01ParticipantsAdded{{IX01Participant(second)}});
  ASSERT_EQ(game()->participants.size(), 2u);
  EXPECT_EQ(game()->participants.back().first, second->uid) << "a new bot replaces the old one";

  const Team empty(Team::Args{.name = "Nobody"});
  auto observer = std::make_shared<RecordingObserver>();
  setControllerObserver(observer);
  send(X01ParticipantsAdded{{empty}});
  EXPECT_EQ(observer->errors.size(), 1u) << "a team without players fails the handler";
  // The failing handler leaves the participants exactly as they were.
  EXPECT_EQ(game()->participants.size(), 2u);
}

// The expected list shows the chain behind a single visit: the controller follows it with its own
// X01NextTurn. 60 from 301 leaves 241, which raises no question, so no answer appears in between.
TEST_F(X01MatchTest, TheObserverJournalsEveryGameStateAndOpensASessionAtTheStart) {
  auto log = std::make_shared<GameReplayLog>();
  setControllerObserver(std::make_shared<AppControllerObserver>(log, nullptr));
  makeController();
  startMatch(X01GameSettings(X01GameSettings::Args{.points = 301}),
             {IX01Participant(player("Ann")), IX01Participant(player("Bob"))});
  play(60);

  std::vector<std::string> actions;
  for (const auto& entry : log->entries()) actions.push_back(entry.action + ": " + entry.details);
  EXPECT_EQ(actions, (std::vector<std::string>{
                         "X01ParticipantsAdded: Turn action dispatched: X01ParticipantsAdded",
                         "X01SettingsChanged: Turn action dispatched: X01SettingsChanged",
                         "GameStarted: Started x01 match with 2 participants",
                         "X01VisitSubmitted: Turn action dispatched: X01VisitSubmitted",
                         "X01NextTurn: Turn action dispatched: X01NextTurn",
                     }));
  // Index 2 is the GameStarted entry in the list checked above; it carries the settings as data
  // beside its text.
  EXPECT_EQ(log->entries()[2].data->at("points"), 301);
  ASSERT_TRUE(log->game());
  EXPECT_EQ(std::get<X01Game>(*log->game()), game());
  EXPECT_EQ(log->gameType(), "x01");
}

// Writes the X01 store of tests/data/stores/ (see stores_for_later.h), a part of one store: a team, a player
// and a bot over sets and legs with undos (back into filed legs too), saved halfway and resumed, to the end;
// two players left unfinished; a player and a bot left in their first leg.
TEST_F(X01MatchTest, WritesAStoreForLaterRevisionsToRead) {
  if (!qv::testing::storesToWriteDir()) GTEST_SKIP() << "QUORVEL_WRITE_STORES_DIR is not set";
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  const Team pair = qv::testing::pairOfNewPlayers();
  struct Match {
    std::vector<ParticipantChoice<IX01Participant>> lineUp;
    X01GameSettings settings;
    // Upper limit on visits entered for human participants; the bot's visits happen inside those
    // and are not counted. A small limit leaves the match unfinished.
    int visits;
  };
  const std::vector<Match> matches = {
      {{pair, IX01Participant(player("Cy")), IX01Participant(bot(5))},
       X01GameSettings(X01GameSettings::Args{.sets = 2, .legs = 2, .points = 301}),
       600},
      {{IX01Participant(player("Ann")), IX01Participant(player("Bob"))},
       X01GameSettings(X01GameSettings::Args{.legs = 3, .points = 301}),
       14},
      {{IX01Participant(player("Dee")), IX01Participant(bot(3))}, X01GameSettings(), 3},
  };
  const std::vector<std::int64_t> pattern = {100, 60, 141, 26, 0, 45, 140, 81, 100, 180, 20};
  for (const Match& match : matches) {
    makeController();
    startMatch(match.settings, match.lineUp);
    for (int i = 0; game()->status == GameStatus::onGoing && i < match.visits; ++i) {
      const std::int64_t left = remainingScoreOf(*currentX01Participant(game()));
      // The index wraps, so visit 11 takes 100 again. The participants share one sequence, each
      // taking the next value when at turn.
      std::int64_t points = pattern[static_cast<std::size_t>(i) % pattern.size()];
      // Keeps the visit playable: with 60 left, 81 becomes 60, and with 61 left, 60 would leave 1,
      // which no double can finish, so it becomes 61.
      if (points > left || left - points == 1) points = left;
      play(points);
      // Only the first match can get this far, since the others stop after 14 and 3 visits. It
      // goes on from the stored copy in a new controller, so the final store also contains a
      // resumed game.
      if (i == 15) {
        ASSERT_TRUE(save()->future().result());
        const std::optional<X01Game> read = stored(game()->id);
        ASSERT_TRUE(read);
        makeController();
        send(X01GameLoaded{*read});
      }
      // Undoes after visits 5, 11, 17 and so on, counted from 0, but never once the match is
      // finished, so the result stands. The third match ends after three visits and has no undo.
      if (i % 6 == 5 && game()->status == GameStatus::onGoing) send(X01UndoRequested{});
    }
    // Unfinished matches are saved as well, and every controller writes to the same repository, so
    // all three games end up in one store.
    ASSERT_TRUE(save()->future().result());
  }
}

}  // namespace
}  // namespace qv
