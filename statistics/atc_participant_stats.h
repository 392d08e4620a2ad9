#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace qv
