/*
 * Checks how per-day statistics of players and teams become chart data for X01, cricket and
 * around-the-clock style games. For line charts, the games of a day are reduced to one point by a
 * sum or an average, depending on the field; for interval charts, the counts are summed over the
 * whole date range into labelled columns. Days outside the range are dropped. A participant
 * without matching games still keeps an empty entry, so the series stay aligned with the list of
 * participants.
 */
#include "statistics/agg_stats_chart_series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/december_days.h"

namespace qv {
namespace {

using testing::dec;

// Stands for a game without a value, which must be left out of an average instead of counting as
// 0.
const MinAvgMax kNone;
MinAvgMax same(double v) { return MinAvgMax({.min = v, .avg = v, .max = v}); }

// The score is used both as the selected game points and as the key of the day map, so a player
// built with 301 has nothing to show at 501.
X01AggStatsValue x01Player(const std::string& name, OrderedMap<DateTime, std::vector<X01Statistics>> days,
                           std::int64_t score = 501) {
  return X01PlayerAggregatedStatistics({.gamePoints = score,
                                        .name = name,
                                        .uid = name,
                                        .color = Color(0xFF2196F3),
                                        .aggregatedStatistics = {{score, std::move(days)}}});
}

std::vector<double> values(const LineSeries& line) {
  std::vector<double> out;
  for (const auto& p : line.points) out.push_back(p.value);
  return out;
}

TEST(AggStatsChartSeries, X01LinesPerDay) {
  // 3 December: three games, one checkout of 80; 1 December: one game; 9 December lies outside the range.
  const auto game = [](MinAvgMax checkout, std::optional<double> first9, std::int64_t legs) {
    // A missing average is passed as unset rather than 0, so that the chart can skip that game.
    return X01Statistics({.legsWon = legs,
                          .first9dartsAvg = first9 ? Arg<double>(*first9) : Arg<double>(unset),
                          .checkout = checkout,
                          .hitAttempts = HitAttempts({.hit = legs, .attempts = 3})});
  };
  const std::vector<X01AggStatsValue> players = {
      x01Player("anna",
                {{dec(3), {game(same(80), 60.0, 1), game(kNone, std::nullopt, 0), game(kNone, 40.0, 0)}},
                 {dec(1), {game(same(100), std::nullopt, 2)}},
                 {dec(9), {game(same(50), 50.0, 1)}}}),
      x01Player("ben", {}, 301),
  };
  const DateRange range{dec(1), dec(5)};
  // The expected values are anna's points in stored order, with 3 December before 1 December.
  // Games played and legs won are daily sums. The first nine average on 3 December is (60 + 40) /
  // 2 = 50, as the game without a value is not counted.
  struct Case {
    X01StatsFields field;
    MinAvgMaxType component;
    std::vector<double> anna;
  };
  const std::vector<Case> cases = {
      {X01StatsFields::gamesPlayed, MinAvgMaxType::avg, {3, 1}},
      {X01StatsFields::checkout, MinAvgMaxType::avg, {80, 100}},  // the one checkout, not 80 / 3 games
      {X01StatsFields::checkout, MinAvgMaxType::min, {80, 100}},
      {X01StatsFields::checkout, MinAvgMaxType::max, {80, 100}},
      {X01StatsFields::roundScore, MinAvgMaxType::avg, {}},  // no game holds a value: no point
      {X01StatsFields::roundScore, MinAvgMaxType::max, {}},
      {X01StatsFields::first9dartsAvg, MinAvgMaxType::avg, {50}},  // 1 December has none: no point
      {X01StatsFields::legsWon, MinAvgMaxType::avg, {1, 2}},
  };
  for (const auto& c : cases) {
    const X01ChartSeries series = x01ChartSeries(c.field, players, 501, range, c.component);
    ASSERT_EQ(series.lines.size(), 2u) << enumName(c.field);
    EXPECT_EQ(series.lines[0].name, "anna");
    EXPECT_EQ(values(series.lines[0]), c.anna) << enumName(c.field);
    // front() needs at least one point, and the round score cases have none.
    if (!c.anna.empty()) {
      EXPECT_EQ(series.lines[0].points.front().date, dec(3));
    }
    EXPECT_TRUE(series.lines[1].points.empty()) << "ben has no games at 501";
  }

  // Hits and attempts give two lines per player, hence four for two players, even though ben's are
  // empty.
  const X01ChartSeries hits =
      x01ChartSeries(X01StatsFields::hitAttempts, players, 501, range, MinAvgMaxType::avg);
  ASSERT_EQ(hits.lines.size(), 4u);
  EXPECT_EQ(hits.lines[0].name, "anna-hits");
  EXPECT_EQ(values(hits.lines[0]), (std::vector<double>{1, 2}));
  EXPECT_EQ(hits.lines[1].name, "anna-attempts");
  // Attempts are summed over the day: three games of 3 make 9 on 3 December, and the single game
  // on 1 December makes 3.
  EXPECT_EQ(values(hits.lines[1]), (std::vector<double>{9, 3}));
  EXPECT_TRUE(hits.lines[1].dashed);
  EXPECT_EQ(hits.lines[1].color, Color(0xFF2196F3));

  // One-day range: only the day stored under that instant, dated the range start.
  const X01ChartSeries oneDay =
      x01ChartSeries(X01StatsFields::gamesPlayed, players, 501, {dec(1), dec(1)}, MinAvgMaxType::avg);
  EXPECT_EQ(oneDay.lines[0].points, (std::vector<ChartPoint>{{dec(1), 1.0}}));
  // A field without an X01 chart gives no lines at all, unlike a player without games, who keeps
  // an empty line.
  EXPECT_TRUE(x01ChartSeries(X01StatsFields::rounds, players, 501, range, MinAvgMaxType::avg).lines.empty());
  EXPECT_TRUE(x01ChartSeries(X01StatsFields::gamesPlayed, {}, 501, range, MinAvgMaxType::avg).lines.empty());
}

// Unlike the lines, a band has one count for the whole range: 2 on 2 December and 1 on 3 December
// make 3 in "100-139". The game on 20 December lies outside.
TEST(AggStatsChartSeries, X01BandsSumOverTheRange) {
  const auto game = [](std::int64_t s100, std::int64_t c100) {
    return X01Statistics({.scoreIntervals = ScoreIntervals({.s100_139 = s100}),
                          .checkoutIntervals = CheckoutIntervals({.c100_129 = c100})});
  };
  const std::vector<X01AggStatsValue> players = {
      x01Player("anna", {{dec(2), {game(2, 1)}}, {dec(3), {game(1, 1), game(0, 0)}}}),
      x01Player("ben", {{dec(20), {game(5, 5)}}}),
  };
  const X01ChartSeries scores =
      x01ChartSeries(X01StatsFields::scoreIntervals, players, 501, {dec(1), dec(5)}, MinAvgMaxType::avg);
  ASSERT_EQ(scores.columns.size(), 2u);
  // Bands with a count of 0 are kept, so a player with games in the range has the full set of
  // labels.
  const std::vector<LabelCountPoint> expected = {{"0", 0},       {"1-29", 0},    {"30-59", 0}, {"60-99", 0},
                                                 {"100-139", 3}, {"140-179", 0}, {"180", 0}};
  EXPECT_EQ(scores.columns[0].points, expected);
  EXPECT_TRUE(scores.columns[1].points.empty()) << "no games in range: no columns";
  const X01ChartSeries checkouts =
      x01ChartSeries(X01StatsFields::checkoutIntervals, players, 501, {dec(1), dec(5)}, MinAvgMaxType::avg);
  ASSERT_EQ(checkouts.columns[0].points.size(), 6u);
  EXPECT_EQ(checkouts.columns[0].points[0].label, "2-39");
  EXPECT_EQ(checkouts.columns[0].points[3], (LabelCountPoint{"100-129", 2}));
}

TEST(AggStatsChartSeries, CricketAndAtcLines) {
  // 3 December is stored with an empty list of games, to show how a day without games is charted.
  const CricketAggStatsValue cricket = CricketPlayerAggregatedStatistics(
      {.name = "anna",
       .aggregatedStatistics = {
           {dec(2), {CricketStatistics({.rounds = 12, .legsWon = 1}), CricketStatistics({.rounds = 15})}},
           {dec(3), {}}}});
  const std::vector<CricketAggStatsValue> cricketPlayers = {cricket};
  const auto rounds = cricketChartSeries(CricketStatsFields::rounds, cricketPlayers, {dec(1), dec(5)});
  ASSERT_EQ(rounds.size(), 1u);
  // Rounds are summed, 12 + 15 = 27, and the sum over no games is 0, so the empty day still gets a
  // point.
  EXPECT_EQ(rounds[0].points, (std::vector<ChartPoint>{{dec(2), 27.0}, {dec(3), 0.0}}));
  EXPECT_EQ(values(cricketChartSeries(CricketStatsFields::legsWon, cricketPlayers, {dec(2), dec(2)})[0]),
            (std::vector<double>{1}));
  // This field is a breakdown and not one number per day, so it has no line chart.
  EXPECT_TRUE(cricketChartSeries(CricketStatsFields::singlesDoublesTrebles, cricketPlayers, {dec(1), dec(5)})
                  .empty());
  std::vector<std::string> titles;
  for (const auto field : kCricketChartFields) titles.push_back(cricketChartTitle(field));
  EXPECT_EQ(titles, (std::vector<std::string>{"ROUNDS", "LEGS WON", "SETS WON", "MATCHES WON"}));

  AtcPlayerStats atc;
  atc.name = "ben";
  atc.aggregatedStatistics.set(dec(2), {AtcStatistics({.rounds = 12, .hitRate = 40.0}),
                                        AtcStatistics({.rounds = 15, .hitRate = 60.0})});
  atc.aggregatedStatistics.set(dec(3), {});
  AtcTeamStats idle;
  idle.name = "idle";
  const std::vector<AtcAggStatsValue> atcPlayers = {atc, idle};
  const auto hitRate = atcChartSeries(AtcChartMetric::hitRate, atcPlayers, {dec(1), dec(5)});
  ASSERT_EQ(hitRate.size(), 2u);
  // The hit rate is averaged, (40 + 60) / 2 = 50. The empty day has no average and so gets no
  // point, unlike the summed rounds above.
  EXPECT_EQ(hitRate[0].points, (std::vector<ChartPoint>{{dec(2), 50.0}}));
  EXPECT_TRUE(hitRate[1].points.empty());
  EXPECT_EQ(values(atcChartSeries(AtcChartMetric::rounds, atcPlayers, {dec(2), dec(2)})[0]),
            (std::vector<double>{27}));
  // The key joins the section's position and its field name, so a change in the order of the
  // sections changes the keys.
  EXPECT_EQ(chartSectionKey(0, kAtcChartSections[0].name), "0-hitRate");
  EXPECT_EQ(chartSectionKey(3, enumName(kCricketChartFields[3])), "3-matchesWon");
}

}  // namespace
}  // namespace qv
