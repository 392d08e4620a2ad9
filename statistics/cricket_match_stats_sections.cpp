/*
 * Turns one Cricket record into what a panel shows for the chosen group: plain figures go to
 * `rows` as text and target counters to `hits`, which the wins group leaves empty.
 */
#include "statistics/cricket_match_stats_sections.h"

#include <algorithm>
#include <utility>

namespace qv {

CricketStatsSections cricketMatchStatsSections(CricketStatsGroup group, const CricketStatistics& record) {
  CricketStatsSections out;
  switch (group) {
    case CricketStatsGroup::score: {
      out.rows = {{"rounds", std::to_string(record->rounds)}};
      out.hits.push_back({"total", true, record->singlesDoublesTreblesTotal});
      std::vector<std::pair<std::int64_t, CricketTargetNumber>> numbers(record->singlesDoublesTrebles.begin(),
                                                                        record->singlesDoublesTrebles.end());
      // Sorts a copy, since the record is const and its map has an order of its own. Highest
      // number first: 15, 20, 25 come out as 25, 20, 15.
      std::stable_sort(numbers.begin(), numbers.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });
      for (const auto& [number, counters] : numbers)
        out.hits.push_back({std::to_string(number), false, counters});
      break;
    }
    case CricketStatsGroup::wins:
      out.rows = {{"legs", std::to_string(record->legsWon)},
                  {"sets", std::to_string(record->setsWon)},
                  {"matches", std::to_string(record->matchesWon)}};
      break;
  }
  return out;
}

}  // namespace qv
