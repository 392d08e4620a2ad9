/*
 * Makes, rewrites and reads the rows that hold one participant's game statistics: one match row, a
 * row for each set and a row for each leg of a set. The templates take the row types from the
 * links of the statistics row, so the same code serves players, teams and bots. Figures of a
 * single row go through assignStats and readStats, while this code handles the structure around
 * them.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "domain/cricket_statistics.h"
#include "domain/value/ordered_map.h"
#include "repositories/cricket/cricket_statistics_entity_mapper.h"
#include "repositories/frame/entity_family.h"
#include "repositories/frame/participant_rows.h"
#include "repositories/frame/plain_field_copy.h"
#include "repositories/frame/stored_link.h"
#include "store/schema/entities.h"

// The game statistics subgraph of a Cricket participant (match, sets and legs rows), in both
// directions, once for all three families. New rows get id 0.
namespace qv::cricketmap {

// Set and leg are written where the row has such columns: a match row takes neither, a set row the
// set, a leg row both.
template <class Row>
std::shared_ptr<Row> newStatsRow(const CricketStatistics& s, std::int64_t set = 0, std::int64_t leg = 0) {
  auto row = makeSharedRow<Row>(s);
  if constexpr (requires { row->set; }) row->set = set;
  if constexpr (requires { row->leg; }) row->leg = leg;
  assignStats(*row, s);
  return row;
}

template <class GameStats>
void addSetsAndLegs(GameStats& row, const CricketGameStatistics& s) {
  using Sets = LinkTargetOf<decltype(row.setsStats)>;
  using Legs = LinkTargetOf<decltype(row.legsStats)>;
  for (const auto& [set, stats] : s->setsStats) row.setsStats.add(newStatsRow<Sets>(stats, set));
  for (const auto& [set, legs] : s->legsStats) {
    // The nested map is flattened to one row for each leg: set 1 with legs 1 and 2 and set 2 with
    // leg 1 give the rows (1,1), (1,2) and (2,1).
    for (const auto& [leg, stats] : legs) row.legsStats.add(newStatsRow<Legs>(stats, set, leg));
  }
}

template <class GameStats>
std::shared_ptr<GameStats> newGameStats(const CricketGameStatistics& s) {
  auto row = makeSharedRow<GameStats>(s);
  row->matchStats.setTarget(newStatsRow<LinkTargetOf<decltype(row->matchStats)>>(s->matchStats));
  addSetsAndLegs(*row, s);
  return row;
}

// The kept match row is rewritten in place; the sets and legs rows are replaced by new ones.
template <class GameStats>
void updateGameStats(GameStats& row, const CricketGameStatistics& s) {
  if (auto* match = row.matchStats.target()) {
    assignStats(*match, s->matchStats);
  } else {
    row.matchStats.setTarget(newStatsRow<LinkTargetOf<decltype(row.matchStats)>>(s->matchStats));
  }
  // addSetsAndLegs appends, so the old rows must go first. readGameStats keeps the first row of a
  // number, so old rows left in place would hide the new figures.
  row.setsStats.clear();
  row.legsStats.clear();
  addSetsAndLegs(row, s);
}

// Sets and legs keep the first row of each number.
template <class GameStats>
CricketGameStatistics readGameStats(GameStats& row) {
  // Runs before any figures are decoded.
  checkSetsHaveTheirLegs(row);
  auto* match = storedTarget(row.matchStats);
  OrderedMap<std::int64_t, CricketStatistics> sets;
  for (auto* set : rowsByWriteOrder(row.setsStats)) {
    if (!sets.contains(set->set)) sets.set(set->set, readStats(*set));
  }
  OrderedMap<std::int64_t, OrderedMap<std::int64_t, CricketStatistics>> legs;
  for (auto* leg : rowsByWriteOrder(row.legsStats)) {
    OrderedMap<std::int64_t, CricketStatistics> inner;
    // The inner map is copied out, extended and put back, as the lookup gives a const pointer.
    // Rows (1,1), (1,2) and (2,1) thus build set 1 with two legs and set 2 with one.
    if (const auto* existing = legs.get(leg->set)) inner = *existing;
    // Leaves the outer map as it was, with the earlier row's figures.
    if (inner.contains(leg->leg)) continue;
    inner.set(leg->leg, readStats(*leg));
    legs.set(leg->set, std::move(inner));
  }
  auto args = plainArgs<CricketGameStatistics::Args>(row);
  // A missing match row gives default statistics, while the sets and legs are still read.
  args.matchStats = match ? readStats(*match) : CricketStatistics();
  args.setsStats = std::move(sets);
  args.legsStats = std::move(legs);
  return CricketGameStatistics(std::move(args));
}

// Each kind of participant's statistics rows are compiled once, in a unit of their own
// (cricket_game_statistics_entity_mapper_players.cpp and its two siblings), not all three in the
// game's mapper.
extern template std::shared_ptr<CricketPlayerGameStatisticsModel>
newGameStats<CricketPlayerGameStatisticsModel>(const CricketGameStatistics&);
// A new participant family needs its three declarations here and a unit that defines them.
extern template void updateGameStats<CricketPlayerGameStatisticsModel>(CricketPlayerGameStatisticsModel&,
                                                                       const CricketGameStatistics&);
extern template CricketGameStatistics readGameStats<CricketPlayerGameStatisticsModel>(
    CricketPlayerGameStatisticsModel&);
extern template std::shared_ptr<CricketTeamGameStatisticsModel> newGameStats<CricketTeamGameStatisticsModel>(
    const CricketGameStatistics&);
extern template void updateGameStats<CricketTeamGameStatisticsModel>(CricketTeamGameStatisticsModel&,
                                                                     const CricketGameStatistics&);
extern template CricketGameStatistics readGameStats<CricketTeamGameStatisticsModel>(
    CricketTeamGameStatisticsModel&);
extern template std::shared_ptr<CricketBotPlayerGameStatisticsModel>
newGameStats<CricketBotPlayerGameStatisticsModel>(const CricketGameStatistics&);
extern template void updateGameStats<CricketBotPlayerGameStatisticsModel>(
    CricketBotPlayerGameStatisticsModel&, const CricketGameStatistics&);
extern template CricketGameStatistics readGameStats<CricketBotPlayerGameStatisticsModel>(
    CricketBotPlayerGameStatisticsModel&);

}  // namespace qv::cricketmap
