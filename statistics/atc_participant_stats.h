#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/atc_game.h"
#include "domain/atc_statistics.h"
#include "domain/value/color.h"
#include "domain/value/date_time.h"
#include "domain/value/ordered_map.h"

namespace qv {

// One participant's Around-the-clock games, grouped by calendar day (local midnight), days in the order
// first met; one match record per game. Built from the stored games on demand, never stored itself.
// A plain value: copying copies every record.
struct AtcParticipantStats {
  std::int64_t id = 0;
  std::string uid;
  std::string name;
  Color color;
  OrderedMap<DateTime, std::vector<AtcStatistics>> aggregatedStatistics;

  // The fields, read the same way as those of the stored aggregated rows.
  const AtcParticipantStats& data() const { return *this; }
};

// The row of a player and the row of a team: the same fields, kept apart by type like the other games' rows.
struct AtcPlayerStats : AtcParticipantStats {};
struct AtcTeamStats : AtcParticipantStats {};

// The rows of the players (of the teams) of `games`, keyed by uid in the order first met: each
// game adds the participant's match statistics under the game's local calendar day, with
// matchesWon 1 only for the game's winner. Bots make no row, and team members none of their own.
OrderedMap<std::string, AtcPlayerStats> atcPlayerStats(const std::vector<AtcGame>& games);
OrderedMap<std::string, AtcTeamStats> atcTeamStats(const std::vector<AtcGame>& games);

// The rows whose lower-cased name contains `nameFilter` (already lower-cased; empty keeps all).
template <class Row>
std::vector<Row> atcStatsFiltered(const OrderedMap<std::string, Row>& rows, const std::string& nameFilter);
// One page of the filtered rows: sorted by lower-cased name, equal ones as they come (descending when
// `descending`), from `offset`, at most 1000 rows, keyed by uid in page order.
template <class Row>
OrderedMap<std::string, Row> atcStatsPage(const OrderedMap<std::string, Row>& rows,
                                          const std::string& nameFilter, bool descending,
                                          std::int64_t offset);

}  // namespace qv
