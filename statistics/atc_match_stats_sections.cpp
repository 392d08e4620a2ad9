/*
 * Lays out one match record as label and text rows for the chosen group, score or wins. Hits are
 * worked back from the hit rate and the darts thrown instead of being read from the record.
 */
#include "statistics/atc_match_stats_sections.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "statistics/stat_number_format.h"

namespace qv {
namespace {

std::string hitRateText(double hitRate) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %%", roundToDecimals(1, hitRate));
  return text;
}

}  // namespace

// A rate of 25 over 30 darts gives 7.5, which llround takes to 8. A rate stored already rounded
// can shift the result.
std::int64_t atcHits(const AtcStatistics& record) {
  return std::llround(record->hitRate / 100.0 * static_cast<double>(record->dartsThrown));
}

StatsSections atcMatchStatsSections(AtcStatsGroup group, const AtcStatistics& record) {
  StatsSections out;
  switch (group) {
    case AtcStatsGroup::score:
      out.rows = {{"rounds", std::to_string(record->rounds)},
                  {"darts", std::to_string(record->dartsThrown)},
                  {"hits", std::to_string(atcHits(record))},
                  {"", hitRateText(record->hitRate), "Hit Rate"}};
      break;
    case AtcStatsGroup::wins:
      out.rows = {{"legs", std::to_string(record->legsWon)},
                  {"sets", std::to_string(record->setsWon)},
                  {"matches", std::to_string(record->matchesWon)}};
      break;
  }
  return out;
}

}  // namespace qv
