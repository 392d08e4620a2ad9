/*
 * Checks the figures that x01RangeFigures, cricketRangeFigures and atcRangeFigures fold out of
 * game records grouped by day, for the days inside a date range. Small builders make records with
 * just the fields a test needs and wrap them as one participant's statistics; the results are then
 * compared with hand-computed values. The generated test sends the same records through the
 * panels, the chart series and the table row, so that a change in one folding path shows up as a
 * disagreement with the others.
 */
#include "statistics/agg_stats_panel_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "statistics/agg_stats_chart_series.h"
#include "statistics/agg_stats_row.h"
#include "statistics/cricket_match_stats_sections.h"
#include "statistics/min_avg_max_fold.h"
#include "tests/support/december_days.h"

namespace qv {
namespace {

using testing::dec;

// One average serves as minimum, average, maximum and first-nine figure, so expected values can be
// worked out from a single number. Each game carries one 180, which makes the summed s180 equal
// the number of games folded. Darts per leg is left out on purpose.
X01Statistics game(double visitAvg, std::int64_t legsWon = 0) {
  return X01Statistics({.legsWon = legsWon,
                        .roundScore = MinAvgMax({.min = visitAvg, .avg = visitAvg, .max = visitAvg}),
                        .first9dartsAvg = visitAvg,
                        .scoreIntervals = ScoreIntervals({.s180 = 1})});
}

// The days are filed under 501 alone, so asking for another start score finds no games.
X01AggStatsValue x01Player(OrderedMap<DateTime, std::vector<X01Statistics>> days) {
  return X01PlayerAggregatedStatistics(
      {.gamePoints = 501, .name = "anna", .aggregatedStatistics = {{501, std::move(days)}}});
}

TEST(AggStatsPanelFigures, X01FiguresOverARange) {
  // The game on 9 December lies outside the range asked for below; counting it would give four
  // games and a minimum of 10.
  const X01AggStatsValue anna =
      x01Player({{dec(2), {game(60, 3), game(40)}}, {dec(3), {game(80, 1)}}, {dec(9), {game(10)}}});
  const X01RangeFigures figures = x01RangeFigures(anna, 501, {dec(1), dec(5)});
  EXPECT_EQ(figures.gamesPlayed, 3);
  EXPECT_EQ(figures.roundScore->avg, 65.0);  // day means 50 and 80
  // The minimum comes from the single games (60, 40, 80), not from the day means, whose lowest is
  // 50.
  EXPECT_EQ(figures.roundScore->min, 40.0);
  EXPECT_EQ(figures.first9Average, 60.0);  // the games' plain mean
  EXPECT_EQ(figures.legsWon, 4);
  EXPECT_EQ(figures.scoreIntervals->s180, 3);
  // No game here supplied darts per leg, and that must read as empty, not as zero.
  EXPECT_TRUE(isEmptyMinAvgMax(figures.dartsPerLeg));

  // No games at the start score, or none on a one-day range: zeros and empty figures.
  for (const X01RangeFigures& none :
       {x01RangeFigures(anna, 301, {dec(1), dec(5)}), x01RangeFigures(anna, 501, {dec(4), dec(4)})}) {
    EXPECT_EQ(none.gamesPlayed, 0);
    EXPECT_EQ(none.first9Average, std::nullopt);
    EXPECT_TRUE(isEmptyMinAvgMax(none.roundScore));
    // Counts fall back to zero where averages turn empty, so the intervals can be read even when
    // no game matched.
    EXPECT_EQ(none.scoreIntervals->s180, 0);
  }
  std::vector<std::string> bands;
  for (const auto& [label, count] : scoreBandRows(figures.scoreIntervals))
    bands.push_back(std::string(label));
  EXPECT_EQ(bands, (std::vector<std::string>{"180", "140+", "100+", "60+", "30+", "1+", "0"}));
  // The second 2 is the count taken from c39; the one in the label is only text.
  EXPECT_EQ(checkoutBandRows(CheckoutIntervals({.c39 = 2})).back(),
            (std::pair<std::string_view, std::int64_t>{"2+", 2}));
}

// A won game's darts per leg; an unfinished game holds no figure at all.
X01Statistics legs(double min, double avg, double max) {
  return X01Statistics({.dartsPerLeg = MinAvgMax({.min = min, .avg = avg, .max = max})});
}
// The list is taken by value, so the caller's games stay unchanged. The count must not be
// negative, as the cast would turn it into a huge size.
std::vector<X01Statistics> withUnfinished(std::vector<X01Statistics> games, int unfinished) {
  games.insert(games.end(), static_cast<std::size_t>(unfinished), X01Statistics());
  return games;
}

TEST(AggStatsPanelFigures, GamesAndDaysWithoutAFigureLeaveTheDivisor) {
  struct Case {
    const char* name;
    OrderedMap<DateTime, std::vector<X01Statistics>> days;
    // Minimum, average and maximum in that order; nullopt means the folded triple must be empty.
    std::optional<std::array<double, 3>> dartsPerLeg;
    std::int64_t gamesPlayed;
  };
  // Two finished games of ten give (11 + 12) / 2 = 11.5; dividing by all ten would give 2.3, below
  // the minimum of 11. In the case of equal days, 2 December averages 15 over its two finished
  // games, and (15 + 30) / 2 = 22.5, where a plain mean of the three finished games would be 20.
  // The played count still includes the unfinished games.
  const std::vector<Case> cases = {
      {"one of two games without a won leg: the other game's figure",
       {{dec(2), {legs(12, 15, 18), X01Statistics()}}},
       std::array{12.0, 15.0, 18.0},
       2},
      {"a day whose games all lack it gives no entry",
       {{dec(2), {legs(12, 15, 18)}}, {dec(3), {X01Statistics(), X01Statistics()}}},
       std::array{12.0, 15.0, 18.0},
       3},
      {"two finished of ten: between 11 and 12",
       {{dec(2), withUnfinished({legs(11, 11, 11), legs(12, 12, 12)}, 8)}},
       std::array{11.0, 11.5, 12.0},
       10},
      {"one finished of five: its own figure",
       {{dec(2), withUnfinished({legs(42, 42, 42)}, 4)}},
       std::array{42.0, 42.0, 42.0},
       5},
      {"days still weigh the same",
       {{dec(2), {legs(10, 10, 10), legs(20, 20, 20), X01Statistics()}}, {dec(3), {legs(30, 30, 30)}}},
       std::array{10.0, 22.5, 30.0},
       4},
      {"no game holds it: empty", {{dec(2), {X01Statistics(), X01Statistics()}}}, std::nullopt, 2},
  };
  for (const auto& c : cases) {
    const X01RangeFigures figures = x01RangeFigures(x01Player(c.days), 501, {dec(1), dec(5)});
    EXPECT_EQ(figures.gamesPlayed, c.gamesPlayed) << c.name;
    if (!c.dartsPerLeg) {
      EXPECT_TRUE(isEmptyMinAvgMax(figures.dartsPerLeg)) << c.name;
      continue;
    }
    // A missing bound becomes -1, which no expected value uses, so it fails the comparison instead
    // of dereferencing an empty optional.
    EXPECT_EQ((std::array{figures.dartsPerLeg->min.value_or(-1), figures.dartsPerLeg->avg.value_or(-1),
                          figures.dartsPerLeg->max.value_or(-1)}),
              *c.dartsPerLeg)
        << c.name;
  }
}

// Over generated records, some without a figure: every aggregated triple of the panels and of the
// charts' days holds min <= avg <= max, and the table row reads the same figures as the panels.
TEST(AggStatsPanelFigures, EveryAggregatedAverageLiesBetweenItsMinimumAndMaximum) {
  // The fixed seed repeats the same records on every run with the same standard library, so a
  // reported round can be reproduced. All draws share this generator, so adding or reordering one
  // changes the data that follows.
  std::mt19937 random(45);
  // Yields 0 to n - 1, so n must be at least 1.
  const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const auto figure = [&]() {
    // About one figure in three is empty, which exercises the divisor rules.
    if (below(3) == 0) return MinAvgMax();
    std::array<double, 3> v{};
    for (double& x : v) x = below(18001) / 100.0;
    // Sorting makes each input triple ordered, so a disordered result can only come from the
    // folding.
    std::sort(v.begin(), v.end());
    return MinAvgMax({.min = v[0], .avg = v[1], .max = v[2]});
  };
  const std::array<X01StatsFields, 3> fields = {X01StatsFields::roundScore, X01StatsFields::dartsPerLeg,
                                                X01StatsFields::checkout};
  // Spans all five generated days. The table row takes no range, so the two would stop agreeing if
  // games fell outside it.
  const DateRange range{dec(1), dec(5)};
  for (int round = 0; round < 300; ++round) {
    OrderedMap<DateTime, std::vector<X01Statistics>> days;
    for (int day = 1; day <= 5; ++day) {
      std::vector<X01Statistics> games(static_cast<std::size_t>(below(8)));
      for (auto& game : games) {
        game = X01Statistics({.roundScore = figure(), .dartsPerLeg = figure(), .checkout = figure()});
      }
      // A day without games is either left out or stored with an empty list, so both shapes are
      // folded.
      if (!games.empty() || below(2) == 0) days.set(dec(day), std::move(games));
    }
    const std::vector<X01AggStatsValue> participant = {x01Player(days)};
    const X01RangeFigures figures = x01RangeFigures(participant[0], 501, range);
    for (const MinAvgMax* triple : {&figures.roundScore, &figures.dartsPerLeg, &figures.checkout}) {
      // An empty triple has no bounds to dereference.
      if (isEmptyMinAvgMax(*triple)) continue;
      EXPECT_LE(*(*triple)->min, *(*triple)->avg) << "round " << round;
      EXPECT_LE(*(*triple)->avg, *(*triple)->max) << "round " << round;
    }
    for (const X01StatsFields field : fields) {
      std::array<std::vector<ChartPoint>, 3> lines;
      for (const auto type : {MinAvgMaxType::min, MinAvgMaxType::avg, MinAvgMaxType::max}) {
        // The enumerator serves as the index, which relies on min, avg and max having the values
        // 0, 1 and 2.
        lines[static_cast<std::size_t>(type)] =
            x01ChartSeries(field, participant, 501, range, type).lines[0].points;
      }
      // Points are paired by index below, so unequal lines must stop the test before the loop
      // reads past an end.
      ASSERT_EQ(lines[0].size(), lines[1].size()) << "round " << round;
      ASSERT_EQ(lines[1].size(), lines[2].size()) << "round " << round;
      for (std::size_t i = 0; i < lines[0].size(); ++i) {
        EXPECT_LE(lines[0][i].value, lines[1][i].value) << "round " << round << " " << enumName(field);
        EXPECT_LE(lines[1][i].value, lines[2][i].value) << "round " << round << " " << enumName(field);
      }
    }
    const AggStatsRow row = buildX01StatsRow(participant[0], 501);
    // An absent column and a cell holding no number both become nullopt, which matches the panel's
    // empty figure when no game has one.
    const auto cell = [&](const char* column) {
      const AggStatsCellValue* value = row.find(column);
      return value && std::holds_alternative<double>(*value) ? std::optional(std::get<double>(*value))
                                                             : std::nullopt;
    };
    // Exact equality is intended: both paths must fold and round in the same way, not merely come
    // close.
    EXPECT_EQ(cell("average"), figures.roundScore->avg) << "round " << round;
    EXPECT_EQ(cell("bestLeg"), figures.dartsPerLeg->min) << "round " << round;
    EXPECT_EQ(cell("worstLeg"), figures.dartsPerLeg->max) << "round " << round;
  }
}

TEST(AggStatsPanelFigures, CheckoutTexts) {
  struct Case {
    std::int64_t hit;
    std::int64_t attempts;
    std::string rate;
    std::string attemptsText;
  };
  // A fractional rate shows two decimals (3 / 8 is 37.50), a whole one shows none, and zero
  // attempts give 0 instead of a division by zero.
  for (const auto& c :
       std::vector<Case>{{3, 8, "37.50 %", "3/8"}, {2, 8, "25 %", "2/8"}, {0, 0, "0 %", "0/0"}}) {
    const HitAttempts value({.hit = c.hit, .attempts = c.attempts});
    EXPECT_EQ(checkoutRateText(value), c.rate);
    EXPECT_EQ(hitAttemptsText(value), c.attemptsText);
  }
}

TEST(AggStatsPanelFigures, CricketAndAtcFiguresOverARange) {
  const auto cricketGame = [](std::int64_t rounds) {
    CricketStatistics fresh;
    return fresh.copyWith({.rounds = rounds});
  };
  // Only 2 December is in range, giving 10 + 12 = 22 rounds; the game on the 8th would make it 23.
  const CricketAggStatsValue cricket = CricketPlayerAggregatedStatistics(
      {.aggregatedStatistics = {{dec(2), {cricketGame(10), cricketGame(12)}}, {dec(8), {cricketGame(1)}}}});
  const CricketRangeFigures folded = cricketRangeFigures(cricket, {dec(1), dec(5)});
  EXPECT_EQ(folded.gamesPlayed, 2);
  EXPECT_EQ(folded.folded->rounds, 22);
  // The panel lists the total, then the numbers from the bull down.
  const auto hits = cricketMatchStatsSections(CricketStatsGroup::score, folded.folded).hits;
  ASSERT_EQ(hits.size(), 14u);
  EXPECT_EQ(hits[1].label, "25");
  EXPECT_EQ(hits[2].label, "20");
  EXPECT_EQ(hits.back().label, "0");
  EXPECT_EQ(cricketRangeFigures(cricket, {dec(3), dec(3)}).gamesPlayed, 0);

  AtcPlayerStats atc;
  // The rounds add up to 27, while the hit rates are averaged: (40 + 60) / 2 = 50.
  atc.aggregatedStatistics.set(dec(2), {AtcStatistics({.rounds = 12, .dartsThrown = 30, .hitRate = 40.0}),
                                        AtcStatistics({.rounds = 15, .matchesWon = 1, .hitRate = 60.0})});
  const AtcRangeFigures two = atcRangeFigures(AtcAggStatsValue(atc), {dec(1), dec(5)});
  EXPECT_EQ(two.gamesPlayed, 2);
  EXPECT_EQ(two.rounds, 27);
  EXPECT_EQ(two.matchesWon, 1);
  EXPECT_EQ(atcHitRateText(two.hitRate), "50.0%");
  const AtcRangeFigures none = atcRangeFigures(AtcAggStatsValue(atc), {dec(10), dec(20)});
  EXPECT_EQ(none.gamesPlayed, 0);
  EXPECT_EQ(atcHitRateText(none.hitRate), "0.0%");
}

}  // namespace
}  // namespace qv
