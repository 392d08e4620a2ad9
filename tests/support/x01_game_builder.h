/*
 * Builds whole X01Game values from a small shape, without running any game rules. makeX01Game
 * walks the shape's kinds and uses each position as a seed; the detail helpers derive scores,
 * visits and statistics from it by plain arithmetic, so a shape gives the same figures on each
 * run. The visits and the statistics are made separately: of the figures in a record, only the
 * rounds are matched to the visits.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/value/uid.h"
#include "domain/x01_game.h"

// Builds realistic X01 games for store tests and benchmarks: every value carries a uid, dates are
// local with millisecond precision (what the store keeps), statistics have non-default figures.
namespace qv::testing {

enum class X01Kind { player, team, bot };

// With setsPlayed at 0 the match has just begun: no visits and no wins, the full points left, set
// 1 and leg 1 current, and statistics holding a single set and leg with zero rounds.
struct X01GameShape {
  // One participant per entry, in this order. An empty list gives a game with an empty current id
  // and no winner.
  std::vector<X01Kind> kinds = {X01Kind::player, X01Kind::player};
  GameStatus status = GameStatus::finished;
  int setsPlayed = 1;
  int legsPerSet = 3;
  // Visits are subtracted without a check against zero, so points must be large enough for this
  // many visits of 20 to 119 each.
  int visitsPerLeg = 6;
  std::int64_t points = 501;
  std::int64_t dateMs = 1'700'000'000'000;
  std::string namePrefix = "P";
};

namespace detail {

inline DateTime at(std::int64_t ms) { return DateTime::fromMillisecondsSinceEpoch(ms, false); }

// Small remainders of the seed make neighbouring records differ: seed 3 gives 0 legs won, 1 set
// won and 3 breaks. The rounds set here are replaced by gameStats.
inline X01Statistics stats(int seed, std::int64_t ms, bool withFirst9) {
  const double s = seed;
  std::optional<double> first9;
  if (withFirst9) first9 = 40.5 + s;
  return X01Statistics(
      {.rounds = 3 + seed,
       .legsWon = seed % 3,
       .setsWon = seed % 2,
       .matchesWon = seed % 2,
       .breakOfThrow = seed % 4,
       .holdOfThrow = seed % 5,
       .date = at(ms),
       .roundScore = MinAvgMax({.min = 10.0 + s, .avg = 45.5, .max = 140.0}),
       .first9dartsAvg = first9,
       .oneDartScore = MinAvgMax({.min = 1.0, .avg = 15.2 + s, .max = std::nullopt}),
       .dartsPerLeg = MinAvgMax(),
       .checkout = MinAvgMax({.min = 2.0, .avg = 40.0, .max = 100.0 + s}),
       .hitAttempts = HitAttempts({.hit = seed % 3, .attempts = 4 + seed}),
       .scoreIntervals = ScoreIntervals({.s0 = 1,
                                         .s1_29 = seed,
                                         .s30_59 = 2,
                                         .s60_99 = 3,
                                         .s100_139 = 1,
                                         .s140_179 = 0,
                                         .s180 = seed % 2}),
       .checkoutIntervals = CheckoutIntervals(
           {.c39 = 1, .c40_69 = seed % 2, .c70_99 = 0, .c100_129 = 0, .c130_169 = 0, .c170 = 0})});
}

template <class Visit>
Visit visit(int i, std::int64_t remaining, const std::string& playerId) {
  // Steps of 37 modulo 100 spread the numbers over 20 to 119 and repeat only after 100 visits: i =
  // 3 gives 20 + 111 % 100 = 31.
  const std::int64_t number = 20 + (i * 37) % 100;
  std::optional<std::string> label;
  if (i % 3 == 0) label = "T20";
  std::optional<std::int64_t> atDouble;
  // Even visits carry 0, 1 or 2 darts at a double and odd ones carry no value: i = 2 gives 2, i =
  // 3 gives none. The label follows i as well and does not describe the number.
  if (i % 2 == 0) atDouble = i % 3;
  // The choice is made at compile time; playerId goes only into a team's visit.
  if constexpr (std::is_same_v<Visit, X01TeamScore>) {
    return X01TeamScore({.number = number,
                         .dartsUsed = 3,
                         .remainingScoreNum = remaining - number,
                         .label = label,
                         .dartsUsedOnDouble = atDouble,
                         .history = std::vector<std::int64_t>{number},
                         .playerId = playerId});
  } else {
    return X01Score({.number = number,
                     .dartsUsed = 3,
                     .remainingScoreNum = remaining - number,
                     .label = label,
                     .dartsUsedOnDouble = atDouble,
                     .history = std::vector<std::int64_t>{number}});
  }
}

// The score and statistics of one participant; members are the uids of a team's members.
template <class Score, class Visit>
Score score(const X01GameShape& shape, int seed, const std::vector<std::string>& members) {
  // Sets and legs are keyed by their number as text, counted from "1".
  OrderedMap<std::string, OrderedMap<std::string, std::vector<Visit>>> logs;
  std::vector<Visit> lastLeg;
  OrderedMap<std::string, std::vector<std::int64_t>> legsWon;
  std::vector<std::int64_t> setsWon;
  // Runs on across legs and sets, so each leg gets other numbers and a team's members keep taking
  // turns. With two members and five visits per leg, the second leg starts at n = 5, with the
  // second member.
  int n = 0;
  for (int set = 1; set <= shape.setsPlayed; ++set) {
    OrderedMap<std::string, std::vector<Visit>> legs;
    std::vector<std::int64_t> won;
    for (int leg = 1; leg <= shape.legsPerSet; ++leg) {
      std::vector<Visit> visits;
      std::int64_t remaining = shape.points;
      for (int v = 0; v < shape.visitsPerLeg; ++v, ++n) {
        const std::string thrower =
            members.empty() ? "" : members[static_cast<std::size_t>(n) % members.size()];
        auto one = visit<Visit>(n + seed, remaining, thrower);
        remaining = one->remainingScoreNum;
        visits.push_back(one);
      }
      // Parity shares out the legs between two participants: of three legs, seed 0 wins leg 2 and
      // seed 1 wins legs 1 and 3. Sets go the same way, so with one set played seed 1 has it.
      if ((leg + seed) % 2 == 0) won.push_back(leg);
      legs.set(std::to_string(leg), visits);
      lastLeg = visits;
    }
    // A set without a won leg gets no entry, as for seed 0 with one leg per set.
    if (!won.empty()) legsWon.set(std::to_string(set), won);
    if ((set + seed) % 2 == 0) setsWon.push_back(set);
    logs.set(std::to_string(set), legs);
  }
  // The score left is that of the last leg alone. With the default shape, seed 0 throws 64, 101,
  // 38, 75, 112 and 49 there, which leaves 501 - 439 = 62.
  const std::int64_t left = lastLeg.empty() ? shape.points : lastLeg.back()->remainingScoreNum;
  return Score({.scoreLog = lastLeg,
                .legsAndSetsLogs = logs,
                .remainingScore = X01Score({.number = left}),
                .legsAndSetsWins = LegsAndSetsWins({.sets = setsWon, .legs = legsWon})});
}

// The rounds of every record are the visits its legs hold, as a match counts them.
inline X01GameStatistics gameStats(const X01GameShape& shape, int seed, bool wonMatch = false) {
  OrderedMap<std::string, X01Statistics> sets;
  OrderedMap<std::string, OrderedMap<std::string, X01Statistics>> legs;
  // Even an unplayed match gets a record for set 1 and its leg 1, with zero rounds.
  const int setCount = std::max(shape.setsPlayed, 1);
  const int legCount = shape.setsPlayed == 0 ? 1 : shape.legsPerSet;
  const std::int64_t legRounds = shape.setsPlayed == 0 ? 0 : shape.visitsPerLeg;
  for (int set = 1; set <= setCount; ++set) {
    sets.set(std::to_string(set),
             stats(seed + set, shape.dateMs, false).copyWith({.rounds = legRounds * legCount}));
    OrderedMap<std::string, X01Statistics> inner;
    for (int leg = 1; leg <= legCount; ++leg)
      inner.set(std::to_string(leg), stats(seed + leg, shape.dateMs, false).copyWith({.rounds = legRounds}));
    legs.set(std::to_string(set), inner);
  }
  // Rounds add up from leg to match: by default 6 for each leg, 18 for the set and 18 for the
  // match; two sets would make it 36. Only this record carries a first-nine average.
  X01Statistics match = stats(seed, shape.dateMs, true).copyWith({.rounds = legRounds * legCount * setCount});
  // stats sets matchesWon to seed % 2, which is 0 for a third participant (seed 2), so a winner's
  // 1 has to be set here.
  if (wonMatch) match = match.copyWith({.matchesWon = 1});
  return X01GameStatistics({.matchStats = match, .setsStats = sets, .legsStats = legs});
}

inline X01Player player(const X01GameShape& shape, const std::string& name, int seed, bool wonMatch = false) {
  // Only seed 0 has started first. The colour index wraps round, so more participants than colours
  // is fine.
  return X01Player({.startedFirst = seed == 0,
                    .name = name,
                    .color = kParticipantColors[static_cast<std::size_t>(seed) % kParticipantColors.size()],
                    .gameScore = score<X01GameScore, X01Score>(shape, seed, {}),
                    .gameStatistics = gameStats(shape, seed, wonMatch)});
}

}  // namespace detail

// A finished match's winner, the last participant, has won it.
inline X01Game makeX01Game(const X01GameShape& shape) {
  using namespace detail;
  OrderedMap<std::string, IX01Participant> participants;
  int seed = 0;
  for (X01Kind kind : shape.kinds) {
    const std::string name = shape.namePrefix + std::to_string(seed);
    // This must pick the same participant as the winner taken from the back of the map below, or
    // the statistics and the winner would disagree. With two kinds it is seed 1.
    const bool wins =
        shape.status == GameStatus::finished && static_cast<std::size_t>(seed) + 1 == shape.kinds.size();
    if (kind == X01Kind::player) {
      auto p = player(shape, name, seed, wins);
      participants.set(p->uid, p);
    } else if (kind == X01Kind::bot) {
      auto b = X01Bot({.level = 7 + seed,
                       .startedFirst = false,
                       .name = name + " bot",
                       .color = kParticipantColors[3],
                       .gameScore = score<X01GameScore, X01Score>(shape, seed, {}),
                       .gameStatistics = gameStats(shape, seed, wins)});
      participants.set(b->uid, b);
    } else {
      // Members are seeded from 10 upwards, so their figures differ from their team's own; neither
      // has started first.
      std::vector<X01Player> members = {player(shape, name + " a", seed + 10),
                                        player(shape, name + " b", seed + 11)};
      // The team's score is built with the members' uids, so each of its visits names its thrower,
      // while the members hold scores of their own as single players do.
      auto t = X01Team({.name = name + " team",
                        .currentPlayerId = members[1]->uid,
                        .startedFirst = false,
                        .color = kParticipantColors[5],
                        .gameScore = score<X01TeamGameScore, X01TeamScore>(
                            shape, seed, {members[0]->uid, members[1]->uid}),
                        .gameStatistics = gameStats(shape, seed, wins),
                        .players = members});
      participants.set(t->uid, t);
    }
    ++seed;
  }
  std::optional<IX01Participant> winner;
  if (shape.status == GameStatus::finished && !participants.empty()) winner = participants.back().second;
  const std::string current = participants.empty() ? "" : participants.front().first;
  // Only the points, current set and current leg follow the shape. The sets and legs settings are
  // fixed, so legsPerSet changes the logs but not the rules stored with the game.
  return X01Game({.currentParticipantId = current,
                  .viewParticipantId = current,
                  .status = shape.status,
                  .participants = participants,
                  .winner = winner,
                  .settings = X01GameSettings({.sets = 5,
                                               .legs = 3,
                                               .currentSet = std::max(shape.setsPlayed, 1),
                                               .currentLeg = shape.setsPlayed == 0 ? 1 : 2,
                                               .winType = WinType::bestOf,
                                               .doubleIn = true,
                                               .points = shape.points}),
                  .date = detail::at(shape.dateMs)});
}

}  // namespace qv::testing
