#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "domain/cricket_aggregated_statistics.h"
#include "domain/x01_aggregated_statistics.h"
#include "statistics/atc_participant_stats.h"

namespace qv {

// One participant's statistics as the aggregated-statistics page receives it: a player's or a team's row
// of its game type.
using X01AggStatsValue = std::variant<X01PlayerAggregatedStatistics, X01TeamAggregatedStatistics>;
using CricketAggStatsValue = std::variant<CricketPlayerAggregatedStatistics, CricketTeamAggregatedStatistics>;
using AtcAggStatsValue = std::variant<AtcPlayerStats, AtcTeamStats>;

// A game's records by calendar day (local midnight), one record per game.
template <class Record>
using StatsByDay = OrderedMap<DateTime, std::vector<Record>>;
using X01StatsByScore = OrderedMap<std::int64_t, StatsByDay<X01Statistics>>;

template <class... Rows>
const std::string& aggStatsName(const std::variant<Rows...>& value) {
  return std::visit([](const auto& row) -> const std::string& { return row.data().name; }, value);
}
template <class... Rows>
const std::string& aggStatsUid(const std::variant<Rows...>& value) {
  return std::visit([](const auto& row) -> const std::string& { return row.data().uid; }, value);
}
template <class... Rows>
Color aggStatsColor(const std::variant<Rows...>& value) {
  return std::visit([](const auto& row) { return row.data().color; }, value);
}
// X01: start score -> day -> records; Cricket and Around the clock: day -> records.
template <class... Rows>
const auto& aggStatsRecords(const std::variant<Rows...>& value) {
  return std::visit(
      [](const auto& row) -> const auto& { return row.data().aggregatedStatistics; }, value);
}

}  // namespace qv
