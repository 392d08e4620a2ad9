/*
 * Checks that folding cricket records adds up their counters, in the overall total as well as for
 * each target number, and gives back a new record. The order of the keys is tested along with the
 * sums: a fold starts from a fixed list of numbers and puts others behind it. Two small records,
 * first one alone and then both, cover numbers held by both, by one and by neither. A separate
 * test pins the text and index forms of the statistics enums.
 */
#include "statistics/cricket_statistics_fold.h"

#include <gtest/gtest.h>

#include "statistics/stats_enums.h"

namespace qv {
namespace {

// Gives every counter a different value, so that a swapped or forgotten field shows up in a sum:
// counters(1) has score 1 and trebles 7.
CricketTargetNumber counters(std::int64_t n) {
  return CricketTargetNumber(CricketTargetNumber::Args{.score = n,
                                                       .darts = n + 1,
                                                       .total = n + 2,
                                                       .totalToScore = n + 3,
                                                       .singles = n + 4,
                                                       .doubles = n + 5,
                                                       .trebles = n + 6});
}

// The keys come in the map's own order, so comparing them also checks where a new key was put.
std::vector<std::int64_t> keysOf(const CricketStatistics& s) { return s->singlesDoublesTrebles.keys(); }

TEST(CricketStatisticsFold, SumsCountersNumberByNumber) {
  const std::vector<std::int64_t> defaultKeys = {0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25};

  const CricketStatistics none = foldCricketStatistics({});
  EXPECT_EQ(keysOf(none), defaultKeys);
  EXPECT_EQ(none->rounds, 0);

  // A record that lacks the default keys, holding 20 and the odd key 7.
  const CricketStatistics a(CricketStatistics::Args{
      .rounds = 3,
      .legsWon = 1,
      .singlesDoublesTreblesTotal = counters(1),
      .singlesDoublesTrebles =
          OrderedMap<std::int64_t, CricketTargetNumber>{{20, counters(1)}, {7, counters(2)}}});
  const CricketStatistics one = foldCricketStatistics(std::vector<CricketStatistics>{a});
  EXPECT_NE(one->uid, a->uid);
  EXPECT_EQ(one->rounds, 3);
  auto withSeven = defaultKeys;
  withSeven.push_back(7);
  EXPECT_EQ(keysOf(one), withSeven);  // a key found only later goes to the end
  EXPECT_EQ(one->singlesDoublesTrebles.at(20), counters(1));

  // Its keys 20 and 25 are both default ones, so adding this record leaves the key order as it was
  // with the first record alone.
  const CricketStatistics b(CricketStatistics::Args{
      .rounds = 4,
      .setsWon = 1,
      .matchesWon = 1,
      .singlesDoublesTreblesTotal = counters(10),
      .singlesDoublesTrebles =
          OrderedMap<std::int64_t, CricketTargetNumber>{{20, counters(10)}, {25, counters(3)}}});
  const CricketStatistics two = foldCricketStatistics(std::vector<CricketStatistics>{a, b});
  EXPECT_EQ(two->rounds, 7);
  EXPECT_EQ(two->legsWon, 1);
  EXPECT_EQ(two->setsWon, 1);
  EXPECT_EQ(two->matchesWon, 1);
  EXPECT_EQ(two->singlesDoublesTrebles.at(20), addCricketTargetNumbers(counters(1), counters(10)));
  EXPECT_EQ(two->singlesDoublesTrebles.at(20)->trebles, 7 + 16);
  EXPECT_EQ(two->singlesDoublesTrebles.at(7), counters(2));  // only in one record: unchanged
  EXPECT_EQ(two->singlesDoublesTrebles.at(25), counters(3));
  EXPECT_EQ(two->singlesDoublesTreblesTotal->score, 11);
  EXPECT_EQ(keysOf(two), withSeven);
}

// The text is the type's name, a dot and the enumerator's name.
TEST(StatsEnums, TextForms) {
  EXPECT_EQ(enumText(X01StatsGroup::checkout), "X01StatsGroup.checkout");
  EXPECT_EQ(enumText(DateRangeType::lastMonth), "DateRangeType.lastMonth");
  EXPECT_EQ(enumText(StatsType::graph), "StatsType.graph");
  EXPECT_EQ(enumIndex(AtcStatsGroup::wins), 1);
}

}  // namespace
}  // namespace qv
