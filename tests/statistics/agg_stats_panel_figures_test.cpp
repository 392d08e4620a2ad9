#include "statistics/agg_stats_panel_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/cricket_match_stats_sections.h"
#include "statistics/min_avg_max_fold.h"

namespace qv {
namespace {

DateTime dec(int day) { return DateTime::local(2026, 12, day); }

X01Statistics game(double visitAvg, std::int64_t legsWon = 0) {
  return X01Statistics({.legsWon = legsWon,
                        .roundScore = MinAvgMax({.min = visitAvg, .avg = visitAvg, .max = visitAvg}),
                        .first9dartsAvg = visitAvg,
                        .scoreIntervals = ScoreIntervals({.s180 = 1})});
}

X01AggStatsValue x01Player(OrderedMap<DateTime, std::vector<X01Statistics>> days) {
  return X01PlayerAggregatedStatistics(
      {.gamePoints = 501, .name = "anna", .aggregatedStatistics = {{501, std::move(days)}}});
}

TEST(AggStatsPanelFigures, X01FiguresOverARange) {
  const X01AggStatsValue anna =
      x01Player({{dec(2), {game(60, 3), game(40)}}, {dec(3), {game(80, 1)}}, {dec(9), {game(10)}}});
  const X01RangeFigures figures = x01RangeFigures(anna, 501, {dec(1), dec(5)});
  EXPECT_EQ(figures.gamesPlayed, 3);
  EXPECT_EQ(figures.roundScore->avg, 65.0);  // day means 50 and 80
  EXPECT_EQ(figures.roundScore->min, 40.0);
  EXPECT_EQ(figures.first9Average, 60.0);  // the games' plain mean
  EXPECT_EQ(figures.legsWon, 4);
  EXPECT_EQ(figures.scoreIntervals->s180, 3);
  EXPECT_TRUE(isEmptyMinAvgMax(figures.dartsPerLeg));

  // No games at the start score, or none on a one-day range: zeros and empty figures.
  for (const X01RangeFigures& none :
       {x01RangeFigures(anna, 301, {dec(1), dec(5)}), x01RangeFigures(anna, 501, {dec(4), dec(4)})}) {
    EXPECT_EQ(none.gamesPlayed, 0);
    EXPECT_EQ(none.first9Average, std::nullopt);
    EXPECT_TRUE(isEmptyMinAvgMax(none.roundScore));
    EXPECT_EQ(none.scoreIntervals->s180, 0);
  }
  std::vector<std::string> bands;
  for (const auto& [label, count] : scoreBandRows(figures.scoreIntervals))
    bands.push_back(std::string(label));
  EXPECT_EQ(bands, (std::vector<std::string>{"180", "140+", "100+", "60+", "30+", "1+", "0"}));
  EXPECT_EQ(checkoutBandRows(CheckoutIntervals({.c39 = 2})).back(),
            (std::pair<std::string_view, std::int64_t>{"2+", 2}));
}

TEST(AggStatsPanelFigures, CheckoutTexts) {
  struct Case {
    std::int64_t hit;
    std::int64_t attempts;
    std::string rate;
    std::string attemptsText;
  };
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
