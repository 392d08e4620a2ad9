/*
 * Checks the X01 figures from single visits up to the whole match. The visits of a leg give its
 * record, the records of legs fold into a set, and those of sets fold into the match by the same
 * function. Merging adds the averages up and a later step divides them by the count, with rounding
 * at each step, so the order of these steps shows in the results. The last test runs the full
 * update for a won leg and then undoes it. Many expected numbers depend on halves being rounded
 * away from zero.
 */
#include "statistics/x01_statistics_figures.h"

#include <gtest/gtest.h>

#include "statistics/min_avg_max_fold.h"

namespace qv {
namespace {

MinAvgMax triple(std::optional<double> min, std::optional<double> avg, std::optional<double> max,
                 std::int64_t id = 0) {
  return MinAvgMax(MinAvgMax::Args{.id = id, .min = min, .avg = avg, .max = max});
}

// Compares exactly, without a tolerance, so a skipped rounding step fails. An unset part matches
// only an unset one, not 0.
void expectTriple(const MinAvgMax& m, std::optional<double> min, std::optional<double> avg,
                  std::optional<double> max) {
  EXPECT_EQ(m->min, min);
  EXPECT_EQ(m->avg, avg);
  EXPECT_EQ(m->max, max);
}

TEST(MinAvgMaxFold, MergesAndAveragesWithRoundingAtEveryStep) {
  const MinAvgMax a = triple(20, 45.5, 60, 7);
  const MinAvgMax b = triple(30, 50.25, 100, 9);
  const MinAvgMax merged = mergeMinAvgMax(a, b);
  // Until it is divided, the merged average is a sum: 45.5 + 50.25 = 95.75, rounded to 95.8.
  // Dividing by 2 then gives 47.9 and leaves the minimum and maximum alone.
  expectTriple(merged, 20, 95.8, 100);
  EXPECT_EQ(merged->id, 7);
  EXPECT_NE(merged->uid, a->uid);
  expectTriple(averageMinAvgMax(merged, 2), 20, 47.9, 100);

  // 1.0 and 1.66 sum to 2.7, and 2.7 / 2 rounds to 1.4 although the exact mean rounds to 1.3.
  expectTriple(averageMinAvgMax(mergeMinAvgMax(triple(1.0, 1.0, 1.0), triple(1.66, 1.66, 1.66)), 2), 1.0, 1.4,
               1.7);

  const MinAvgMax empty = triple(std::nullopt, std::nullopt, std::nullopt, 3);
  const MinAvgMax bothEmpty = mergeMinAvgMax(empty, triple(std::nullopt, std::nullopt, std::nullopt, 4));
  expectTriple(bothEmpty, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(bothEmpty->id, 3);
  // With one side empty the other side's values are taken, but they are still rounded to one
  // decimal: 1.25 becomes 1.3 and 2.04 becomes 2.0.
  expectTriple(mergeMinAvgMax(empty, triple(1.25, 45.25, 2.04)), 1.3, 45.3, 2.0);
  expectTriple(mergeMinAvgMax(triple(1.25, 45.25, 2.04), empty), 1.3, 45.3, 2.0);
  // With nothing to divide, the very same record comes back, as the equal uid shows.
  EXPECT_EQ(averageMinAvgMax(empty, 5)->uid, empty->uid);
  // A count of 0 must not reach the division, since 0.0 / 0 would be NaN. The rounding still
  // happens: 0.06 becomes 0.1.
  expectTriple(averageMinAvgMax(triple(0.04, 0.0, 0.06), 0), 0.0, 0.0, 0.1);
}

// Builds visits from pairs of score and darts thrown. A test that needs darts at a double sets
// dartsUsedOnDouble afterwards.
std::vector<X01VisitFacts> visits(
    std::initializer_list<std::pair<std::int64_t, std::int64_t>> numberAndDarts) {
  std::vector<X01VisitFacts> out;
  for (const auto& [number, darts] : numberAndDarts) out.push_back({number, darts, 0});
  return out;
}

TEST(X01LegFigures, FiguresOfOneLeg) {
  const X01Statistics none = computeX01LegStatistics({}, false, false, X01Statistics());
  EXPECT_EQ(none->rounds, 0);
  expectTriple(none->roundScore, std::nullopt, std::nullopt, std::nullopt);
  expectTriple(none->oneDartScore, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_FALSE(none->first9dartsAvg);
  EXPECT_EQ(none->hitAttempts->attempts, 0);

  // A 301 leg won with 100, 120 and 81 (3, 3 and 2 darts, two of them at a double).
  std::vector<X01VisitFacts> won = visits({{100, 3}, {120, 3}, {81, 2}});
  won.back().dartsUsedOnDouble = 2;
  // Winning a leg counts as a hold for the player who started it and as a break for the other; the
  // remaining figures are the same in both cases.
  for (bool startedFirst : {true, false}) {
    const X01Statistics leg =
        applyX01LegResult(won, {.legWon = true, .startedFirst = startedFirst}, X01Statistics());
    // 3 + 3 + 2 darts. With a single leg the minimum, average and maximum are equal.
    expectTriple(leg->dartsPerLeg, 8, 8, 8);
    expectTriple(leg->checkout, 81, 81, 81);
    EXPECT_EQ(leg->checkoutIntervals->c70_99, 1);
    EXPECT_EQ(leg->hitAttempts->hit, 1);
    EXPECT_EQ(leg->hitAttempts->attempts, 2);
    EXPECT_EQ(leg->legsWon, 1);
    EXPECT_EQ(leg->holdOfThrow, startedFirst ? 1 : 0);
    EXPECT_EQ(leg->breakOfThrow, startedFirst ? 0 : 1);
    EXPECT_EQ(leg->scoreIntervals->s100_139, 2);
    EXPECT_EQ(leg->scoreIntervals->s60_99, 1);
  }

  // The visit of 0 counts as a round and pulls the average down: (60 + 0 + 45) / 3 = 35. Per dart
  // the visits give 20, 0 and 15, and their average 35 / 3 is left unrounded.
  const X01Statistics withBust =
      computeX01LegStatistics(visits({{60, 3}, {0, 3}, {45, 3}}), false, false, X01Statistics());
  EXPECT_EQ(withBust->scoreIntervals->s0, 1);
  expectTriple(withBust->roundScore, 0, 35, 60);
  expectTriple(withBust->oneDartScore, 0, 35.0 / 3, 20);

  // The average is given per three darts: 205 / 3 = 68.33, rounded to 68.3. A fourth visit changes
  // nothing once nine darts are reached.
  EXPECT_EQ(first9DartsAverage(visits({{60, 3}, {45, 3}, {100, 3}})), 68.3);
  EXPECT_EQ(first9DartsAverage(visits({{60, 3}, {45, 3}})), 52.5);
  EXPECT_EQ(first9DartsAverage(visits({{60, 3}, {45, 3}, {100, 3}, {180, 3}})), 68.3);
  // The ninth dart comes from the fourth visit and takes a third of its 60: (60 + 45 + 50 + 20) /
  // 9 * 3 = 58.33.
  EXPECT_EQ(first9DartsAverage(visits({{60, 3}, {45, 3}, {50, 2}, {60, 3}})),
            58.3);  // 8 darts, then one of 20
  EXPECT_EQ(first9DartsAverage(visits({{0, 0}})), std::nullopt);
  // A visit without darts is left out, so it causes no division by zero and does not lower the
  // minimum to 0.
  expectTriple(oneDartScoreOfLeg(visits({{100, 3}, {0, 0}})), 33.33, 33.33, 33.33);

  const std::vector<std::pair<std::int64_t, int>> bands = {{170, 5}, {130, 4}, {129, 3},
                                                           {40, 1},  {39, 0},  {2, 0}};
  for (const auto& [score, band] : bands) {
    const auto c = checkoutIntervalsOfLeg(visits({{score, 3}}), CheckoutIntervals(), true, false);
    // Listed from the lowest band to the highest, so that the index matches the band number in the
    // table.
    const std::array<std::int64_t, 6> got = {c->c39, c->c40_69, c->c70_99, c->c100_129, c->c130_169, c->c170};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)], i == band ? 1 : 0) << score;
  }
}

TEST(X01LegFigures, SetsFoldTheirLegsAndTheMatchItsSets) {
  // A value for darts marks the leg as won; without one the leg has no win, no hit and no darts
  // per leg.
  auto legWithAverage = [](double avg, std::optional<double> darts) {
    return X01Statistics(X01Statistics::Args{
        .rounds = 4,
        .legsWon = darts ? 1 : 0,
        .roundScore = triple(avg - 10, avg, avg + 10),
        .first9dartsAvg = avg,
        .dartsPerLeg = darts ? triple(*darts, *darts, *darts) : MinAvgMax(),
        .hitAttempts = HitAttempts(HitAttempts::Args{.hit = darts ? 1 : 0, .attempts = 3})});
  };
  const std::vector<X01Statistics> legs = {legWithAverage(60.0, 15), legWithAverage(45.5, std::nullopt)};
  const X01Statistics set = foldX01Statistics(legs);
  expectTriple(set->roundScore, 35.5, 52.8, 70);  // 105.5 / 2 = 52.75, halves away from zero
  EXPECT_EQ(set->first9dartsAvg, 52.8);
  expectTriple(set->dartsPerLeg, 15, 15, 15);  // only won legs have darts per leg
  EXPECT_EQ(set->rounds, 8);
  EXPECT_EQ(set->legsWon, 1);
  EXPECT_EQ(set->hitAttempts->attempts, 6);
  EXPECT_NE(set->uid, legs[0]->uid);

  const X01Statistics match = foldX01Statistics(std::vector<X01Statistics>{set});
  expectTriple(match->roundScore, 35.5, 52.8, 70);
  EXPECT_NE(match->uid, set->uid);

  const X01Statistics noWins =
      foldX01Statistics(std::vector<X01Statistics>{legWithAverage(40, std::nullopt)});
  expectTriple(noWins->dartsPerLeg, std::nullopt, std::nullopt, std::nullopt);
  expectTriple(noWins->checkout, std::nullopt, std::nullopt, std::nullopt);
  // The average is divided by the number of sets that have a value: 15 / 1, not 15 / 2.
  const X01Statistics overSets = foldX01Statistics(std::vector<X01Statistics>{noWins, set});
  expectTriple(overSets->dartsPerLeg, 15, 15, 15);  // the set without a value does not count
}

TEST(X01LegFigures, UndoingAWonLegClearsItsResult) {
  std::vector<X01VisitFacts> won = visits({{100, 3}, {120, 3}, {81, 2}});
  X01GameStatistics statistics;
  // One call updates the records of the leg, the set and the match. It returns the new statistics,
  // which must be passed in again next time.
  statistics = updateX01GameStatistics(
      1, 1, won, statistics, {.legWon = true, .setWon = true, .matchWon = true, .startedFirst = true});
  const X01Statistics& leg = statistics->legsStats.at("1").at("1");
  EXPECT_EQ(leg->legsWon, 1);
  EXPECT_EQ(statistics->matchStats->matchesWon, 1);
  EXPECT_EQ(statistics->setsStats.at("1")->setsWon, 1);

  // The undone visit is removed first, because the update works from the visits it is given; that
  // is why two rounds remain.
  won.pop_back();
  statistics = updateX01GameStatistics(1, 1, won, statistics, {.startedFirst = true, .undo = true});
  const X01Statistics& undone = statistics->legsStats.at("1").at("1");
  EXPECT_EQ(undone->legsWon, 0);
  EXPECT_EQ(undone->setsWon, 0);
  EXPECT_EQ(undone->holdOfThrow, 0);
  EXPECT_EQ(undone->hitAttempts->hit, 0);
  EXPECT_EQ(undone->matchesWon, 1);  // an undo leaves it
  expectTriple(undone->dartsPerLeg, std::nullopt, std::nullopt, std::nullopt);
  expectTriple(undone->checkout, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(undone->checkoutIntervals->c70_99, 0);
  EXPECT_EQ(undone->rounds, 2);
  EXPECT_EQ(statistics->matchStats->legsWon, 0);
}

}  // namespace
}  // namespace qv
