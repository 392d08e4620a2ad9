/*
 * Computes X01 statistics from the visits of a leg and carries them up through set and match. The
 * visit log is reduced to plain facts, a leg record is computed from them and from the leg's
 * previous record, the set record is folded from its legs, and the match record from its sets. Win
 * counters are a separate step from the visit figures, because in a team every member shares the
 * result but only the current player's own visits are recomputed. Records are not changed in
 * place: each step returns a new value that the next one must use.
 */
#include "statistics/x01_statistics_figures.h"

#include <algorithm>
#include <array>
#include <variant>

#include "statistics/min_avg_max_sum.h"
#include "statistics/stat_number_format.h"

namespace qv {
namespace {

// Keeps the visits in log order, which matters later: the first-nine average reads from the front
// and the checkout from the back. A visit without a count of darts on a double counts as 0.
template <class Visit>
std::vector<X01VisitFacts> factsOf(const std::vector<Visit>& log) {
  std::vector<X01VisitFacts> facts;
  facts.reserve(log.size());
  for (const auto& visit : log) {
    facts.push_back({visit->number, visit->dartsUsed, visit->dartsUsedOnDouble.value_or(0)});
  }
  return facts;
}

// Drops the three figures but keeps the id, so the emptied triple still has the identity of the
// one it replaces.
MinAvgMax emptyLike(const MinAvgMax& previous) { return MinAvgMax(MinAvgMax::Args{.id = previous->id}); }

// One leg yields a single value, so it stands for min, avg and max alike: 15 darts become
// 15/15/15. A spread only appears once several legs are folded.
MinAvgMax sameThree(const MinAvgMax& previous, double value) {
  return MinAvgMax(MinAvgMax::Args{.id = previous->id, .min = value, .avg = value, .max = value});
}

// min, unrounded mean and max of the values; empty without values.
MinAvgMax spreadOf(const std::vector<double>& values) {
  // Must come before the rest: without values the mean would divide by zero and min_element would
  // return the end iterator, which must not be dereferenced.
  if (values.empty()) return MinAvgMax();
  double sum = 0;
  for (double v : values) sum += v;
  return MinAvgMax(MinAvgMax::Args{.min = *std::min_element(values.begin(), values.end()),
                                   .avg = sum / static_cast<double>(values.size()),
                                   .max = *std::max_element(values.begin(), values.end())});
}

// Stops at 0, so taking back a win that was never counted cannot make a counter negative: 2 gives
// 1, 0 gives 0.
std::int64_t decrement(std::int64_t value) { return std::max<std::int64_t>(0, value - 1); }

// Checkout bands: index 0 is up to 39, 5 is exactly 170; -1 for a score in no band.
int checkoutBand(std::int64_t score) {
  // The tests run in ascending order, so each needs only its upper limit: 100 fails the first
  // three and lands in band 3. Reordering them would put low scores in a higher band.
  if (score <= 39) return 0;
  if (score <= 69) return 1;
  if (score <= 99) return 2;
  if (score <= 129) return 3;
  if (score <= 169) return 4;
  if (score == 170) return 5;
  return -1;
}

// The running total of a fold; builds domain values only for the result.
struct X01StatisticsSum {
  std::int64_t rounds = 0, legsWon = 0, setsWon = 0, matchesWon = 0, breakOfThrow = 0, holdOfThrow = 0;
  std::int64_t hit = 0, attempts = 0;
  // Both band arrays are filled and read back by position. The order of the lists in add must
  // match the order in result, or counts move to another band.
  std::array<std::int64_t, 7> scoreBands{};
  std::array<std::int64_t, 6> checkoutBands{};
  double first9Sum = 0;
  std::int64_t first9Count = 0;
  std::array<MinAvgMaxMean, 4> triples{};  // roundScore, oneDartScore, dartsPerLeg, checkout

  void add(const X01Statistics& r) {
    rounds += r->rounds;
    legsWon += r->legsWon;
    setsWon += r->setsWon;
    matchesWon += r->matchesWon;
    breakOfThrow += r->breakOfThrow;
    holdOfThrow += r->holdOfThrow;
    hit += r->hitAttempts->hit;
    attempts += r->hitAttempts->attempts;
    const auto& s = r->scoreIntervals.data();
    const std::array<std::int64_t, 7> bands = {s.s0,       s.s1_29,    s.s30_59, s.s60_99,
                                               s.s100_139, s.s140_179, s.s180};
    for (std::size_t i = 0; i < bands.size(); ++i) scoreBands[i] += bands[i];
    const auto& c = r->checkoutIntervals.data();
    const std::array<std::int64_t, 6> checkouts = {c.c39, c.c40_69, c.c70_99, c.c100_129, c.c130_169, c.c170};
    for (std::size_t i = 0; i < checkouts.size(); ++i) checkoutBands[i] += checkouts[i];
    // An absent average adds 0 to the sum and leaves the count alone, so it doesn't lower the
    // mean: 60, none and 45 give 105 / 2 = 52.5.
    first9Sum += r->first9dartsAvg.value_or(0.0);
    if (r->first9dartsAvg) ++first9Count;
    // The position in this list is the index result passes to triple, so the two must change
    // together.
    const std::array<const MinAvgMax*, 4> measures = {&r->roundScore, &r->oneDartScore, &r->dartsPerLeg,
                                                      &r->checkout};
    for (std::size_t i = 0; i < measures.size(); ++i) triples[i].add(MinAvgMaxSum::of(*measures[i]));
  }

  // Reads one averaged measure from the running total and wraps it as a domain value.
  MinAvgMax triple(std::size_t i) const {
    const MinAvgMaxSum t = triples[i].mean();
    return MinAvgMax(MinAvgMax::Args{.min = t.min, .avg = t.avg, .max = t.max});
  }

  // Counters, hits, attempts and bands are plain sums, while the first-nine average is a mean
  // rounded to one place: 60 and 45.5 give 52.75, stored as 52.8. Without any average it stays
  // empty, which also avoids dividing by zero.
  X01Statistics result() const {
    return X01Statistics(X01Statistics::Args{
        .rounds = rounds,
        .legsWon = legsWon,
        .setsWon = setsWon,
        .matchesWon = matchesWon,
        .breakOfThrow = breakOfThrow,
        .holdOfThrow = holdOfThrow,
        .roundScore = triple(0),
        .first9dartsAvg = first9Count == 0 ? std::nullopt
                                           : std::optional<double>(roundToDecimals(
                                                 1, first9Sum / static_cast<double>(first9Count))),
        .oneDartScore = triple(1),
        .dartsPerLeg = triple(2),
        .checkout = triple(3),
        .hitAttempts = HitAttempts(HitAttempts::Args{.hit = hit, .attempts = attempts}),
        .scoreIntervals = ScoreIntervals(ScoreIntervals::Args{.s0 = scoreBands[0],
                                                              .s1_29 = scoreBands[1],
                                                              .s30_59 = scoreBands[2],
                                                              .s60_99 = scoreBands[3],
                                                              .s100_139 = scoreBands[4],
                                                              .s140_179 = scoreBands[5],
                                                              .s180 = scoreBands[6]}),
        .checkoutIntervals = CheckoutIntervals(CheckoutIntervals::Args{.c39 = checkoutBands[0],
                                                                       .c40_69 = checkoutBands[1],
                                                                       .c70_99 = checkoutBands[2],
                                                                       .c100_129 = checkoutBands[3],
                                                                       .c130_169 = checkoutBands[4],
                                                                       .c170 = checkoutBands[5]}),
    });
  }
};

// Works on keyed maps and ignores the keys, so the same fold serves the legs of a set and the sets
// of a match.
template <class Records>
X01Statistics foldValues(const Records& records) {
  X01StatisticsSum sum;
  for (const auto& entry : records) sum.add(entry.second);
  return sum.result();
}

// The set and match records above a changed leg record: the set folds its legs when it already has a
// record, otherwise takes `newSetRecord`; the match folds every set.
X01GameStatistics withRecord(const X01GameStatistics& statistics, const std::string& setKey,
                             const std::string& legKey, const X01Statistics& legRecord,
                             const X01Statistics& newSetRecord) {
  auto legsStats = statistics->legsStats;
  OrderedMap<std::string, X01Statistics> legsOfSet;
  // The first leg of a set finds no map here and starts from an empty one.
  if (const auto* legs = legsStats.get(setKey)) legsOfSet = *legs;
  legsOfSet.set(legKey, legRecord);
  legsStats.set(setKey, legsOfSet);

  auto setsStats = statistics->setsStats;
  // The leg must already be in legsOfSet, or the fold would miss the change.
  setsStats.set(setKey, setsStats.contains(setKey) ? foldValues(legsOfSet) : newSetRecord);
  // Folding sets rather than legs gives each set the same weight in the first-nine mean. Three
  // legs at 60 in one set and a single leg at 50 in another give (60 + 50) / 2 = 55, not 57.5. The
  // changed set has to be stored before this line.
  const X01Statistics matchStats = foldValues(setsStats);
  return statistics.copyWith({.matchStats = matchStats, .setsStats = setsStats, .legsStats = legsStats});
}

// Gives null when the set has no legs map or the map has no such leg; callers then start from an
// empty record. The pointer refers to stored data, so use it only while the statistics are alive.
const X01Statistics* legRecordOf(const X01GameStatistics& statistics, const std::string& setKey,
                                 const std::string& legKey) {
  const auto* legs = statistics->legsStats.get(setKey);
  return legs ? legs->get(legKey) : nullptr;
}

X01Statistics withResultCounters(const X01Statistics& record, const X01LegOutcome& o) {
  // A leg and a set won together count as one win for the throw counters. With both flags set and
  // the opponent having started, legs, sets and break of throw each rise by 1.
  const bool won = o.legWon || o.setWon;
  if (o.undo) {
    // The throw counter to take back is chosen by the same startedFirst test that chose it for the
    // win, so an undo needs the same flag value to reach the same counter.
    return record.copyWith({
        .legsWon = decrement(record->legsWon),
        .setsWon = decrement(record->setsWon),
        .breakOfThrow = o.startedFirst ? record->breakOfThrow : decrement(record->breakOfThrow),
        .holdOfThrow = o.startedFirst ? decrement(record->holdOfThrow) : record->holdOfThrow,
    });
  }
  // A win goes to exactly one throw counter: hold if this side started, break if it did not.
  return record.copyWith({
      .legsWon = record->legsWon + (o.legWon ? 1 : 0),
      .setsWon = record->setsWon + (o.setWon ? 1 : 0),
      .matchesWon = record->matchesWon + (o.matchWon ? 1 : 0),
      .breakOfThrow = record->breakOfThrow + (won && !o.startedFirst ? 1 : 0),
      .holdOfThrow = record->holdOfThrow + (won && o.startedFirst ? 1 : 0),
  });
}

}  // namespace

std::vector<X01VisitFacts> legVisitsOf(const X01GameScore& score) { return factsOf(score->scoreLog); }
std::vector<X01VisitFacts> legVisitsOf(const X01TeamGameScore& score) { return factsOf(score->scoreLog); }
// Dispatches to the overload for the score type held. A further alternative in the variant would
// need its own overload above.
std::vector<X01VisitFacts> legVisitsOf(const AnyX01GameScore& score) {
  return std::visit([](const auto& s) { return legVisitsOf(s); }, score);
}

// Counts log entries, including visits that scored 0 or used no darts.
std::int64_t roundsOfLeg(std::span<const X01VisitFacts> visits) {
  return static_cast<std::int64_t>(visits.size());
}

// Each visit weighs the same however many darts it took: 60, 100 and 20 give min 20, avg 60 and
// max 100.
MinAvgMax roundScoreOfLeg(std::span<const X01VisitFacts> visits) {
  std::vector<double> scores;
  scores.reserve(visits.size());
  for (const auto& v : visits) scores.push_back(static_cast<double>(v.number));
  return spreadOf(scores);
}

// Averages the first nine darts, not the first three visits. With 60 in 3 darts, 41 in 2, 60 in 3
// and 90 in 3, eight darts are taken after three visits, so the fourth gives one dart worth 30.
// The total is 191, and 191 / 9 * 3 rounds to 63.7.
std::optional<double> first9DartsAverage(std::span<const X01VisitFacts> visits) {
  std::int64_t taken = 0;
  double total = 0;
  for (const auto& v : visits) {
    if (taken >= 9) break;
    // A visit without darts would divide by zero below; its score is left out of the average.
    if (v.dartsUsed < 1) continue;
    const std::int64_t darts = std::min<std::int64_t>(v.dartsUsed, 9 - taken);
    total += static_cast<double>(v.number) / static_cast<double>(v.dartsUsed) * static_cast<double>(darts);
    taken += darts;
  }
  // Dividing by the darts taken rather than by nine keeps a shorter leg comparable. The factor 3
  // turns the per-dart mean into a three-dart average.
  if (taken == 0) return std::nullopt;
  return roundToDecimals(1, total / static_cast<double>(taken) * 3.0);
}

// A visit recorded without darts has no per-dart score and is left out.
MinAvgMax oneDartScoreOfLeg(std::span<const X01VisitFacts> visits) {
  std::vector<double> perDart;
  perDart.reserve(visits.size());
  for (const auto& v : visits) {
    if (v.dartsUsed < 1) continue;
    // Each visit is rounded before the spread is taken, so 100 in 3 darts enters as 33.33. The
    // mean of these rounded values is not rounded again.
    perDart.push_back(roundToDecimals(2, static_cast<double>(v.number) / static_cast<double>(v.dartsUsed)));
  }
  return spreadOf(perDart);
}

// Counts from zero over the whole leg, so computing the same leg again doesn't count a visit
// twice. A score outside 0 to 180 falls in no band and is dropped.
ScoreIntervals scoreIntervalsOfLeg(std::span<const X01VisitFacts> visits) {
  std::array<std::int64_t, 7> bands{};
  for (const auto& v : visits) {
    const std::int64_t n = v.number;
    if (n == 0)
      ++bands[0];
    else if (n >= 1 && n <= 29)
      ++bands[1];
    else if (n >= 30 && n <= 59)
      ++bands[2];
    else if (n >= 60 && n <= 99)
      ++bands[3];
    else if (n >= 100 && n <= 139)
      ++bands[4];
    else if (n >= 140 && n <= 179)
      ++bands[5];
    else if (n == 180)
      ++bands[6];
  }
  return ScoreIntervals(ScoreIntervals::Args{.s0 = bands[0],
                                             .s1_29 = bands[1],
                                             .s30_59 = bands[2],
                                             .s60_99 = bands[3],
                                             .s100_139 = bands[4],
                                             .s140_179 = bands[5],
                                             .s180 = bands[6]});
}

HitAttempts hitAttemptsOfLeg(std::span<const X01VisitFacts> visits, const HitAttempts& previous, bool won,
                             bool undo) {
  // Hits carry over from the previous record and move by one, while attempts are recounted from
  // all visits. Repeating the call is therefore harmless for attempts, but each call with a win
  // adds another hit.
  std::int64_t hit = previous->hit;
  if (won)
    ++hit;
  else if (undo)
    hit = decrement(hit);
  std::int64_t attempts = 0;
  for (const auto& v : visits) attempts += v.dartsUsedOnDouble;
  return HitAttempts(
      HitAttempts::Args{.id = previous->id, .hit = std::max<std::int64_t>(0, hit), .attempts = attempts});
}

MinAvgMax dartsPerLegOfLeg(std::span<const X01VisitFacts> visits, const MinAvgMax& previous, bool won,
                           bool undo) {
  // An undone leg has no final dart count, so the figure is emptied. While the leg is still open
  // the previous triple is returned unchanged.
  if (undo) return emptyLike(previous);
  if (!won || visits.empty()) return previous;
  std::int64_t darts = 0;
  for (const auto& v : visits) darts += v.dartsUsed;
  return sameThree(previous, static_cast<double>(darts));
}

MinAvgMax checkoutOfLeg(std::span<const X01VisitFacts> visits, const MinAvgMax& previous, bool won,
                        bool undo) {
  if (undo) return emptyLike(previous);
  // The empty test protects the back() call below, which is undefined on an empty span.
  if (!won || visits.empty()) return previous;
  // The last visit is the one that closed the leg, so its score is the checkout. This relies on
  // the visits being in throwing order.
  return sameThree(previous, static_cast<double>(visits.back().number));
}

CheckoutIntervals checkoutIntervalsOfLeg(std::span<const X01VisitFacts> visits,
                                         const CheckoutIntervals& previous, bool won, bool undo) {
  if (undo) return CheckoutIntervals(CheckoutIntervals::Args{.id = previous->id});
  if (!won || visits.empty()) return previous;
  const auto& p = previous.data();
  const std::array<std::int64_t, 6> before = {p.c39, p.c40_69, p.c70_99, p.c100_129, p.c130_169, p.c170};
  std::array<std::int64_t, 6> bands{};
  // The sign test has to come before indexing, because a score above 170 gives -1 and would read
  // outside the arrays. Such a score leaves all bands at 0.
  if (const int band = checkoutBand(visits.back().number); band >= 0) {
    bands[static_cast<std::size_t>(band)] = before[static_cast<std::size_t>(band)] + 1;
  }
  return CheckoutIntervals(CheckoutIntervals::Args{.id = previous->id,
                                                   .c39 = bands[0],
                                                   .c40_69 = bands[1],
                                                   .c70_99 = bands[2],
                                                   .c100_129 = bands[3],
                                                   .c130_169 = bands[4],
                                                   .c170 = bands[5]});
}

// Rounds, round scores, first nine, per-dart scores and score bands depend on the visits alone and
// are rebuilt each time. The other four also need the leg's previous record and the win or undo
// flags. The legs, sets, matches and throw counters are not set here; withResultCounters handles
// those.
X01Statistics computeX01LegStatistics(std::span<const X01VisitFacts> visits, bool won, bool undo,
                                      const X01Statistics& record) {
  return record.copyWith({
      .rounds = roundsOfLeg(visits),
      .roundScore = roundScoreOfLeg(visits),
      .first9dartsAvg = first9DartsAverage(visits),
      .oneDartScore = oneDartScoreOfLeg(visits),
      .dartsPerLeg = dartsPerLegOfLeg(visits, record->dartsPerLeg, won, undo),
      .checkout = checkoutOfLeg(visits, record->checkout, won, undo),
      .hitAttempts = hitAttemptsOfLeg(visits, record->hitAttempts, won, undo),
      .scoreIntervals = scoreIntervalsOfLeg(visits),
      .checkoutIntervals = checkoutIntervalsOfLeg(visits, record->checkoutIntervals, won, undo),
  });
}

X01Statistics applyX01LegResult(std::span<const X01VisitFacts> visits, const X01LegOutcome& outcome,
                                const X01Statistics& record) {
  const bool won = outcome.legWon || outcome.setWon;
  // Figures come first and the counters are applied to their result, so both changes end up in one
  // record.
  return withResultCounters(computeX01LegStatistics(visits, won, outcome.undo, record), outcome);
}

X01Statistics foldX01Statistics(std::span<const X01Statistics> records) {
  X01StatisticsSum sum;
  for (const auto& record : records) sum.add(record);
  return sum.result();
}

X01GameStatistics updateX01GameStatistics(std::int64_t leg, std::int64_t set,
                                          std::span<const X01VisitFacts> visits,
                                          const X01GameStatistics& statistics, const X01LegOutcome& outcome) {
  // The maps are keyed by the decimal text of the set and leg numbers, so leg 2 is stored under
  // "2".
  const std::string setKey = std::to_string(set);
  const std::string legKey = std::to_string(leg);
  const X01Statistics* existing = legRecordOf(statistics, setKey, legKey);
  const X01Statistics legRecord = applyX01LegResult(visits, outcome, existing ? *existing : X01Statistics());
  const bool newSet = !statistics->setsStats.contains(setKey);
  // A new set gets a record computed from an empty one. It differs from the leg record only if the
  // leg was already stored while its set was not; the leg's earlier values then stay out of the
  // set.
  return withRecord(statistics, setKey, legKey, legRecord,
                    newSet ? applyX01LegResult(visits, outcome, X01Statistics()) : legRecord);
}

// Recomputes the figures from the member's own score log and leaves the win counters as they are.
// It complements applyX01TeamResultToMember, which does the reverse.
X01Player updateX01TeamMemberStatistics(std::int64_t leg, std::int64_t set, bool legWon, bool setWon,
                                        const X01Player& member, bool undo) {
  const std::string setKey = std::to_string(set);
  const std::string legKey = std::to_string(leg);
  const X01GameStatistics& statistics = member->gameStatistics;
  const X01Statistics* existing = legRecordOf(statistics, setKey, legKey);
  const X01Statistics legRecord = computeX01LegStatistics(legVisitsOf(member->gameScore), legWon || setWon,
                                                          undo, existing ? *existing : X01Statistics());
  return member.copyWith({.gameStatistics = withRecord(statistics, setKey, legKey, legRecord, legRecord)});
}

X01Player applyX01TeamResultToMember(std::int64_t leg, std::int64_t set, bool legWon, bool matchWon,
                                     bool setWon, const X01Player& member, const X01Team& team, bool undo) {
  const std::string setKey = std::to_string(set);
  const std::string legKey = std::to_string(leg);
  const X01GameStatistics& statistics = member->gameStatistics;
  const X01Statistics* existing = legRecordOf(statistics, setKey, legKey);
  // Only the counters change here, and break or hold follows whether the team started, since the
  // throw belongs to the team rather than to one member.
  const X01Statistics legRecord =
      withResultCounters(existing ? *existing : X01Statistics(), {.legWon = legWon,
                                                                  .setWon = setWon,
                                                                  .matchWon = matchWon,
                                                                  .startedFirst = team->startedFirst,
                                                                  .undo = undo});
  return member.copyWith({.gameStatistics = withRecord(statistics, setKey, legKey, legRecord, legRecord)});
}

namespace {

IX01Participant recomputed(const IX01Participant& participant, std::int64_t leg, std::int64_t set,
                           const X01LegOutcome& outcome) {
  if (const X01Team* team = participant.team()) {
    const X01Team& t = *team;
    // The team's own record is computed from the team's score log, independently of its members'
    // records.
    const X01GameStatistics statistics =
        updateX01GameStatistics(leg, set, legVisitsOf(t->gameScore), t->gameStatistics, outcome);
    std::vector<X01Player> members;
    members.reserve(t->players.size());
    for (const auto& member : t->players) {
      X01Player credited = applyX01TeamResultToMember(leg, set, outcome.legWon, outcome.matchWon,
                                                      outcome.setWon, member, t, outcome.undo);
      if (member->uid == t->currentPlayerId) {
        // Starts from credited, not member, so the counters just applied are kept. The other
        // members receive the result without having their visits recomputed.
        credited =
            updateX01TeamMemberStatistics(leg, set, outcome.legWon, outcome.setWon, credited, outcome.undo);
      }
      members.push_back(std::move(credited));
    }
    return IX01Participant(t.copyWith({.gameStatistics = statistics, .players = members}));
  }
  // A participant that is not a team has one score log and one set of statistics, so a single
  // update is enough.
  const X01GameStatistics statistics = updateX01GameStatistics(leg, set, legVisitsOf(participant.gameScore()),
                                                               participant.gameStatistics(), outcome);
  return participant.copyWith({.gameStatistics = statistics});
}

}  // namespace

IX01Participant updateThrowerX01Statistics(const IX01Participant& thrower, std::int64_t leg, std::int64_t set,
                                           bool legWon, bool setWon, bool matchWon) {
  return recomputed(thrower, leg, set,
                    {.legWon = legWon,
                     .setWon = setWon,
                     .matchWon = matchWon,
                     .startedFirst = thrower.startedFirst(),
                     .undo = false});
}

// Recomputes every participant for one leg without setting any win flag. With undo false, the win
// counters, hits and checkout figures therefore stay as they were, and only what is derived from
// the visits is refreshed.
OrderedMap<std::string, IX01Participant> recomputeX01Statistics(
    std::int64_t leg, std::int64_t set, const OrderedMap<std::string, IX01Participant>& participants,
    bool undo) {
  OrderedMap<std::string, IX01Participant> out;
  for (const auto& [uid, participant] : participants) {
    out.set(uid,
            recomputed(participant, leg, set, {.startedFirst = participant.startedFirst(), .undo = undo}));
  }
  return out;
}

}  // namespace qv
