#pragma once

#include <cstdint>

#include "domain/atc_statistics.h"
#include "statistics/stats_enums.h"
#include "statistics/x01_match_stats_sections.h"

namespace qv {

// The hits behind a record: the hit rate's share of the darts, rounded half away from zero.
std::int64_t atcHits(const AtcStatistics& record);

// One Around-the-clock record as a match statistics panel shows it: score (rounds, darts, hits and the
// hit rate with one decimal, "25.0 %", labelled "Hit Rate" in every language) or wins (legs, sets,
// matches).
StatsSections atcMatchStatsSections(AtcStatsGroup group, const AtcStatistics& record);

}  // namespace qv
