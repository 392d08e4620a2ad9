/*
 * Drives a Cricket match controller through whole matches the way a player would and checks the
 * score, the notices, the stored game and the statistics rows it leaves. A test makes a
 * controller, starts or loads a match, types darts and submits rounds through `send`, then reads
 * the outcome from the current game and from the states, notices and journal the fixture records.
 * Stores, settings and the hand-driven scheduler belong to the fixture and not to a controller, so
 * a second controller made in the same test can resume what the first one saved. Bot turns run
 * inside `send` at the instant speed; at the slower speeds they move on only when the test
 * advances the scheduler.
 */
#include "engines/controllers/cricket_game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "domain/value/random_source.h"
#include "repositories/cricket/cricket_agg_stats_use_cases.h"
#include "repositories/cricket/cricket_game_entity_mapper.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_games_use_cases.h"
#include "session/app_controller_observer.h"
#include "store/schema/entities.h"
#include "tests/support/controllable_cricket_games_repository.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/cricket_match_driver.h"
#include "tests/support/game_controller_fixture.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/stored_form.h"
#include "tests/support/stores_for_later.h"
#include "tests/support/team_of_two.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

CricketPlayer player(const std::string& name) { return CricketPlayer(CricketPlayer::Args{.name = name}); }

// The counters that hold something, by number: dart entry keeps only hit numbers in hit order, a
// rebuild all twelve in ascending order.
std::map<std::string, CricketTargetNumber> hitCounters(const CricketCounters& counters) {
  std::map<std::string, CricketTargetNumber> hit;
  for (const auto& [key, counter] : counters) {
    // Counters with no darts are left out and the map sorts by key, so two sets of counters
    // compare equal whatever their order and however many empty ones they carry. With three darts
    // on "20" and none on "19", only "20" remains.
    if (counter->darts > 0) hit.emplace(key, counter);
  }
  return hit;
}

// Binds the shared game controller fixture to Cricket: the fixture is a template and takes its
// controller, event, repository and statistics types from the names declared here, so those names
// have to stay as the template spells them.
struct CricketFixtureFamily : CricketControllerFamily {
  using Controller = CricketGameController;
  using ParticipantsAdded = CricketParticipantAdded;
  using SettingsChanged = CricketSettingsChanged;
  // The store behind it: games whose saves can fail or be held, and the statistics rows.
  using Games = qv::testing::ControllableCricketGames;
  using GamesImpl = CricketGamesRepositoryImpl;
  using PlayerAggStats = CricketPlayerAggStatsModel;
  using TeamAggStats = CricketTeamAggStatsModel;
  static constexpr const char* kStoreFolder = "cricketstore";
  // The qualification matters: inside this struct a plain `storedForm(game)` would find this
  // member first and call itself without end.
  static nlohmann::json storedForm(const CricketGame& game) { return qv::testing::storedForm(game); }
};

using qv::testing::RecordingObserver;

// The Cricket controller in the shared fixture, with sure darts typed for the participant to throw.
class CricketMatchTest : public qv::testing::GameControllerFixture<CricketFixtureFamily> {
 protected:
  // Builds the controller on the fixture's stores, bus and scheduler. Its save steps run over
  // `games`, so setting `failSaves` or `holdSaves` there changes how this controller's saves end,
  // even after it was made. The random source passed in decides the bots' darts.
  CricketGameController& makeController(RandomSource& random) {
    return adopt(std::make_unique<CricketGameController>(
        CricketGameServices{bus, channel, qv::testing::cricketStoreSaveSteps(games, holder),
                            std::make_shared<const ApplyCricketRound>(),
                            std::make_shared<const AdvanceCricketTurn>(),
                            std::make_shared<const PlayCricketBotRound>(CricketDartThrower(random)),
                            std::make_shared<const UndoCricketRound>(),
                            std::make_shared<const EditCricketTypedDarts>(), config},
        scheduler));
  }
  CricketGameController& makeController() { return makeController(seeded); }

  // The lookup starts from the current game on each call, so after a submitted round it gives the
  // next participant to throw and not the one before.
  const ICricketParticipant& current() const { return participant(game()->currentParticipantId); }

  // A sure thrower's aim at the participant to throw.
  std::string aim() const { return qv::testing::cricketSureAim(game()); }
  void dart(const std::string& text) { send(CricketDartEntered{cricketDartOf(text)}); }
  // Three darts and the check key: `misses` missed ones, then sure ones.
  void playRound(int misses = 0) {
    // `aim()` is asked anew for each dart, so it sees the game with the darts typed so far. With
    // `misses` at 1 the round is one miss and two sure darts; at 3 nothing is aimed at all.
    for (int i = 0; i < 3; ++i) dart(i < misses ? "MISS" : aim());
    // Three typed darts do not end the turn by themselves. Until this event the round is only
    // typed, not booked, and the same participant stays on turn.
    send(CricketRoundSubmitted{});
  }

  // `at(0)` throws on an empty store, so a caller first asserts how many games are stored. With
  // exactly one row, this is that row's id.
  std::int64_t firstStoredId() const { return db->box<CricketGameModel>().getAll().at(0).id; }
};

TEST_F(CricketMatchTest, AStartedMatchIsReportedWithItsSettings) {
  makeController();
  qv::testing::RecordingAnalytics analytics;
  // The recorder has to be in place before the match starts, because the start itself sends the
  // event.
  const qv::testing::RecordedAnalytics recorded(analytics);
  startMatch(CricketGameSettings(CricketGameSettings::Args{.sets = 2, .legs = 3}),
             {ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob"))});
  EXPECT_EQ(analytics.events, QStringList({"started_game(game_type=cricket,legs=3,sets=2)"}));
}

TEST_F(CricketMatchTest, TwoPlayersPlayFirstToTwoSetsOfThreeLegsAndSaveIt) {
  makeController();
  const CricketPlayer ann = player("Ann");
  const CricketPlayer bob = player("Bob");
  startMatch(CricketGameSettings(CricketGameSettings::Args{.sets = 2, .legs = 3}),
             {ICricketParticipant(ann), ICricketParticipant(bob)});
  ASSERT_EQ(journalCount("ui:CricketMatchStartedNotice"), 1);

  // Both throw sure darts, Ann missing her whole first round of every leg: she closes her last
  // number a round after Bob has closed all of his, so her round closes the last number for both
  // and every leg is hers, whoever starts it and however many points Bob made meanwhile.
  for (int guard = 0; game()->status == GameStatus::onGoing && guard < 400; ++guard) {
    // An empty score log marks a participant's first round of a leg, since the log starts afresh
    // with each leg. This is read before the round is played, because afterwards Ann's log is no
    // longer empty.
    const bool annOpens = current().uid() == ann->uid && current().gameScore()->scoreLog.empty();
    playRound(annOpens ? 3 : 0);
  }

  ASSERT_EQ(game()->status, GameStatus::finished);
  ASSERT_TRUE(game()->winner);
  EXPECT_EQ(game()->winner->uid(), ann->uid);
  // The list holds the numbers of the sets won, not a count: Ann took sets 1 and 2, and Bob's list
  // stays empty.
  EXPECT_EQ(participant(ann->uid).gameScore()->legsAndSetsWins->sets, (std::vector<std::int64_t>{1, 2}));
  EXPECT_TRUE(participant(bob->uid).gameScore()->legsAndSetsWins->sets.empty());
  EXPECT_GT(participant(bob->uid).gameStatistics()->matchStats->rounds, 0);
  EXPECT_EQ(journalCount("ui:CricketLegWonNotice"), 4);
  EXPECT_EQ(journalCount("ui:CricketSetWonNotice"), 1);
  EXPECT_EQ(journalCount("bus:GameFinished"), 1);
  EXPECT_EQ(journalCount("ui:CricketMatchFinishedNotice"), 1);
  // The bus hears of the finished game before the page does, so listeners on the bus have been
  // told by the time the finish is shown.
  EXPECT_LT(journalIndex("bus:GameFinished"), journalIndex("ui:CricketMatchFinishedNotice"));
  // The two index notices come in pairs; a count that differs would mean that one of them was sent
  // without the other.
  EXPECT_EQ(journalCount("ui:CricketTurnIndexNotice"), journalCount("ui:CricketParticipantIndexNotice"));
  EXPECT_EQ(foreignNotices, 0);

  EXPECT_TRUE(save()->future().result());
  // An id of 0 means the game was never stored. The check stops the test here, as comparing with
  // the store needs the id that saving gave.
  ASSERT_NE(game()->id, 0);
  expectStored(game());
  EXPECT_EQ(journalCount("bus:GameSaved"), 1);
  // The rows are read as uid and a number, which is 1 for Ann, who won, and 0 for Bob.
  EXPECT_EQ(statisticsRows(game()), (std::vector<std::string>{ann->uid + ": 1", bob->uid + ": 0"}));
}

TEST_F(CricketMatchTest, APlayerAndALevelFiveBotAtInstantSpeedPlayOutAMatch) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  makeController();
  const CricketPlayer ann = player("Ann");
  const CricketBot bot = CricketBot::withLevel(5);
  startMatch(CricketGameSettings(CricketGameSettings::Args{.legs = 2}),
             {ICricketParticipant(ann), ICricketParticipant(bot)});

  for (int guard = 0; game()->status == GameStatus::onGoing && guard < 400; ++guard) {
    // At the instant speed the bot's whole round runs while Ann's submission is handled, without
    // the scheduler being advanced. Each pass of the loop therefore finds Ann on turn again, and
    // `playRound` never types darts for the bot.
    ASSERT_EQ(current().uid(), ann->uid) << "the bot's rounds run by themselves";
    playRound();
  }

  ASSERT_EQ(game()->status, GameStatus::finished);
  ASSERT_TRUE(game()->winner);
  // The flag is already down again when `send` returns, so it can only be found among the recorded
  // states, not in the current one.
  const auto throwing =
      std::count_if(states.begin(), states.end(), [](const CricketGameState& s) { return s.isBotThrowing; });
  EXPECT_GT(throwing, 0) << "at the instant speed the throwing flag is still shown";
  EXPECT_FALSE(state().isBotThrowing);
  // The name outlasts the throwing: the flag is cleared at the end of a bot's turn, but the name
  // of the last bot to throw stays in the state.
  EXPECT_EQ(state().throwingBotName, "Bot Level 5");
  // The outer key is the set and the inner one the leg, both as text counted from 1. A log entry
  // can be empty, so each is tested before its number is read.
  for (const auto& entry : participant(bot->uid).gameScore()->legsAndSetsLogs.at("1").at("1")) {
    if (entry) {
      // A bot's dart is filed under 0 or under a number of at least 10; one filed under 1 to 9
      // would fail here.
      EXPECT_TRUE((*entry)->number == 0 || (*entry)->number >= 10) << (*entry)->label;
    }
  }

  EXPECT_TRUE(save()->future().result());
  expectStored(game());
  EXPECT_EQ(statisticsRows(game()), expectedRows(game())) << "bots get no statistics rows";
}

TEST_F(CricketMatchTest, ATeamSavedMidLegResumesWithItsThrowerCountersAndPoints) {
  makeController();
  const Player first(Player::Args{.name = "First"});
  const Player second(Player::Args{.name = "Second"});
  const Team pair(Team::Args{.name = "Pair", .players = std::vector<Player>{first, second}});
  const CricketPlayer cy = player("Cy");
  startMatch(CricketGameSettings(CricketGameSettings::Args{.legs = 1}), {pair, ICricketParticipant(cy)});

  // The pair (First throws), Cy, then the pair again with Second throwing and a dart typed.
  playRound();
  // Cy misses one dart and throws two sure ones, so his counters differ from those of a full sure
  // round and a mix-up between participants would show.
  playRound(1);
  dart(aim());
  ASSERT_EQ(current().uid(), pair->uid);
  const std::string thrower = (*current().team())->currentPlayerId;
  ASSERT_EQ(thrower, second->uid);
  // Keeps the game as it stood before the save, typed dart included, as the measure for the
  // resumed one.
  const CricketGame played = game();

  EXPECT_TRUE(save()->future().result());
  const std::optional<CricketGame> read = stored(game()->id);
  ASSERT_TRUE(read);

  // A fresh controller knows nothing of the first one's match, so whatever it shows after loading
  // must have come from the stored row.
  makeController();
  send(CricketGameLoaded{*read});
  const CricketTeam team = *current().team();
  EXPECT_EQ(team->currentPlayerId, thrower);
  // The typed dart is not kept; every counter and the points are those dart entry booked.
  const auto expectBooked = [](const CricketGameScore& now, const CricketGameScore& before) {
    EXPECT_EQ(hitCounters(now->typedTargetNumbersStatus), hitCounters(before->enteredTargetNumbersStatus));
    EXPECT_EQ(hitCounters(now->enteredTargetNumbersStatus), hitCounters(before->enteredTargetNumbersStatus));
    EXPECT_EQ(now->totalScore, cricketPointsOf(before->enteredTargetNumbersStatus));
  };
  for (const auto& [uid, before] : played->participants) {
    SCOPED_TRACE(uid);
    expectBooked(participant(uid).gameScore(), before.gameScore());
  }
  // A team keeps one score for itself and one for each member, and the loop above covers only the
  // team's own, so the members are compared here by position.
  for (std::size_t i = 0; i < team->players.size(); ++i) {
    SCOPED_TRACE(team->players[i]->name);
    expectBooked(team->players[i]->gameScore,
                 (*played->participants.at(pair->uid).team())->players[i]->gameScore);
  }

  for (int guard = 0; game()->status == GameStatus::onGoing && guard < 100; ++guard) playRound();
  ASSERT_EQ(game()->status, GameStatus::finished);
  EXPECT_TRUE(save()->future().result());
  EXPECT_EQ(count(), 1) << "the resumed game is saved over itself";
  expectStored(game());
  EXPECT_EQ(statisticsRows(game()), expectedRows(game()));
  EXPECT_EQ(statisticsRows(game()).size(), 4u) << "Cy, both members and the team";
}

// What a match leaves is never read as damaged: after every round and every undo (over bots'
// rounds too), with a team, a bot, sets and legs, and a match saved halfway and resumed. An undo
// leaves a team's member rotation as it was, so that with two teams one member can throw every
// round of a leg that is kept; against Ann's three sure rounds a team of three throws twice. Either
// way a member files a leg in which it threw no dart.
TEST_F(CricketMatchTest, MatchesPlayedWithUndosAtEveryPointReadBack) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  const Team pair = qv::testing::pairOfNewPlayers();
  const Team trio(Team::Args{
      .name = "Trio",
      .players = std::vector<Player>{Player(Player::Args{.name = "Hal"}), Player(Player::Args{.name = "Ivy"}),
                                     Player(Player::Args{.name = "Jo"})}});
  const std::vector<std::vector<ParticipantChoice<ICricketParticipant>>> lineUps = {
      {ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob"))},
      {pair, ICricketParticipant(player("Cy")), ICricketParticipant(CricketBot::withLevel(7))},
      {pair, Team(Team::Args{.name = "Band",
                             .players = std::vector<Player>{Player(Player::Args{.name = "Jo"}),
                                                            Player(Player::Args{.name = "Kim"})}})},
      {ICricketParticipant(player("Ann")), trio},
  };
  for (const auto& lineUp : lineUps) {
    makeController();
    startMatch(CricketGameSettings(CricketGameSettings::Args{.sets = 2, .legs = 2}), lineUp);
    int step = 0;
    int undos = 0;
    const auto readsBack = [&] {
      CricketGameModel row = CricketGameEntityMapper().toEntity(game(), user);
      EXPECT_NO_THROW(CricketGameEntityMapper().toDomain(row)) << "step " << step;
    };
    for (int i = 0; game()->status == GameStatus::onGoing && i < 600; ++i, ++step) {
      // Rounds 0, 4, 8 and so on hold two misses and one sure dart, the others three sure ones, so
      // legs are won at varying lengths.
      playRound(i % 4 == 0 ? 2 : 0);
      readsBack();
      // Halfway, the match moves to a new controller through the store, so the later rounds and
      // undos work on a game that was read back and not on one built up in memory.
      if (i == 15) {
        ASSERT_TRUE(save()->future().result());
        const std::optional<CricketGame> read = stored(game()->id);
        ASSERT_TRUE(read);
        makeController();
        send(CricketGameLoaded{*read});
        readsBack();
      }
      // Undos come after every fifth round, and not once the match is over, since a finished match
      // takes no turn input.
      if (i % 5 != 4 || game()->status != GameStatus::onGoing) continue;
      // The number of undos in a row goes 1, 2, 3 and starts over: at `i` = 4 it is 4 / 5 % 3 = 0,
      // so one undo; at 9 two, at 14 three, at 19 one again. Fifteen rounds thus meet six undos,
      // so the match still moves forward and ends.
      for (int back = 0; back <= i / 5 % 3; ++back, ++undos) {
        send(CricketUndoRequested{});
        readsBack();
      }
    }
    ASSERT_EQ(game()->status, GameStatus::finished);
    // More than ten undos are first reached at `i` = 29 (1 + 2 + 3 + 1 + 2 + 3 = 12), so this also
    // proves that the match went past the save and reload at `i` = 15.
    EXPECT_GT(undos, 10);
    readsBack();
    EXPECT_TRUE(save()->future().result());
    EXPECT_TRUE(stored(game()->id));
  }
}

TEST_F(CricketMatchTest, UndoOverABotsRoundReplaysItAndARematchStartsWithoutPlans) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  makeController();
  const CricketPlayer ann = player("Ann");
  const CricketBot bot = CricketBot::withLevel(10);
  startMatch(CricketGameSettings(), {ICricketParticipant(ann), ICricketParticipant(bot)});
  const CricketGame atStart = game();

  playRound();
  const auto& botLog = participant(bot->uid).gameScore()->scoreLog;
  ASSERT_EQ(botLog.size(), 3u);
  // The labels are copied out now, because the undo below empties the bot's log.
  std::vector<std::string> thrown;
  for (const auto& entry : botLog) thrown.push_back((*entry)->label);

  // One undo takes back two rounds, the bot's and then Ann's. Stopping after the bot's would leave
  // the bot on turn, and it would simply throw again.
  send(CricketUndoRequested{});
  EXPECT_EQ(current().uid(), ann->uid);
  EXPECT_TRUE(participant(ann->uid).gameScore()->scoreLog.empty());
  EXPECT_TRUE(participant(bot->uid).gameScore()->scoreLog.empty());
  EXPECT_EQ(participant(bot->uid).gameScore()->totalScore, 0);
  EXPECT_EQ(game()->settings, atStart->settings);
  // The round taken back is kept as a plan for the bot, so that undoing a round does not get the
  // player a different bot round.
  ASSERT_EQ(controller->botPlans().at(bot->uid).size(), 1u);

  playRound();
  std::vector<std::string> replayed;
  for (const auto& entry : participant(bot->uid).gameScore()->scoreLog) replayed.push_back((*entry)->label);
  EXPECT_EQ(replayed, thrown);
  // Replaying uses the plan up, but the bot's entry stays with an empty list, so `at` still finds
  // it. After a rematch the map itself is empty.
  EXPECT_TRUE(controller->botPlans().at(bot->uid).empty());

  playRound();
  send(CricketUndoRequested{});
  ASSERT_FALSE(controller->botPlans().at(bot->uid).empty());
  send(CricketRematch{});
  EXPECT_TRUE(controller->botPlans().empty()) << "a rematch starts without the old game's planned rounds";
}

TEST_F(CricketMatchTest, ARematchDuringASaveIsANewGameThatNeverTakesTheSavedGamesId) {
  makeController();
  const CricketPlayer ann = player("Ann");
  const CricketPlayer bob = player("Bob");
  CricketGameSettings settings(CricketGameSettings::Args{.legs = 1, .winType = WinType::firstTo});
  auto numbers = settings->targetNumbers;
  // The loop reads the map in `settings` and changes the copy, so nothing is altered while it is
  // being walked. With only "20" and "25" left to close, the match ends within a few rounds.
  for (const auto& [key, status] : settings->targetNumbers)
    numbers.set(key, status.copyWith({.enabled = key == "20" || key == "25"}));
  startMatch(settings.copyWith({.targetNumbers = numbers}),
             {ICricketParticipant(ann), ICricketParticipant(bob)});
  for (int guard = 0; game()->status == GameStatus::onGoing && guard < 20; ++guard) playRound();
  ASSERT_EQ(game()->status, GameStatus::finished);
  const CricketGame finished = game();

  games->holdSaves = true;
  // The request carries its own completer, so the test can go on and start a rematch while the
  // save is still held open.
  auto saved = std::make_shared<SaveCompleter>();
  send(CricketSaveGameRequested{user, saved});
  ASSERT_TRUE(games->isHolding());
  send(CricketRematch{});
  const CricketGame rematch = game();
  EXPECT_EQ(rematch->id, 0);
  EXPECT_NE(rematch->uid, finished->uid);
  EXPECT_EQ(rematch->status, GameStatus::onGoing);
  EXPECT_EQ(rematch->participants.keys(), finished->participants.keys());
  EXPECT_EQ(rematch->currentParticipantId, ann->uid);
  EXPECT_FALSE((*rematch->settings->targetNumbers.get("19"))->enabled);
  // A rematch takes over which numbers are enabled but not which were closed: "19" stays disabled
  // and "20" is open again.
  EXPECT_FALSE((*rematch->settings->targetNumbers.get("20"))->closed);
  EXPECT_TRUE(participant(ann->uid).startedFirst());
  EXPECT_TRUE(participant(ann->uid).gameScore()->legsAndSetsWins->sets.empty());
  EXPECT_FALSE(rematch->winner);

  games->releaseHeld();
  ASSERT_TRUE(settleUntil([&] { return saved->isCompleted(); }));
  ASSERT_TRUE(saved->future().result());
  // The whole game is compared, so neither the id nor anything else of the finished save may leak
  // into the rematch.
  EXPECT_EQ(game(), rematch) << "the old game's id stays with the old game";
  ASSERT_EQ(count(), 1);
  const std::int64_t first = firstStoredId();
  // `finished` was taken before the save and still has id 0. The stored game must equal it in
  // everything but the id the store gave.
  expectStored(finished.copyWith({.id = first}));
  EXPECT_EQ(statisticsRows(finished), expectedRows(finished));

  games->holdSaves = false;
  EXPECT_TRUE(save()->future().result());
  // Had the rematch taken over the first game's id, this save would have written over that game
  // and left a single row.
  EXPECT_NE(game()->id, first);
  EXPECT_EQ(count(), 2) << "the rematch is stored beside the earlier game";
}

TEST_F(CricketMatchTest, KeysAreDroppedDuringABotsTurnAndAfterTheEnd) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::medium);
  makeController();
  const CricketBot bot = CricketBot::withLevel(20);
  const CricketPlayer ann = player("Ann");
  CricketGameSettings settings(CricketGameSettings::Args{.legs = 1});
  auto numbers = settings->targetNumbers;
  for (const auto& [key, status] : settings->targetNumbers)
    numbers.set(key, status.copyWith({.enabled = key == "20"}));
  startMatch(settings.copyWith({.targetNumbers = numbers}),
             {ICricketParticipant(bot), ICricketParticipant(ann)});
  ASSERT_TRUE(state().isBotThrowing);

  // Keys during the pause wait in the queue behind the bot's turn and find the input locked.
  const CricketScore key = cricketDartOf("T20");
  // `add` only queues an event, whereas `send` also lets it be handled; that is how these keys
  // come to wait behind the bot's running turn.
  controller->add(CricketDartEntered{key});
  controller->add(CricketDartRemoved{});
  controller->add(CricketRoundSubmitted{});
  controller->add(CricketUndoRequested{});
  controller->add(CricketViewedParticipantToggled{ann->uid});
  settle();
  // At this speed a pace is 550 ms and the bot is shown throwing for three of them. After 1649 ms
  // the flag is still up, at 1650 ms it goes down, and the round is booked one pace later, at 2200
  // ms.
  scheduler->advance(550ms * 3 - 1ms);
  settle();
  EXPECT_TRUE(state().isBotThrowing);
  scheduler->advance(1ms);
  settle();
  EXPECT_FALSE(state().isBotThrowing) << "the darts land a pace after the throwing is shown";
  EXPECT_TRUE(participant(bot->uid).gameScore()->scoreLog.empty());
  // This key falls in the gap between the end of the throwing and the booking. The turn is still
  // the bot's, so it must be dropped as well.
  controller->add(CricketDartEntered{key});

  scheduler->advance(550ms);
  settle();
  // The recorded states are searched because only the toggle having taken effect at some point
  // matters, not what is viewed by now.
  const auto viewed = std::find_if(states.begin(), states.end(), [&](const CricketGameState& s) {
    return s.game->viewParticipantId == ann->uid;
  });
  EXPECT_NE(viewed, states.end()) << "viewing is no turn input";
  const CricketGameScore& botScore = participant(bot->uid).gameScore();
  ASSERT_EQ(botScore->scoreLog.size(), 3u);
  // A bot may well throw a T20 of its own, so its darts are told apart from the typed key by uid
  // and not by label.
  for (const auto& entry : botScore->scoreLog) EXPECT_NE((*entry)->uid, key->uid) << "only the bot's darts";
  EXPECT_TRUE(participant(ann->uid).gameScore()->scoreLog.empty());
  EXPECT_FALSE(participant(ann->uid).gameScore()->typedScore->dart1);
  ASSERT_EQ(game()->currentParticipantId, ann->uid);

  for (int guard = 0; game()->status == GameStatus::onGoing && guard < 60; ++guard) {
    if (current().uid() == ann->uid) playRound();
    // Four paces cover one whole bot turn: three of throwing and one until the darts are booked.
    // On return it is Ann's turn, unless the match is over.
    scheduler->advance(550ms * 4);
    settle();
  }
  ASSERT_EQ(game()->status, GameStatus::finished);
  const CricketGame finished = game();
  dart("T20");
  send(CricketDartRemoved{});
  send(CricketRoundSubmitted{});
  send(CricketUndoRequested{});
  EXPECT_EQ(game(), finished) << "a finished match takes no more turn input";
  EXPECT_EQ(journalCount("ui:CricketMatchFinishedNotice"), 1);
  // A timer left over would later start a bot's round in a match that has already ended.
  EXPECT_EQ(scheduler->pendingTimers(), 0u) << "no bot turn after the end";
}

// Keys tapped for Ann's round that reach the controller only once her round is booked: while the
// turn passes to Bob, or on Bob's turn. None of them lands on Bob's round.
TEST_F(CricketMatchTest, KeysForATurnThatHasPassedAreDropped) {
  enum class Key { dart, remove, submit };
  struct Case {
    Key key;
    bool whileTheTurnPasses;  // else on Bob's turn, with `bobsDarts` typed
    int bobsDarts;
  };
  const std::vector<Case> cases = {
      {Key::dart, true, 0}, {Key::dart, false, 0}, {Key::remove, false, 1}, {Key::submit, false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.key)) +
                 (c.whileTheTurnPasses ? " while the turn passes" : " on Bob's turn"));
    makeController();
    const CricketPlayer ann = player("Ann");
    const CricketPlayer bob = player("Bob");
    startMatch(CricketGameSettings(), {ICricketParticipant(ann), ICricketParticipant(bob)});
    for (int i = 0; i < 3; ++i) dart("T20");
    // The stamp is taken before the round is submitted, so it names Ann's turn. The keys tapped
    // later carry it, and by then it no longer matches the turn being played.
    const TurnStamp annsTurn = TurnStamp::of(game());
    const auto tap = [this, &c, annsTurn] {
      if (c.key == Key::dart) controller->add(CricketDartEntered{cricketDartOf("T19"), {}, annsTurn});
      if (c.key == Key::remove) controller->add(CricketDartRemoved{annsTurn});
      if (c.key == Key::submit) controller->add(CricketRoundSubmitted{{}, annsTurn});
    };
    if (c.whileTheTurnPasses) {
      // Tapped as the booked round shows, reaching the controller behind the turn's passing.
      bool tapped = false;
      // Posting the tap puts it behind the work already queued, where calling it from the observer
      // would run it in the middle of a state change. Several states may show the turn passing, so
      // `std::exchange` lets only the first one tap.
      Subscription booked = controller->subscribe([&](const CricketGameState& s) {
        if (s.flow.passing && !std::exchange(tapped, true)) scheduler->post(tap);
      });
      send(CricketRoundSubmitted{{}, annsTurn});
      ASSERT_TRUE(tapped);
    } else {
      send(CricketRoundSubmitted{{}, annsTurn});
      // These darts are typed without a stamp and count for whoever is on turn, which is Bob.
      for (int i = 0; i < c.bobsDarts; ++i) dart("T18");
      tap();
      settle();
    }
    ASSERT_EQ(current().uid(), bob->uid);
    const CricketTypedScore& typed = current().gameScore()->typedScore;
    // Counts the filled dart slots. An accepted dart key would make one more than Bob typed, an
    // accepted removal one fewer.
    EXPECT_EQ(int(bool(typed->dart1)) + int(bool(typed->dart2)) + int(bool(typed->dart3)), c.bobsDarts);
    EXPECT_TRUE(current().gameScore()->scoreLog.empty()) << "Bob's round is not booked";
    EXPECT_EQ(participant(ann->uid).gameScore()->scoreLog.size(), 3u);
  }
}

TEST_F(CricketMatchTest, LeavingWithOrWithoutSavingAndResumingOnTheBotsTurn) {
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::slow);
  makeController();
  const CricketPlayer ann = player("Ann");
  const CricketBot bot = CricketBot::withLevel(3);
  startMatch(CricketGameSettings(), {ICricketParticipant(ann), ICricketParticipant(bot)});
  playRound();
  ASSERT_TRUE(state().isBotThrowing);

  // The save waits its turn behind the bot's and stores the game on the bot's turn.
  QFuture<bool> leaving = controller->saveBeforeLeaving(user);
  settle();
  // The save is queued behind the bot's turn, so settling alone does not finish it; at the slow
  // speed the clock must first run through four paces of 1000 ms.
  EXPECT_FALSE(leaving.isFinished());
  scheduler->advance(1000ms * 4);
  ASSERT_TRUE(settleUntil([&] { return leaving.isFinished(); }));
  EXPECT_TRUE(leaving.result()) << "the leave hook lets the page go";
  const std::int64_t id = game()->id;
  ASSERT_NE(id, 0);
  EXPECT_EQ(participant(bot->uid).gameScore()->scoreLog.size(), 3u)
      << "the bot's round went on after the save";
  const std::optional<CricketGame> resumed = stored(id);
  // The stored game and the live one differ on purpose: the row was written with the bot on turn
  // and its log empty, while the running match already holds the bot's three darts.
  ASSERT_TRUE(resumed);
  EXPECT_EQ((*resumed)->currentParticipantId, bot->uid);
  EXPECT_TRUE((*resumed)->participants.at(bot->uid).gameScore()->scoreLog.empty());
  EXPECT_EQ(statisticsRows(*resumed), expectedRows(*resumed));

  controller->close();
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  makeController();
  send(CricketGameLoaded{*resumed});
  EXPECT_EQ(participant(bot->uid).gameScore()->scoreLog.size(), 3u) << "the resumed bot throws at once";
  EXPECT_EQ(game()->currentParticipantId, ann->uid);
  EXPECT_EQ(game()->id, id);

  controller->close();
  EXPECT_EQ(count(), 1) << "leaving without saving stores nothing";
  // The resumed bot's round existed only in the closed controller. The stored row still shows the
  // bot's log empty, as it was when saved.
  EXPECT_TRUE((*stored(id))->participants.at(bot->uid).gameScore()->scoreLog.empty());
}

TEST_F(CricketMatchTest, AFailedSaveIsReportedAndTheGameCanBeSavedAgain) {
  auto observer = std::make_shared<RecordingObserver>();
  setControllerObserver(observer);
  makeController();
  startMatch(CricketGameSettings(), {ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob"))});
  playRound();

  games->failSaves = true;
  EXPECT_FALSE(save()->future().result()) << "the leave question answers stay";
  send(CricketSaveGameRequested{user, nullptr});
  // Two saves failed but only one error is listed. The first had a completer, which told its
  // caller; the second had none, so the observer is the only place left to report to. The user is
  // told both times, hence two notices below.
  EXPECT_EQ(observer->errors, std::vector<std::string>{"CricketGameController"})
      << "without a caller the error is reported";
  EXPECT_EQ(game()->id, 0);
  EXPECT_EQ(journalCount("bus:GameSaved"), 0);
  EXPECT_EQ(journalCount("ui:CricketSaveFailedNotice"), 2);
  EXPECT_TRUE(statisticsRows(game()).empty());
  EXPECT_EQ(count(), 0);

  games->failSaves = false;
  // The failed saves left the game running with id 0, so the same controller can store it as a new
  // game.
  EXPECT_TRUE(save()->future().result());
  EXPECT_NE(game()->id, 0);
  expectStored(game());
  EXPECT_EQ(statisticsRows(game()), expectedRows(game()));
}

TEST_F(CricketMatchTest, AFailedStatisticsWriteFailsTheSaveAndLeavingAsksAgain) {
  setControllerObserver(std::make_shared<RecordingObserver>());
  makeController();
  startMatch(CricketGameSettings(), {ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob"))});
  playRound();
  ASSERT_TRUE(save()->future().result());
  const std::int64_t id = game()->id;
  damageStatisticsOf(game());
  playRound(1);

  EXPECT_FALSE(save()->future().result()) << "the save never claims statistics it could not write";
  // This has to be an assertion that stops the test: only when such a notice exists may the search
  // result below be dereferenced.
  ASSERT_EQ(journalCount("ui:CricketSaveFailedNotice"), 1);
  const auto failed = std::find_if(notices.begin(), notices.end(), [](const CricketUiNotice& n) {
    return std::holds_alternative<CricketSaveFailedNotice>(n);
  });
  EXPECT_EQ(std::get<CricketSaveFailedNotice>(*failed).failure.entity,
            "Cricket player statistics of game " + game()->uid);
  // The game keeps the id from its first good save, so a later attempt goes to the same stored
  // game.
  EXPECT_EQ(game()->id, id);
  EXPECT_FALSE(controller->isStored()) << "leaving asks again";
}

TEST_F(CricketMatchTest, SetUpReadsTheLastUsedSettingsAndTheStartResetsEverything) {
  makeController();
  CricketGameSettings used(CricketGameSettings::Args{.sets = 3, .legs = 2, .winType = WinType::firstTo});
  auto numbers = used->targetNumbers;
  numbers.set("10", numbers.at("10").copyWith({.enabled = false}));
  used = used.copyWith({.targetNumbers = numbers});
  std::vector<Player> kept;
  for (const char* name : {"A", "B"}) kept.push_back(Player(Player::Args{.name = name, .id = 7}));
  const CricketBot first = CricketBot::withLevel(3);
  const CricketBot second = CricketBot::withLevel(9);
  // One event adds all four in order. The second bot takes the place of the first, since a line-up
  // holds one bot, so A, B and the level 9 bot remain.
  send(CricketParticipantAdded{{kept[0], ICricketParticipant(first), kept[1], ICricketParticipant(second)}});
  EXPECT_EQ(game()->participants.keys(), (std::vector<std::string>{kept[0]->uid, kept[1]->uid, second->uid}))
      << "a new bot replaces the old one";
  EXPECT_EQ(game()->participants.at(kept[0]->uid).id(), 7) << "a kept player keeps its id";
  send(CricketSettingsChanged{used});
  send(CricketMatchStartRequested{});
  EXPECT_EQ(config->loadLastSettings<CricketGame>()->data().sets, 3) << "the start stores the settings";

  makeController();
  send(CricketSetupOpened{});
  // Three sets were stored by the start above, so finding 1 shows that stored settings are ignored
  // until the mode asks for them.
  EXPECT_EQ(game()->settings->sets, 1) << "the standard mode keeps the defaults";
  config->saveDefaultGameConfigMode(DefaultGameConfigMode::lastUsed);
  // The mode is changed in the configuration only; a new controller opening its set-up then picks
  // it up.
  makeController();
  send(CricketSetupOpened{});
  EXPECT_EQ(game()->settings->sets, 3);
  EXPECT_EQ(game()->settings->legs, 2);
  EXPECT_FALSE((*game()->settings->targetNumbers.get("10"))->enabled);
}

// Writes the Cricket store of tests/data/stores/ (see stores_for_later.h), a part of one store: a team, a
// player and a bot over sets and legs with undos, saved halfway and resumed, to the end; two players left
// unfinished; a player and a bot left in their first leg.
TEST_F(CricketMatchTest, WritesAStoreForLaterRevisionsToRead) {
  // Without a folder to write to there is nothing to do, so an ordinary run skips this and leaves
  // the test data alone.
  if (!qv::testing::storesToWriteDir()) GTEST_SKIP() << "QUORVEL_WRITE_STORES_DIR is not set";
  bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
  const Team pair = qv::testing::pairOfNewPlayers();
  struct Match {
    std::vector<ParticipantChoice<ICricketParticipant>> lineUp;
    CricketGameSettings settings;
    // The most rounds to play. 600 is merely a guard for a match meant to reach its end, while 24
    // and 5 break the match off on purpose.
    int rounds;
  };
  const std::vector<Match> matches = {
      {{pair, ICricketParticipant(player("Cy")), ICricketParticipant(CricketBot::withLevel(7))},
       CricketGameSettings(CricketGameSettings::Args{.sets = 2, .legs = 2}),
       600},
      {{ICricketParticipant(player("Ann")), ICricketParticipant(player("Bob"))},
       CricketGameSettings(CricketGameSettings::Args{.legs = 3}),
       24},
      {{ICricketParticipant(player("Dee")), ICricketParticipant(CricketBot::withLevel(3))},
       CricketGameSettings(CricketGameSettings::Args{.legs = 2}),
       5},
  };
  for (const Match& match : matches) {
    makeController();
    startMatch(match.settings, match.lineUp);
    for (int i = 0; game()->status == GameStatus::onGoing && i < match.rounds; ++i) {
      playRound(i % 4 == 0 ? 2 : 0);
      // Only matches of more than fifteen rounds get here, so the third one, with five, is saved
      // just once, at the end.
      if (i == 15) {
        ASSERT_TRUE(save()->future().result());
        const std::optional<CricketGame> read = stored(game()->id);
        ASSERT_TRUE(read);
        makeController();
        send(CricketGameLoaded{*read});
      }
      // One undo after every fifth round: the match of 24 rounds has four, at `i` = 4, 9, 14 and
      // 19, which leaves 20 rounds standing. The match of five has its last round undone and is
      // stored with four of Dee's.
      if (i % 5 == 4 && game()->status == GameStatus::onGoing) send(CricketUndoRequested{});
    }
    ASSERT_TRUE(save()->future().result());
  }
}

}  // namespace
}  // namespace qv
