/*
 * Turns a small shape into a whole match by arithmetic on seeds, with no randomness in the scores.
 * makeCricketGame numbers the participants from 0 and passes that number on as the seed, from
 * which score builds the dart logs and gameStats the records for match, sets and legs. The two are
 * made independently: the statistics are not counted from the darts, so a test should compare them
 * with what was saved, not add them up.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/cricket_game.h"
#include "domain/value/uid.h"

// Builds realistic Cricket games for store tests and benchmarks: every value carries a uid, dates
// are local with millisecond precision (what the store keeps), rounds have empty dart slots,
// statistics have non-default figures and misses under number 0.
namespace qv::testing {

enum class CricketKind { player, team, bot };

// setsPlayed counts the sets already filed, so 0 gives a match with empty logs. The order of kinds
// matters: the first entry is the current participant and the last one wins a finished match.
// Names are the prefix plus the position, such as P0.
struct CricketGameShape {
  std::vector<CricketKind> kinds = {CricketKind::player, CricketKind::player};
  GameStatus status = GameStatus::finished;
  int setsPlayed = 1;
  int legsPerSet = 3;
  int roundsPerLeg = 6;
  std::int64_t dateMs = 1'700'000'000'000;
  std::string namePrefix = "P";
};

namespace cricketdetail {

inline DateTime at(std::int64_t ms) { return DateTime::fromMillisecondsSinceEpoch(ms, false); }

// The remainders only vary the figures and need not agree with each other: seed 21 gives a total
// of 21 with 1 single, 1 double and no trebles.
inline CricketTargetNumber counters(int seed) {
  return CricketTargetNumber({.score = 20 * seed,
                              .darts = 3 + seed,
                              .total = seed,
                              .totalToScore = seed % 3,
                              .singles = seed % 4,
                              .doubles = seed % 2,
                              .trebles = seed % 3});
}

inline CricketStatistics stats(int seed, std::int64_t ms) {
  OrderedMap<std::int64_t, CricketTargetNumber> perNumber;
  perNumber.set(0, counters(seed + 1));
  // Each number shifts the seed by its own value, so records differ within one map: seed 1 gives
  // counters(21) for 20, counters(20) for 19 and counters(26) for 25.
  for (std::int64_t n : {20, 19, 25}) perNumber.set(n, counters(seed + static_cast<int>(n)));
  return CricketStatistics({.rounds = 3 + seed,
                            .legsWon = seed % 3,
                            .setsWon = seed % 2,
                            .matchesWon = seed % 2,
                            .singlesDoublesTreblesTotal = counters(seed + 40),
                            .singlesDoublesTrebles = perNumber,
                            .date = at(ms)});
}

// One round: two darts and an empty third slot every other round.
inline std::vector<std::optional<CricketScore>> round(int i, const std::string& playerId) {
  std::vector<std::optional<CricketScore>> darts;
  for (int d = 0; d < 3; ++d) {
    if (d == 2 && i % 2 == 1) {
      // The empty slot is stored, not skipped, so a round takes three entries in the flat leg log
      // whatever was thrown.
      darts.push_back(std::nullopt);
      continue;
    }
    // Numbers cycle through 15 to 20, except that the middle dart of every third round is a miss.
    // Round 3 gives 18, a miss and an empty slot; round 4 gives 19, 20 and 15.
    const std::int64_t number = d == 1 && i % 3 == 0 ? 0 : 15 + (i + d) % 6;
    // Hits are all trebles, so value is three times the number. The score is present only in every
    // fourth round, which puts both set and absent scores in the log; a miss in round 0 has a
    // score of 0, not an absent one.
    const CricketScore dart({.number = number,
                             .label = number == 0 ? "Miss" : "T" + std::to_string(number),
                             .value = number * 3,
                             .score = i % 4 == 0 ? std::optional<std::int64_t>(number) : std::nullopt,
                             .index = d});
    // An empty id means a single thrower; for a team each dart also records the member who threw
    // it.
    if (playerId.empty()) {
      darts.push_back(dart);
    } else {
      darts.push_back(CricketTeamScore(dart, playerId));
    }
  }
  return darts;
}

inline CricketGameScore score(const CricketGameShape& shape, int seed,
                              const std::vector<std::string>& members) {
  using Darts = std::vector<std::optional<CricketScore>>;
  // Set and leg numbers are text keys here and in the won legs, but integer keys in the
  // statistics.
  OrderedMap<std::string, OrderedMap<std::string, Darts>> logs;
  Darts lastLeg;
  OrderedMap<std::string, std::vector<std::int64_t>> legsWon;
  std::vector<std::int64_t> setsWon;
  // Runs on across legs and sets without a reset, so the dart pattern and the turn of the team
  // members continue from one leg to the next.
  int n = 0;
  for (int set = 1; set <= shape.setsPlayed; ++set) {
    OrderedMap<std::string, Darts> legs;
    std::vector<std::int64_t> won;
    for (int leg = 1; leg <= shape.legsPerSet; ++leg) {
      Darts darts;
      for (int r = 0; r < shape.roundsPerLeg; ++r, ++n) {
        const std::string thrower =
            members.empty() ? "" : members[static_cast<std::size_t>(n) % members.size()];
        for (auto& dart : round(n + seed, thrower)) darts.push_back(std::move(dart));
      }
      // Neighbouring seeds never win the same leg: of three legs, seed 0 wins leg 2 and seed 1
      // wins legs 1 and 3. Sets are shared out by the same rule.
      if ((leg + seed) % 2 == 0) won.push_back(leg);
      legs.set(std::to_string(leg), darts);
      lastLeg = darts;
    }
    // A set without a won leg gets no entry at all, not an empty list.
    if (!won.empty()) legsWon.set(std::to_string(set), won);
    if ((set + seed) % 2 == 0) setsWon.push_back(set);
    logs.set(std::to_string(set), legs);
  }
  // A won match files its last leg: nothing is left in play.
  return CricketGameScore({.scoreLog = shape.status == GameStatus::finished ? Darts{} : lastLeg,
                           .totalScore = 40 + seed,
                           .legsAndSetsLogs = logs,
                           .legsAndSetsWins = LegsAndSetsWins({.sets = setsWon, .legs = legsWon})});
}

// A leg's record never counts more rounds than its leg holds, as a match counts them.
inline CricketGameStatistics gameStats(const CricketGameShape& shape, int seed, bool wonMatch = false) {
  OrderedMap<std::int64_t, CricketStatistics> sets;
  OrderedMap<std::int64_t, OrderedMap<std::int64_t, CricketStatistics>> legs;
  // With no set filed there is still a record for set 1, leg 1, because that leg is in play; its
  // rounds are capped at 0 below.
  const int setCount = std::max(shape.setsPlayed, 1);
  const int legCount = shape.setsPlayed == 0 ? 1 : shape.legsPerSet;
  for (int set = 1; set <= setCount; ++set) {
    sets.set(set, stats(seed + set, shape.dateMs));
    OrderedMap<std::int64_t, CricketStatistics> inner;
    for (int leg = 1; leg <= legCount; ++leg) {
      const CricketStatistics record = stats(seed + leg, shape.dateMs);
      const std::int64_t rounds = shape.setsPlayed == 0 ? 0 : shape.roundsPerLeg;
      // Only the rounds of a leg are capped, on a copy: seed 5 in leg 3 would give 11 rounds and
      // is cut to 6 by the default shape. Set and match records keep their own figure.
      inner.set(leg, record.copyWith({.rounds = std::min(record->rounds, rounds)}));
    }
    legs.set(set, inner);
  }
  // A match in play is at the first leg of the next set, its log that of the last leg filed.
  if (shape.status != GameStatus::finished && shape.setsPlayed > 0) {
    // Skipped when no set is filed, since the loop above has then already made the record of the
    // first leg.
    const int set = shape.setsPlayed + 1;
    sets.set(set, stats(seed + set, shape.dateMs));
    const CricketStatistics record = stats(seed + 1, shape.dateMs);
    OrderedMap<std::int64_t, CricketStatistics> inPlay;
    inPlay.set(1, record.copyWith({.rounds = std::min<std::int64_t>(record->rounds, shape.roundsPerLeg)}));
    legs.set(set, inPlay);
  }
  CricketStatistics match = stats(seed, shape.dateMs);
  // The seed alone would give a winner at an even position no won match, as 2 % 2 is 0, so the
  // figure is forced to 1.
  if (wonMatch) match = match.copyWith({.matchesWon = 1});
  return CricketGameStatistics({.matchStats = match, .setsStats = sets, .legsStats = legs});
}

// Also builds the members of a team, whose seeds of 10 and up keep them from being marked as
// starting first; the color index wraps round for such seeds.
inline CricketPlayer player(const CricketGameShape& shape, const std::string& name, int seed,
                            bool wonMatch = false) {
  return CricketPlayer(
      {.startedFirst = seed == 0,
       .name = name,
       .color = kParticipantColors[static_cast<std::size_t>(seed) % kParticipantColors.size()],
       .gameScore = score(shape, seed, {}),
       .gameStatistics = gameStats(shape, seed, wonMatch)});
}

}  // namespace cricketdetail

// Targets 10 to 14 are out of play and 20 is closed, so settings survive a round trip only whole.
// Every participant has filed the same legs; a match in play is at the first leg of the next set, and
// a finished one's winner, the last participant, has won it.
inline CricketGame makeCricketGame(const CricketGameShape& shape) {
  using namespace cricketdetail;
  // Insertion order carries meaning: the front entry becomes the current participant and the back
  // one the winner.
  OrderedMap<std::string, ICricketParticipant> participants;
  int seed = 0;
  for (CricketKind kind : shape.kinds) {
    const std::string name = shape.namePrefix + std::to_string(seed);
    // Must pick the same participant as the winner taken from the back of the map below, or the
    // won match would be counted for someone else.
    const bool wins =
        shape.status == GameStatus::finished && static_cast<std::size_t>(seed) + 1 == shape.kinds.size();
    if (kind == CricketKind::player) {
      auto p = player(shape, name, seed, wins);
      participants.set(p->uid, p);
    } else if (kind == CricketKind::bot) {
      auto b = CricketBot({.level = 5 + seed,
                           .startedFirst = false,
                           .name = name + " bot",
                           .color = kParticipantColors[3],
                           .gameScore = score(shape, seed, {}),
                           .gameStatistics = gameStats(shape, seed, wins)});
      participants.set(b->uid, b);
    } else {
      // The members come before the team because its current player and the throwers in its log
      // refer to their uids. Each member also has a log and statistics of its own, from a
      // different seed than the team's.
      std::vector<CricketPlayer> members = {player(shape, name + " a", seed + 10),
                                            player(shape, name + " b", seed + 11)};
      auto t = CricketTeam({.name = name + " team",
                            .currentPlayerId = members[1]->uid,
                            .startedFirst = false,
                            .color = kParticipantColors[5],
                            .gameScore = score(shape, seed, {members[0]->uid, members[1]->uid}),
                            .gameStatistics = gameStats(shape, seed, wins),
                            .players = members});
      participants.set(t->uid, t);
    }
    ++seed;
  }
  OrderedMap<std::string, CricketTargetNumberStatus> targets;
  for (int n : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25}) {
    targets.set(std::to_string(n), CricketTargetNumberStatus({.enabled = n >= 15, .closed = n == 20}));
  }
  // Stays empty for an unfinished match and for a shape without participants, where there is no
  // back entry to read.
  std::optional<ICricketParticipant> winner;
  if (shape.status == GameStatus::finished && !participants.empty()) winner = participants.back().second;
  const std::string current = participants.empty() ? "" : participants.front().first;
  const bool finished = shape.status == GameStatus::finished;
  // A finished match stays on its last filed set, while one in play moves on: with one set filed,
  // currentSet is 1 or 2. The 3 sets and 3 legs of the settings are fixed and do not follow the
  // shape.
  return CricketGame({.currentParticipantId = current,
                      .viewParticipantId = current,
                      .status = shape.status,
                      .participants = participants,
                      .winner = winner,
                      .settings = CricketGameSettings({.sets = 3,
                                                       .legs = 3,
                                                       .currentSet = shape.setsPlayed + (finished ? 0 : 1),
                                                       .currentLeg = finished ? 2 : 1,
                                                       .winType = WinType::bestOf,
                                                       .doubleIn = true,
                                                       .targetNumbers = targets}),
                      .date = cricketdetail::at(shape.dateMs)});
}

}  // namespace qv::testing
