/*
 * Checks how one X01 record is turned into the display rows of a statistics group. Each group
 * yields up to three lists: plain label and text rows, rows with a minimum, average and maximum,
 * and counts per score band. The comparisons cover whole lists, so labels, order and number format
 * are all fixed here.
 */
#include "statistics/x01_match_stats_sections.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

TEST(X01MatchStatsSections, MinAvgMaxTextsFormatEachFigureOrDashWhenNothingWasMeasured) {
  EXPECT_EQ(minAvgMaxTexts(MinAvgMax()), (MinAvgMaxTexts{"-", "-", "-"}));
  // Each part is formatted by itself, so a whole 20 stays "20" while 47.9 gets two decimals.
  EXPECT_EQ(minAvgMaxTexts(MinAvgMax({.min = 20, .avg = 47.9, .max = 100})),
            (MinAvgMaxTexts{"20", "47.90", "100"}));
  // One measured part is enough for figures; the unset ones read 0.
  EXPECT_EQ(minAvgMaxTexts(MinAvgMax({.max = 60})), (MinAvgMaxTexts{"0", "0", "60"}));
}

TEST(X01MatchStatsSections, EachGroupShowsItsRowsInOrder) {
  // Darts per leg and the checkout score are left unset on purpose, so their rows must still
  // appear, with dashes. Most bands are left at 0 as well.
  const X01Statistics record({.rounds = 12,
                              .legsWon = 3,
                              .setsWon = 1,
                              .matchesWon = 1,
                              .breakOfThrow = 2,
                              .holdOfThrow = 1,
                              .roundScore = MinAvgMax({.min = 20, .avg = 47.9, .max = 100}),
                              .first9dartsAvg = 55.5,
                              .hitAttempts = HitAttempts({.hit = 1, .attempts = 3}),
                              .scoreIntervals = ScoreIntervals({.s0 = 1, .s60_99 = 4, .s180 = 2}),
                              .checkoutIntervals = CheckoutIntervals({.c39 = 1, .c170 = 1})});

  const StatsSections score = x01MatchStatsSections(X01StatsGroup::score, record);
  EXPECT_EQ(score.rows, (std::vector<StatTextRow>{{"rounds", "12"}, {"first9DartsAverageLabel", "55.50"}}));
  EXPECT_EQ(score.minAvgMaxRows, (std::vector<MinAvgMaxTextRow>{{"roundScore", {"20", "47.90", "100"}},
                                                                {"dartsPerLeg", {"-", "-", "-"}}}));
  // Bands run from the highest to the lowest, and one without hits keeps its row with a 0. The
  // four visits in s60_99 appear under "60+".
  EXPECT_EQ(score.counts,
            (std::vector<StatCountRow>{
                {"180", 2}, {"140+", 0}, {"100+", 0}, {"60+", 4}, {"30+", 0}, {"1+", 0}, {"0", 1}}));

  const StatsSections checkout = x01MatchStatsSections(X01StatsGroup::checkout, record);
  EXPECT_EQ(checkout.rows,
            (std::vector<StatTextRow>{{"checkoutSuccessRate", "33.30 %"}, {"hitsPerAttempts", "1/3"}}));
  EXPECT_EQ(checkout.minAvgMaxRows, (std::vector<MinAvgMaxTextRow>{{"checkoutScore", {"-", "-", "-"}}}));
  // The lowest band is labelled "2+", and the one checkout in c39 is counted there.
  EXPECT_EQ(checkout.counts, (std::vector<StatCountRow>{
                                 {"170", 1}, {"130+", 0}, {"100+", 0}, {"70+", 0}, {"40+", 0}, {"2+", 1}}));

  const StatsSections wins = x01MatchStatsSections(X01StatsGroup::wins, record);
  EXPECT_EQ(
      wins.rows,
      (std::vector<StatTextRow>{
          {"legs", "3"}, {"sets", "1"}, {"matches", "1"}, {"breakOfThrow", "2"}, {"holdOfThrow", "1"}}));
  // The wins group has plain rows only; its other two lists stay empty rather than holding zeros.
  EXPECT_TRUE(wins.minAvgMaxRows.empty());
  EXPECT_TRUE(wins.counts.empty());
}

// Zero attempts must not lead to a division by zero: the rate reads 0 and both rows stay.
TEST(X01MatchStatsSections, NoCheckoutAttemptsReadZeroPercentAndZeroOfZero) {
  const StatsSections checkout = x01MatchStatsSections(X01StatsGroup::checkout, X01Statistics());
  EXPECT_EQ(checkout.rows,
            (std::vector<StatTextRow>{{"checkoutSuccessRate", "0 %"}, {"hitsPerAttempts", "0/0"}}));
}

}  // namespace
}  // namespace qv
