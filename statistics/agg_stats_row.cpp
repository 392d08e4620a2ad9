/*
 * Turns one participant's stored records into a grid row of named cells. The public builders
 * accept a player row, a team row or a variant of the two, and pass its uid, name and records to
 * one of two workers: a win/loss count for Cricket and Around the clock, or the fuller X01
 * computation for one start score. X01 reduces each day to one entry per figure and then merges
 * the days. Readers look cells up by column name, so the names written here are what they depend
 * on.
 */
#include "statistics/agg_stats_row.h"

#include <algorithm>

#include "statistics/x01_day_figures.h"

namespace qv {
namespace {

// Keeps an absent figure apart from a real 0: the cell becomes monostate instead of a number.
AggStatsCellValue figure(std::optional<double> value) {
  return value ? AggStatsCellValue(*value) : AggStatsCellValue();
}

// Losses are whatever wins leave over, so matchesWon must be 0 or 1 in each record: values 1, 0, 1
// give three games, two wins, one loss.
template <class Record>
AggStatsRow winLossRow(const std::string& uid, const std::string& name, const StatsByDay<Record>& days) {
  std::int64_t games = 0;
  std::int64_t wins = 0;
  for (const auto& [day, records] : days) {
    games += static_cast<std::int64_t>(records.size());
    for (const auto& record : records) wins += record->matchesWon;
  }
  return {{{"id", uid}, {"name", name}, {"gamesPlayed", games}, {"wins", wins}, {"losses", games - wins}}};
}

AggStatsRow x01Row(const std::string& uid, const std::string& name, const X01StatsByScore& byScore,
                   std::int64_t startScore) {
  // A shared empty map lets a participant without games at this start score run through the same
  // code. The row then still has its id and name, with zero counts and empty averages.
  static const StatsByDay<X01Statistics> kNoDays;
  const StatsByDay<X01Statistics>* found = byScore.get(startScore);
  const StatsByDay<X01Statistics>& days = found ? *found : kNoDays;

  std::int64_t games = 0;
  std::int64_t wins = 0;
  std::int64_t hits = 0;
  std::int64_t attempts = 0;
  std::vector<MinAvgMaxSum> visitDays;
  std::vector<MinAvgMaxSum> legDays;
  std::vector<double> first9Days;
  visitDays.reserve(days.size());
  legDays.reserve(days.size());
  // Each record keeps its figures in allocations of their own; asking for all of them first lets the
  // memory loads overlap instead of stalling the merges one by one.
  for (const auto& [day, records] : days) {
    for (const auto& record : records) {
      const X01StatisticsData& r = record.data();
      __builtin_prefetch(&r.roundScore.data());
      __builtin_prefetch(&r.dartsPerLeg.data());
      __builtin_prefetch(&r.hitAttempts.data());
    }
  }
  for (const auto& [day, records] : days) {
    // An empty day would add nothing to the counts or the day lists.
    if (records.empty()) continue;
    games += static_cast<std::int64_t>(records.size());
    // One pass over the day's games for every figure: the records are scattered in memory.
    MinAvgMaxMean visits;
    MinAvgMaxMean legs;
    double first9Sum = 0.0;
    int first9Count = 0;
    for (const auto& record : records) {
      const X01StatisticsData& r = record.data();
      visits.add(MinAvgMaxSum::of(r.roundScore));
      legs.add(MinAvgMaxSum::of(r.dartsPerLeg));
      // Day means come first here too: first-nine averages of 60 and 40 on one day and 80 on
      // another give 50 and 80, so the cell shows 65.
      if (r.first9dartsAvg) {
        first9Sum += *r.first9dartsAvg;
        ++first9Count;
      }
      wins += r.matchesWon;
      hits += r.hitAttempts->hit;
      attempts += r.hitAttempts->attempts;
    }
    // A day on which no game holds the figure gives no entry.
    if (visits.count > 0) visitDays.push_back(visits.mean());
    if (legs.count > 0) legDays.push_back(legs.mean());
    if (first9Count > 0) first9Days.push_back(first9Sum / first9Count);
  }

  std::optional<double> average;
  // With no day entry the average stays unset, and its cell ends up empty rather than 0.
  if (!visitDays.empty()) average = meanOfDays(visitDays).avg;
  std::optional<double> first9;
  if (!first9Days.empty()) {
    double sum = 0.0;
    for (const double value : first9Days) sum += value;
    first9 = sum / static_cast<double>(first9Days.size());
  }
  std::optional<double> bestLeg;
  std::optional<double> worstLeg;
  for (const auto& leg : legDays) {
    // Fewer darts make a better leg, so the best is the smallest min and the worst the largest
    // max. Both are picked from the day entries, not from single games; an entry lacking one of
    // them is passed over.
    if (leg.min) bestLeg = bestLeg ? std::min(*bestLeg, *leg.min) : *leg.min;
    if (leg.max) worstLeg = worstLeg ? std::max(*worstLeg, *leg.max) : *leg.max;
  }
  // Pooled over all games, so 3 hits in 8 attempts give 37.5. Without attempts the cell holds 0,
  // not an empty value as the averages do.
  const double checkoutPercentage =
      attempts != 0 ? static_cast<double>(hits) / static_cast<double>(attempts) * 100.0 : 0.0;

  return {{{"id", uid},
           {"name", name},
           {"gamesPlayed", games},
           {"average", figure(average)},
           {"first9dartsAvg", figure(first9)},
           {"checkoutPercentage", checkoutPercentage},
           {"bestLeg", figure(bestLeg)},
           {"worstLeg", figure(worstLeg)},
           {"wins", wins},
           {"losses", games - wins}}};
}

// Works for players and teams alike because both row types offer the same fields through data().
template <class Row>
AggStatsRow winLossRowOf(const Row& row) {
  return winLossRow(row.data().uid, row.data().name, row.data().aggregatedStatistics);
}

template <class Row>
AggStatsRow x01RowOf(const Row& row, std::int64_t startScore) {
  return x01Row(row.data().uid, row.data().name, row.data().aggregatedStatistics, startScore);
}

}  // namespace

// Searches the cells in order. The pointer refers into this row, so it must not be used after the
// row is gone or its cells change.
const AggStatsCellValue* AggStatsRow::find(std::string_view column) const {
  const auto it =
      std::find_if(cells.begin(), cells.end(), [&](const AggStatsCell& c) { return c.column == column; });
  return it == cells.end() ? nullptr : &it->value;
}

AggStatsRow buildCricketStatsRow(const CricketPlayerAggregatedStatistics& value) {
  return winLossRowOf(value);
}
AggStatsRow buildCricketStatsRow(const CricketTeamAggregatedStatistics& value) { return winLossRowOf(value); }
AggStatsRow buildCricketStatsRow(const CricketAggStatsValue& value) {
  // The lambda is compiled once per row type in the variant, so a new alternative must offer the
  // same data() fields.
  return std::visit([](const auto& row) { return winLossRowOf(row); }, value);
}
// A row without cells makes find() return nullptr for every column.
AggStatsRow buildCricketStatsRow(std::nullopt_t) { return {}; }

AggStatsRow buildAtcStatsRow(const AtcPlayerStats& value) { return winLossRowOf(value); }
AggStatsRow buildAtcStatsRow(const AtcTeamStats& value) { return winLossRowOf(value); }
AggStatsRow buildAtcStatsRow(const AtcAggStatsValue& value) {
  return std::visit([](const auto& row) { return winLossRowOf(row); }, value);
}

AggStatsRow buildX01StatsRow(const X01PlayerAggregatedStatistics& value, std::int64_t startScore) {
  return x01RowOf(value, startScore);
}
AggStatsRow buildX01StatsRow(const X01TeamAggregatedStatistics& value, std::int64_t startScore) {
  return x01RowOf(value, startScore);
}
AggStatsRow buildX01StatsRow(const X01AggStatsValue& value, std::int64_t startScore) {
  return std::visit([&](const auto& row) { return x01RowOf(row, startScore); }, value);
}
AggStatsRow buildX01StatsRow(std::nullopt_t, std::int64_t) { return {}; }

}  // namespace qv
