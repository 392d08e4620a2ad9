#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "domain/x01_game_statistics.h"
#include "domain/x01_participant.h"
#include "domain/x01_statistics.h"

namespace qv {

// What the figures read of one visit.
struct X01VisitFacts {
  std::int64_t number = 0;
  std::int64_t dartsUsed = 3;
  std::int64_t dartsUsedOnDouble = 0;
};

// The visits of the leg in play (`scoreLog`) of a player's or a team's game score, oldest first.
std::vector<X01VisitFacts> legVisitsOf(const X01GameScore& score);
std::vector<X01VisitFacts> legVisitsOf(const X01TeamGameScore& score);
std::vector<X01VisitFacts> legVisitsOf(const AnyX01GameScore& score);

// Per-figure operations of one leg. The first five read only the visits; the others also the previous
// value of the record, whether the leg was won and whether this is the undo of a won leg.
std::int64_t roundsOfLeg(std::span<const X01VisitFacts> visits);
MinAvgMax roundScoreOfLeg(std::span<const X01VisitFacts> visits);
std::optional<double> first9DartsAverage(std::span<const X01VisitFacts> visits);
MinAvgMax oneDartScoreOfLeg(std::span<const X01VisitFacts> visits);
ScoreIntervals scoreIntervalsOfLeg(std::span<const X01VisitFacts> visits);
HitAttempts hitAttemptsOfLeg(std::span<const X01VisitFacts> visits, const HitAttempts& previous, bool won,
                             bool undo);
MinAvgMax dartsPerLegOfLeg(std::span<const X01VisitFacts> visits, const MinAvgMax& previous, bool won,
                           bool undo);
MinAvgMax checkoutOfLeg(std::span<const X01VisitFacts> visits, const MinAvgMax& previous, bool won,
                        bool undo);
CheckoutIntervals checkoutIntervalsOfLeg(std::span<const X01VisitFacts> visits,
                                         const CheckoutIntervals& previous, bool won, bool undo);

// The figures of one leg applied to an existing leg record; its result counters, id, uid and date stay.
X01Statistics computeX01LegStatistics(std::span<const X01VisitFacts> visits, bool won, bool undo,
                                      const X01Statistics& record);

// The outcome of one visit (or of an undo) as the result counters read it.
struct X01LegOutcome {
  bool legWon = false;
  bool setWon = false;
  bool matchWon = false;
  bool startedFirst = false;
  bool undo = false;
};

// The leg's figures and its result counters (legs, sets and matches won, break and hold of throw).
X01Statistics applyX01LegResult(std::span<const X01VisitFacts> visits, const X01LegOutcome& outcome,
                                const X01Statistics& record);

// Sets from legs and the match from sets: counters summed, averages as the unweighted mean of the
// records that have one, rounded to one decimal at every merge. A new record (new uid, now).
X01Statistics foldX01Statistics(std::span<const X01Statistics> records);

// A participant's statistics after a visit or an undo in leg `leg` of set `set`.
X01GameStatistics updateX01GameStatistics(std::int64_t leg, std::int64_t set,
                                          std::span<const X01VisitFacts> visits,
                                          const X01GameStatistics& statistics, const X01LegOutcome& outcome);

// A team member's figures recomputed from its own visits; its result counters stay.
X01Player updateX01TeamMemberStatistics(std::int64_t leg, std::int64_t set, bool legWon, bool setWon,
                                        const X01Player& member, bool undo = false);

// A team member with the team's result counters applied (the team's startedFirst stands for its own).
X01Player applyX01TeamResultToMember(std::int64_t leg, std::int64_t set, bool legWon, bool matchWon,
                                     bool setWon, const X01Player& member, const X01Team& team,
                                     bool undo = false);

// The thrower after a visit: a player or bot recomputed from its game score; a team from the team's
// game score, every member credited with the team's result and the member who threw recomputed.
IX01Participant updateThrowerX01Statistics(const IX01Participant& thrower, std::int64_t leg, std::int64_t set,
                                           bool legWon, bool setWon, bool matchWon);

// Every participant recomputed for the leg and set an undo now stands in; `undo` when it went back into
// an earlier leg or set.
OrderedMap<std::string, IX01Participant> recomputeX01Statistics(
    std::int64_t leg, std::int64_t set, const OrderedMap<std::string, IX01Participant>& participants,
    bool undo);

}  // namespace qv
