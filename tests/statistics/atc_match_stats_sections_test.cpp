/*
 * Checks the text rows that atcMatchStatsSections makes from one match record, for the score group
 * and for the wins group.
 */
#include "statistics/atc_match_stats_sections.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

AtcStatistics record(std::int64_t darts, double hitRate) {
  return AtcStatistics(
      {.rounds = 4, .legsWon = 2, .setsWon = 1, .matchesWon = 1, .dartsThrown = darts, .hitRate = hitRate});
}

TEST(AtcMatchStatsSections, TheScoreGroupShowsDartsHitsAndTheHitRateToOnePlace) {
  // The records are given no hit count, so the expected hits follow from darts times rate: 12
  // darts at 25 % make 3. Rounding matters as well, since 3 darts at 33.33... % or 21 at 95.23...
  // % need not multiply out to an exact whole number.
  const struct {
    std::int64_t darts;
    double hitRate;
    const char* hits;
    const char* rate;
  } cases[] = {
      {12, 25.0, "3", "25.0 %"},
      {0, 0.0, "0", "0.0 %"},
      {3, 100.0 / 3.0, "1", "33.3 %"},
      {2, 75.0, "2", "75.0 %"},  // 1.5 hits round away from zero
      {21, 100.0 * 20 / 21, "20", "95.2 %"},
  };
  for (const auto& c : cases) {
    // Names the dart count in a failure, as the cases have no titles.
    SCOPED_TRACE(c.darts);
    const StatsSections shown = atcMatchStatsSections(AtcStatsGroup::score, record(c.darts, c.hitRate));
    EXPECT_EQ(shown.rows, (std::vector<StatTextRow>{{"rounds", "4"},
                                                    {"darts", std::to_string(c.darts)},
                                                    {"hits", c.hits},
                                                    {"", c.rate, "Hit Rate"}}));
    EXPECT_TRUE(shown.minAvgMaxRows.empty());
    EXPECT_TRUE(shown.counts.empty());
  }
}

TEST(AtcMatchStatsSections, TheWinsGroupShowsLegsSetsAndMatchesOnly) {
  EXPECT_EQ(atcMatchStatsSections(AtcStatsGroup::wins, record(9, 50.0)).rows,
            (std::vector<StatTextRow>{{"legs", "2"}, {"sets", "1"}, {"matches", "1"}}));
}

}  // namespace
}  // namespace qv
