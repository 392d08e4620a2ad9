#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "statistics/agg_stats_value.h"

namespace qv {

// A cell's value: text (id, name), a count, or a figure; monostate where a figure is absent.
using AggStatsCellValue = std::variant<std::monostate, std::string, std::int64_t, double>;

// One cell of an aggregated-statistics grid row: the column it belongs to and its value.
struct AggStatsCell {
  std::string column;
  AggStatsCellValue value;
  friend bool operator==(const AggStatsCell&, const AggStatsCell&) = default;
};

// One participant's grid row of an aggregated-statistics table, cells in column order. The `id` cell
// holds the participant's uid, the key of its value in the controller's state.
struct AggStatsRow {
  std::vector<AggStatsCell> cells;

  // The cell of `column`, or nullptr when the row has none.
  const AggStatsCellValue* find(std::string_view column) const;
};

// Cricket and Around the clock: id, name, gamesPlayed, wins, losses over every stored game; every game
// not won counts as lost. A missing value gives a row without cells.
AggStatsRow buildCricketStatsRow(const CricketPlayerAggregatedStatistics& value);
AggStatsRow buildCricketStatsRow(const CricketTeamAggregatedStatistics& value);
AggStatsRow buildCricketStatsRow(const CricketAggStatsValue& value);
AggStatsRow buildCricketStatsRow(std::nullopt_t);
AggStatsRow buildAtcStatsRow(const AtcPlayerStats& value);
AggStatsRow buildAtcStatsRow(const AtcTeamStats& value);
AggStatsRow buildAtcStatsRow(const AtcAggStatsValue& value);

// X01 over the games of `startScore` only: id, name, gamesPlayed, average, first9dartsAvg,
// checkoutPercentage, bestLeg, worstLeg, wins, losses. The averages are means of day means (every day
// weighs the same, however many games it holds), rounded to one decimal at every merge; games and days
// without a figure leave the divisors, while games played, wins, losses and the checkout percentage count
// every game. A missing value gives a row without cells.
AggStatsRow buildX01StatsRow(const X01PlayerAggregatedStatistics& value, std::int64_t startScore);
AggStatsRow buildX01StatsRow(const X01TeamAggregatedStatistics& value, std::int64_t startScore);
AggStatsRow buildX01StatsRow(const X01AggStatsValue& value, std::int64_t startScore);
AggStatsRow buildX01StatsRow(std::nullopt_t, std::int64_t startScore);

}  // namespace qv
