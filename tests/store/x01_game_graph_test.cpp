// A whole X01 game graph is put from its root in one transaction and read back through its links.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/objectstore/store.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "store/testing/entity_cases.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

using objectstore::ToManyLink;
using objectstore::ToOneLink;

// ---- building

std::string uid(const std::string& owner, const char* what) { return owner + "/" + what; }

// The row type U is deduced from the link, so one helper fills links of different min/avg/max row
// classes. The average is left null on purpose of coverage: it has to come back as null, not as
// zero.
template <class U>
void setMinAvgMax(ToOneLink<U>& link, const std::string& owner, const char* what, double base) {
  // The maximum is three times the base, so the two numbers of a row differ: base 1.5 under owner
  // "p1/match" gives uid "p1/match/round", min 1.5 and max 4.5.
  link.setTarget(U({.uid = uid(owner, what), .min = base, .avg = std::nullopt, .max = base * 3}));
}

// Works on any stats row that has these seven links, whatever the concrete classes of its
// children. It sets all seven, which the check that no link prints "none" depends on. Each child
// takes its uid from the owner, so owners must be unique within the graph.
template <class S>
void addFigures(S& stats, const std::string& owner, int seed) {
  // The offsets keep the four rows of one owner apart. With seed 1 the bases are 1.5, 1.25, 13 and
  // 41, so two links swapped while storing or reading would show up in the text.
  setMinAvgMax(stats.roundScore, owner, "round", seed + 0.5);
  setMinAvgMax(stats.oneDartScore, owner, "dart", seed + 0.25);
  setMinAvgMax(stats.dartsPerLeg, owner, "legs", seed + 12.0);
  setMinAvgMax(stats.checkout, owner, "checkout", seed + 40.0);
  using HitAttempts = std::remove_pointer_t<decltype(stats.hitAttempts.target())>;
  // Each kind of stats row has its own child class here, so the class is taken from the pointer
  // type that target() returns; decltype does not run the call. Attempts are three times the hits,
  // for example 4 and 12 for seed 4.
  stats.hitAttempts.setTarget(HitAttempts({.uid = uid(owner, "hits"), .hit = seed, .attempts = seed * 3}));
  using ScoreIntervals = std::remove_pointer_t<decltype(stats.scoreIntervals.target())>;
  // Neighbouring buckets hold different numbers, so a shifted column is noticed; the last one
  // carries the seed and ties the row to its owner.
  stats.scoreIntervals.setTarget(ScoreIntervals({.uid = uid(owner, "scores"),
                                                 .s0 = 1,
                                                 .s1_29 = 2,
                                                 .s30_59 = 3,
                                                 .s60_99 = 4,
                                                 .s100_139 = 5,
                                                 .s140_179 = 6,
                                                 .s180 = seed}));
  using CheckoutIntervals = std::remove_pointer_t<decltype(stats.checkoutIntervals.target())>;
  // Designated initializers must follow the declaration order of the fields, here and in the other
  // builders, so a field added to a row belongs at its declared place.
  stats.checkoutIntervals.setTarget(CheckoutIntervals({.uid = uid(owner, "checkouts"),
                                                       .c39 = seed,
                                                       .c40_69 = 0,
                                                       .c70_99 = 1,
                                                       .c100_129 = 2,
                                                       .c130_169 = 3,
                                                       .c170 = 0}));
}

// A fixed instant instead of the clock: the game and its stats rows share it, and building the
// graph twice gives the same values.
const DateTime kDate = DateTime::fromMillisecondsSinceEpoch(1'715'000'000'000);

// Builds the match row of a player, a team or a bot. It leaves aggregatedStatistics alone, because
// the bot's row is built here too and gets none; callers add it for players and teams. The average
// follows the seed: 61.5 for seed 1, 66.5 for seed 6.
template <class Level>
Level level(const std::string& owner, int seed) {
  Level s({.uid = owner,
           .rounds = seed,
           .legsWon = 1,
           .setsWon = 0,
           .matchesWon = 1,
           .breakOfThrow = 2,
           .holdOfThrow = 3,
           .first9dartsAvg = 60.5 + seed,
           .date = kDate});
  addFigures(s, owner, seed);
  return s;
}

// Here first9dartsAvg is null, while the match and leg rows give it a value, so both states of the
// column are stored.
template <class Sets>
Sets setsRow(const std::string& owner, int seed) {
  Sets s({.uid = owner,
          .rounds = seed,
          .legsWon = 1,
          .setsWon = 1,
          .matchesWon = 0,
          .breakOfThrow = 0,
          .holdOfThrow = 1,
          .first9dartsAvg = std::nullopt,
          .date = kDate,
          .set = 1});
  addFigures(s, owner, seed);
  return s;
}

// Two legs of one player share a seed and therefore their figures; only the leg number and the
// uids, including those of the children, tell them apart. The caller must pass a different owner
// for each leg.
template <class Legs>
Legs legsRow(const std::string& owner, int seed, int leg) {
  Legs s({.uid = owner,
          .rounds = seed,
          .legsWon = 1,
          .setsWon = 0,
          .matchesWon = 0,
          .breakOfThrow = 1,
          .holdOfThrow = 0,
          .first9dartsAvg = 45.0,
          .date = kDate,
          .set = 1,
          .leg = leg});
  addFigures(s, owner, seed);
  return s;
}

X01PlayerAggStatsModel playerAgg(const std::string& owner, const std::string& player, int seed) {
  X01PlayerAggStatsModel a({.uid = owner,
                            .name = "agg",
                            .playerUid = player,
                            .color = Color(0xFF00BFA5),
                            .rounds = seed,
                            .legsWon = 2,
                            .setsWon = 1,
                            .matchesWon = 1,
                            .breakOfThrow = 0,
                            .holdOfThrow = 1,
                            .first9dartsAvg = 55.5,
                            .date = kDate,
                            .gamePoints = 501,
                            .gameUid = "game"});
  // The user is linked by id alone, without building a UserModel here. The walk below does not
  // follow this link, so its target is not part of the compared text.
  a.user.setTargetId(1);
  addFigures(a, owner, seed);
  return a;
}

// The team's counterpart of playerAgg: it names a team instead of a player and has no user link to
// set. Its null average and 301 points differ from the player's 55.5 and 501.
X01TeamAggStatsModel teamAgg(const std::string& owner, const std::string& team, int seed) {
  X01TeamAggStatsModel a({.uid = owner,
                          .name = "agg",
                          .teamUid = team,
                          .rounds = seed,
                          .legsWon = 2,
                          .setsWon = 1,
                          .matchesWon = 1,
                          .breakOfThrow = 0,
                          .holdOfThrow = 1,
                          .first9dartsAvg = std::nullopt,
                          .date = kDate,
                          .gamePoints = 301,
                          .gameUid = "game"});
  // The colour is assigned after construction here, whereas playerAgg passes it to the
  // constructor.
  a.color = Color(0xFF00BFA5);
  addFigures(a, owner, seed);
  return a;
}

// Builds both the remaining score and the score log rows. With a label the row has text and 0
// darts on a double; without one the label is null and the count is 1, so both states of the label
// are stored.
template <class Entry>
Entry entry(const std::string& owner, int number, bool withLabel) {
  const auto label = withLabel ? std::optional<std::string>("T20 T20 T20") : std::nullopt;
  const auto history = std::vector<std::int64_t>{number, 0};
  // Only some of these row classes have a playerId. The test is made at compile time and the
  // branch not taken is discarded, so naming a missing field in it does no harm. Fields common to
  // both kinds must be changed in both branches.
  if constexpr (requires { &Entry::playerId; }) {
    return Entry({.uid = owner,
                  .number = number,
                  .label = label,
                  .history = history,
                  .dartsUsedOnDouble = withLabel ? 0 : 1,
                  .remainingScoreNum = 501 - number,
                  .dartsUsed = 3,
                  .playerId = "m1"});
  } else {
    // The remaining score is worked out from 501: number 100 leaves 401, 80 leaves 421 and 321
    // leaves 180.
    return Entry({.uid = owner,
                  .number = number,
                  .label = label,
                  .history = history,
                  .dartsUsedOnDouble = withLabel ? 0 : 1,
                  .remainingScoreNum = 501 - number,
                  .dartsUsed = 3});
  }
}

// Label, history and darts on a double are all null here, the opposite of a labelled entry, and
// 441 is 501 less 60. The same compile-time test as in entry picks the branch.
template <class Logs>
Logs legsLog(const std::string& owner) {
  if constexpr (requires { &Logs::playerId; }) {
    return Logs({.uid = owner,
                 .number = 60,
                 .label = std::nullopt,
                 .history = std::nullopt,
                 .dartsUsedOnDouble = std::nullopt,
                 .remainingScoreNum = 441,
                 .dartsUsed = 3,
                 .playerId = "m2",
                 .leg = 1,
                 .set = 1});
  } else {
    return Logs({.uid = owner,
                 .number = 60,
                 .label = std::nullopt,
                 .history = std::nullopt,
                 .dartsUsedOnDouble = std::nullopt,
                 .remainingScoreNum = 441,
                 .dartsUsed = 3,
                 .leg = 1,
                 .set = 1});
  }
}

// The five classes of one family are passed together because players, teams and bots each store
// their scores in classes of their own. Wins comes last here although it is set second, so mind
// the order when adding a call.
template <class Score, class Remaining, class Log, class Logs, class Wins>
Score gameScore(const std::string& owner) {
  Score score({.uid = uid(owner, "score")});
  score.remainingScore.setTarget(entry<Remaining>(uid(owner, "remaining"), 321, false));
  score.legsAndSetsWins.setTarget(Wins({.uid = uid(owner, "wins"),
                                        .sets = std::vector<std::int64_t>{1},
                                        .legs = std::vector<std::string>{"1-1", "1-3"}}));
  // Two entries make the list long enough for its order to matter when it is walked: 100 with a
  // label, then 80 without one.
  score.scoreLog.add(entry<Log>(uid(owner, "log1"), 100, true));
  score.scoreLog.add(entry<Log>(uid(owner, "log2"), 80, false));
  score.legsAndSetsLogs.add(legsLog<Logs>(uid(owner, "legs1")));
  return score;
}

// The name serves as uid, as shown name and as prefix for the uids of everything below the player,
// so two players must not share one. Only seed 1 starts first, and the seed is also the
// participant order.
X01PlayerModel player(const std::string& name, int seed) {
  X01PlayerModel p({.uid = name,
                    .name = name,
                    .color = Color(0xFF2196F3),
                    .teamOrder = std::vector<std::string>{},
                    .startedFirst = seed == 1,
                    .participantOrder = seed});
  p.gameScore.setTarget(
      gameScore<X01PlayerGameScoreModel, X01PlayerRemainingScoreModel, X01PlayerScoreLogScoreModel,
                X01PlayerLegsAndSetsLogsModel, X01PlayerLegsAndSetsWinsModel>(name));
  X01PlayerGameStatsModel stats({.uid = uid(name, "stats")});
  auto match = level<X01PlayerMatchStatsModel>(uid(name, "match"), seed);
  // Each child is finished before it is moved into its parent: the aggregate goes into the match
  // row, that into the stats and those into the player. The local variables must not be used after
  // their move.
  match.aggregatedStatistics.setTarget(playerAgg(uid(name, "agg"), name, seed));
  stats.matchStats.setTarget(std::move(match));
  stats.setsStats.add(setsRow<X01PlayerSetsStatsModel>(uid(name, "set1"), seed));
  // Two legs per player, against one for the team and one for the bot; the row count and line
  // count in the first test rest on this.
  stats.legsStats.add(legsRow<X01PlayerLegsStatsModel>(uid(name, "leg1"), seed, 1));
  stats.legsStats.add(legsRow<X01PlayerLegsStatsModel>(uid(name, "leg2"), seed, 2));
  p.gameStatistics.setTarget(std::move(stats));
  return p;
}

// Only builds the graph in memory; nothing is stored until a test puts the root. The seeds 1 to 6
// go to p1, p2, m1, m2, the team and the bot, so a subtree hung under the wrong participant
// changes the text.
X01GameModel buildGame() {
  X01GameModel game({.uid = "game",
                     .gameStatus = "finished",
                     .currentParticipantId = "p1",
                     .viewParticipantId = "",
                     .winnerParticipantId = "team",
                     .date = kDate});
  game.user.setTarget(UserModel({.uid = "user", .name = "default_user"}));
  game.settings.setTarget(X01GameSettingsModel({.uid = "settings",
                                                .sets = 1,
                                                .legs = 3,
                                                .currentSet = 1,
                                                .currentLeg = 2,
                                                .points = 501,
                                                .doubleIn = false,
                                                .doubleOut = true,
                                                .twoLegsDifference = false,
                                                .winType = "firstTo",
                                                .scoreInputType = "numbers"}));
  game.players.add(player("p1", 1));
  game.players.add(player("p2", 2));

  X01TeamModel team({.uid = "team",
                     .name = "The Team",
                     .color = Color(0xFFE91E63),
                     .currentPlayerId = "m1",
                     .startedFirst = false,
                     .participantOrder = 2});
  // The members hang under the team and not under the game, yet they are the same class as p1 and
  // p2 and land in the same box.
  team.players.add(player("m1", 3));
  team.players.add(player("m2", 4));
  team.gameScore.setTarget(
      gameScore<X01TeamGameScoreModel, X01TeamRemainingScoreModel, X01TeamScoreLogScoreModel,
                X01TeamLegsAndSetsLogsModel, X01TeamLegsAndSetsWinsModel>("team"));
  X01TeamGameStatsModel teamStats({.uid = "team/stats"});
  auto teamMatch = level<X01TeamMatchStatsModel>("team/match", 5);
  teamMatch.aggregatedStatistics.setTarget(teamAgg("team/agg", "team", 5));
  teamStats.matchStats.setTarget(std::move(teamMatch));
  teamStats.setsStats.add(setsRow<X01TeamSetsStatsModel>("team/set1", 5));
  teamStats.legsStats.add(legsRow<X01TeamLegsStatsModel>("team/leg1", 5, 1));
  team.gameStatistics.setTarget(std::move(teamStats));
  game.teams.add(std::move(team));

  X01BotPlayerModel bot({.uid = "bot",
                         .name = "Bot",
                         .teamOrder = std::vector<std::string>{},
                         .startedFirst = false,
                         .participantOrder = 3,
                         .level = 12});
  bot.gameScore.setTarget(
      gameScore<X01BotPlayerGameScoreModel, X01BotPlayerRemainingScoreModel, X01BotPlayerScoreLogScoreModel,
                X01BotPlayerLegsAndSetsLogsModel, X01BotPlayerLegsAndSetsWinsModel>("bot"));
  X01BotPlayerGameStatsModel botStats({.uid = "bot/stats"});
  // The bot's match row gets no aggregate, so its subtree is one figures block shorter than that
  // of a team.
  botStats.matchStats.setTarget(level<X01BotPlayerMatchStatsModel>("bot/match", 6));
  botStats.setsStats.add(setsRow<X01BotPlayerSetsStatsModel>("bot/set1", 6));
  botStats.legsStats.add(legsRow<X01BotPlayerLegsStatsModel>("bot/leg1", 6, 1));
  bot.gameStatistics.setTarget(std::move(botStats));
  game.bots.add(std::move(bot));
  return game;
}

// ---- walking: the same text for the graph that was put and for the graph that was read

// The rows with children; declared first so that the templates below find them.
void walk(std::string& out, X01PlayerAggStatsModel& e);
void walk(std::string& out, X01TeamAggStatsModel& e);
void walk(std::string& out, X01PlayerMatchStatsModel& e);
void walk(std::string& out, X01TeamMatchStatsModel& e);
void walk(std::string& out, X01BotPlayerMatchStatsModel& e);
void walk(std::string& out, X01PlayerSetsStatsModel& e);
void walk(std::string& out, X01PlayerLegsStatsModel& e);
void walk(std::string& out, X01TeamSetsStatsModel& e);
void walk(std::string& out, X01TeamLegsStatsModel& e);
void walk(std::string& out, X01BotPlayerSetsStatsModel& e);
void walk(std::string& out, X01BotPlayerLegsStatsModel& e);
void walk(std::string& out, X01PlayerGameScoreModel& e);
void walk(std::string& out, X01TeamGameScoreModel& e);
void walk(std::string& out, X01BotPlayerGameScoreModel& e);
void walk(std::string& out, X01PlayerGameStatsModel& e);
void walk(std::string& out, X01TeamGameStatsModel& e);
void walk(std::string& out, X01BotPlayerGameStatsModel& e);
void walk(std::string& out, X01PlayerModel& e);
void walk(std::string& out, X01BotPlayerModel& e);
void walk(std::string& out, X01TeamModel& e);

// The fallback for rows without children, such as settings, log entries and single figures. An
// overload for the exact type wins over it. A row with children but no overload would still
// compile and end up here, and its children would silently be left out of both texts.
template <class T>
void walk(std::string& out, T& e) {
  // One row is one line. The line count in the first test holds only while describe adds no line
  // break of its own.
  out += testing::describe(e) + "\n";
}

template <class U>
void walkOne(std::string& out, ToOneLink<U>& link) {
  if (U* target = link.target()) {
    walk(out, *target);
  } else {
    // The first test searches the whole text for this word to find empty links, so no row may
    // print it for another reason, such as a null field.
    out += "none\n";
  }
}

// The items are sorted by id, so the order in which a link yields them does not matter. Ids are
// assigned by the put, so a graph must be walked after it. The pointers refer into the list, which
// must stay unchanged meanwhile.
template <class U>
void walkMany(std::string& out, ToManyLink<U>& list) {
  std::vector<U*> items;
  for (auto& item : list) items.push_back(&item);
  std::sort(items.begin(), items.end(), [](U* a, U* b) { return a->id < b->id; });
  // The brackets mark where a list starts and ends, and the size is written too, so an item moved
  // to a neighbouring list changes the text. A list adds two lines to those of its items; an empty
  // one gives "[0" and "]".
  out += "[" + std::to_string(items.size()) + "\n";
  for (U* item : items) walk(out, *item);
  out += "]\n";
}

// Gives eight lines when each link is set: the row itself and seven children. A link added to
// addFigures needs a line here too, or it is stored without being compared.
template <class S>
void walkFigures(std::string& out, S& s) {
  out += testing::describe(s) + "\n";
  walkOne(out, s.roundScore);
  walkOne(out, s.oneDartScore);
  walkOne(out, s.dartsPerLeg);
  walkOne(out, s.checkout);
  walkOne(out, s.hitAttempts);
  walkOne(out, s.scoreIntervals);
  walkOne(out, s.checkoutIntervals);
}

// For the graph built above this gives 10 lines: the row, the remaining score, the wins, 4 for the
// list of two log entries and 3 for the list of one legs log.
template <class Score>
void walkScore(std::string& out, Score& s) {
  out += testing::describe(s) + "\n";
  walkOne(out, s.remainingScore);
  walkOne(out, s.legsAndSetsWins);
  walkMany(out, s.scoreLog);
  walkMany(out, s.legsAndSetsLogs);
}

void walk(std::string& out, X01PlayerAggStatsModel& s) { walkFigures(out, s); }
void walk(std::string& out, X01TeamAggStatsModel& s) { walkFigures(out, s); }
// The aggregate is a figures block of its own, so a match row of a player or a team takes 16 lines
// and that of a bot 8.
void walk(std::string& out, X01PlayerMatchStatsModel& s) {
  walkFigures(out, s);
  walkOne(out, s.aggregatedStatistics);
}
void walk(std::string& out, X01TeamMatchStatsModel& s) {
  walkFigures(out, s);
  walkOne(out, s.aggregatedStatistics);
}
void walk(std::string& out, X01BotPlayerMatchStatsModel& s) { walkFigures(out, s); }
void walk(std::string& out, X01PlayerSetsStatsModel& s) { walkFigures(out, s); }
void walk(std::string& out, X01PlayerLegsStatsModel& s) { walkFigures(out, s); }
void walk(std::string& out, X01TeamSetsStatsModel& s) { walkFigures(out, s); }
void walk(std::string& out, X01TeamLegsStatsModel& s) { walkFigures(out, s); }
void walk(std::string& out, X01BotPlayerSetsStatsModel& s) { walkFigures(out, s); }
void walk(std::string& out, X01BotPlayerLegsStatsModel& s) { walkFigures(out, s); }
void walk(std::string& out, X01PlayerGameScoreModel& s) { walkScore(out, s); }
void walk(std::string& out, X01TeamGameScoreModel& s) { walkScore(out, s); }
void walk(std::string& out, X01BotPlayerGameScoreModel& s) { walkScore(out, s); }

// A player's stats take 45 lines: 1 for the row, 16 for the match, 10 for the list with one set
// and 18 for the list with two legs. A team with one leg takes 37, a bot without an aggregate 29.
template <class Stats>
void walkStats(std::string& out, Stats& s) {
  out += testing::describe(s) + "\n";
  walkOne(out, s.matchStats);
  walkMany(out, s.setsStats);
  walkMany(out, s.legsStats);
}
void walk(std::string& out, X01PlayerGameStatsModel& s) { walkStats(out, s); }
void walk(std::string& out, X01TeamGameStatsModel& s) { walkStats(out, s); }
void walk(std::string& out, X01BotPlayerGameStatsModel& s) { walkStats(out, s); }

// Adds the participant's own line and the 10 of its score to the stats, which makes 56 lines for a
// player and 40 for a bot.
template <class Participant>
void walkParticipant(std::string& out, Participant& p) {
  out += testing::describe(p) + "\n";
  walkOne(out, p.gameScore);
  walkOne(out, p.gameStatistics);
}
void walk(std::string& out, X01PlayerModel& p) { walkParticipant(out, p); }
void walk(std::string& out, X01BotPlayerModel& p) { walkParticipant(out, p); }
// The members are walked as full players: 48 lines for the team itself and 114 for the list of two
// members make 162.
void walk(std::string& out, X01TeamModel& t) {
  walkParticipant(out, t);
  walkMany(out, t.players);
}

std::string walkGame(X01GameModel& game) {
  std::string out = testing::describe(game) + "\n";
  walkOne(out, game.user);
  walkOne(out, game.settings);
  walkMany(out, game.players);
  walkMany(out, game.teams);
  walkMany(out, game.bots);
  return out;
}

TEST(X01GameGraph, IsPutFromItsRootInOneTransactionAndReadBackEqual) {
  auto store =
      objectstore::Store::open(buildStoreModel(), {.directory = testing::makeTempDir("graph") / "obx_db"});
  X01GameModel game = buildGame();
  store->runInTransaction(objectstore::TxMode::write, [&] { store->box<X01GameModel>().put(game); });
  ASSERT_NE(game.id, 0);
  // Taken after the put, because walkMany sorts by the ids that the put has written into the
  // graph.
  const std::string put = walkGame(game);

  std::string read;
  // The stored graph is turned into text while the transaction is still open, and only the string
  // leaves it. A failed ASSERT returns from the lambda alone; the text then stays empty and the
  // comparison below fails as well.
  store->runInTransaction(objectstore::TxMode::read, [&] {
    auto stored = store->box<X01GameModel>().get(game.id);
    ASSERT_TRUE(stored);
    read = walkGame(*stored);
  });
  EXPECT_EQ(read, put);
  // Equal texts would also result if the walk missed the same branch in both graphs. These names
  // come from deep rows of the player, team and bot subtrees and show that the walk got there.
  for (const char* row : {"X01PlayerAggStatsCheckoutIntervalsModel", "X01TeamLegsAndSetsLogsModel",
                          "X01BotPlayerLegsStatsHitAttemptsModel", "X01TeamScoreLogScoreModel"}) {
    EXPECT_NE(read.find(row), std::string::npos) << row << " was reached";
  }
  // The sum is 3 lines for the game, user and settings, 114 for the list of two players, 164 for
  // the list with the team and 42 for the list with the bot. A change to the graph or to a row's
  // links changes this number.
  EXPECT_EQ(std::count(read.begin(), read.end(), '\n'), 323);
  EXPECT_EQ(store->box<X01PlayerModel>().count(), 4u) << "two players and two team members";
  // Four players with two legs each, and every leg has one such row.
  EXPECT_EQ(store->box<X01PlayerLegsStatsCheckoutIntervalsModel>().count(), 8u);
  EXPECT_EQ(put.find("none"), std::string::npos) << "every link of the graph has its target";
}

// A stored child is only linked when its parent is put again; a repository that changed it puts it itself.
TEST(X01GameGraph, PuttingTheRootAgainDoesNotRewriteStoredChildren) {
  auto store =
      objectstore::Store::open(buildStoreModel(), {.directory = testing::makeTempDir("reput") / "obx_db"});
  X01GameModel game = buildGame();
  store->runInTransaction(objectstore::TxMode::write, [&] { store->box<X01GameModel>().put(game); });
  // Changes only the object in memory; the settings row is deliberately not put through its own
  // box.
  game.settings.target()->points = 301;
  game.gameStatus = "onGoing";
  // The game kept the id of the first put, so this updates its row. The settings have an id too
  // and are therefore only linked, not written.
  store->runInTransaction(objectstore::TxMode::write, [&] { store->box<X01GameModel>().put(game); });
  store->runInTransaction(objectstore::TxMode::read, [&] {
    auto stored = store->box<X01GameModel>().get(game.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->gameStatus, "onGoing");
    // Still the first value, although the object in memory says 301, while the game's own field
    // above did change.
    EXPECT_EQ(stored->settings.target()->points, 501);
  });
  // The second put has not inserted another settings row beside the first.
  EXPECT_EQ(store->box<X01GameSettingsModel>().count(), 1u);
}

}  // namespace
}  // namespace qv
