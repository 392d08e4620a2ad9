#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/cricket_statistics.h"
#include "domain/x01_statistics.h"
#include "statistics/agg_stats_value.h"
#include "statistics/date_range.h"

namespace qv {

// One participant's X01 figures over a range of days for the games of one start score, as the table
// view's panels show them. Min/avg/max figures are means of day means over the games and days that hold
// a value; the first-nine average is the plain mean of the games that have one.
struct X01RangeFigures {
  std::int64_t gamesPlayed = 0;
  std::optional<double> first9Average;
  MinAvgMax roundScore;
  MinAvgMax dartsPerLeg;
  MinAvgMax checkout;
  HitAttempts hitAttempts;
  ScoreIntervals scoreIntervals;
  CheckoutIntervals checkoutIntervals;
  std::int64_t legsWon = 0;
  std::int64_t setsWon = 0;
  std::int64_t matchesWon = 0;
  std::int64_t breakOfThrow = 0;
  std::int64_t holdOfThrow = 0;
};
X01RangeFigures x01RangeFigures(const X01AggStatsValue& participant, std::int64_t startScore,
                                const DateRange& range);

// The band rows of a panel, highest band first: ("180", s180), ("140+", s140_179) ... ("0", s0), and
// ("170", c170), ("130+", c130_169) ... ("2+", c39).
std::vector<std::pair<std::string_view, std::int64_t>> scoreBandRows(const ScoreIntervals& bands);
std::vector<std::pair<std::string_view, std::int64_t>> checkoutBandRows(const CheckoutIntervals& bands);

// "37.50 %" for 3 of 8 (the rate rounded to one decimal, shown as a figure), "0 %" without attempts.
std::string checkoutRateText(const HitAttempts& hitAttempts);
// "3/8".
std::string hitAttemptsText(const HitAttempts& hitAttempts);

// One participant's Cricket games in a range folded into one record.
struct CricketRangeFigures {
  std::int64_t gamesPlayed = 0;
  CricketStatistics folded;
};
CricketRangeFigures cricketRangeFigures(const CricketAggStatsValue& participant, const DateRange& range);

// One participant's Around-the-clock games in a range: counters summed, the hit rate their plain mean
// (0 without games).
struct AtcRangeFigures {
  std::int64_t gamesPlayed = 0;
  std::int64_t rounds = 0;
  std::int64_t dartsThrown = 0;
  double hitRate = 0.0;
  std::int64_t matchesWon = 0;
  std::int64_t legsWon = 0;
  std::int64_t setsWon = 0;
};
AtcRangeFigures atcRangeFigures(const AtcAggStatsValue& participant, const DateRange& range);
// The hit rate with one decimal and "%": "50.0%".
std::string atcHitRateText(double hitRate);

}  // namespace qv
