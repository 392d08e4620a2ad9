#pragma once

#include <string>
#include <vector>

#include "domain/cricket_statistics.h"
#include "statistics/stats_enums.h"
#include "statistics/x01_match_stats_sections.h"

namespace qv {

// One row of a target number's counters; the total row is labelled by a text key, a number's row by
// the number itself.
struct CricketHitsTextRow {
  std::string label;
  bool labelIsKey = false;
  CricketTargetNumber counters;
  friend bool operator==(const CricketHitsTextRow&, const CricketHitsTextRow&) = default;
};

struct CricketStatsSections {
  std::vector<StatTextRow> rows;
  std::vector<CricketHitsTextRow> hits;
};

// One Cricket record as a match statistics panel shows it: score (rounds, the total counters, then
// each target number from the bull down to the misses) or wins (legs, sets, matches).
CricketStatsSections cricketMatchStatsSections(CricketStatsGroup group, const CricketStatistics& record);

}  // namespace qv
