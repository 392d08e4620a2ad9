#include "statistics/x01_match_stats_sections.h"

#include "statistics/agg_stats_panel_figures.h"
#include "statistics/stat_number_format.h"

namespace qv {
namespace {

std::vector<StatCountRow> countRows(const std::vector<std::pair<std::string_view, std::int64_t>>& bands) {
  std::vector<StatCountRow> rows;
  for (const auto& [label, count] : bands) rows.push_back({std::string(label), count});
  return rows;
}

}  // namespace

MinAvgMaxTexts minAvgMaxTexts(const MinAvgMax& value) {
  if (!value->min && !value->avg && !value->max) return {"-", "-", "-"};
  return {formatStatValue(value->min), formatStatValue(value->avg), formatStatValue(value->max)};
}

StatsSections x01MatchStatsSections(X01StatsGroup group, const X01Statistics& record) {
  StatsSections out;
  switch (group) {
    case X01StatsGroup::score:
      out.rows = {{"rounds", std::to_string(record->rounds)},
                  {"first9DartsAverageLabel", formatStatValue(record->first9dartsAvg)}};
      out.minAvgMaxRows = {{"roundScore", minAvgMaxTexts(record->roundScore)},
                           {"dartsPerLeg", minAvgMaxTexts(record->dartsPerLeg)}};
      out.counts = countRows(scoreBandRows(record->scoreIntervals));
      break;
    case X01StatsGroup::checkout:
      out.rows = {{"checkoutSuccessRate", checkoutRateText(record->hitAttempts)},
                  {"hitsPerAttempts", hitAttemptsText(record->hitAttempts)}};
      out.minAvgMaxRows = {{"checkoutScore", minAvgMaxTexts(record->checkout)}};
      out.counts = countRows(checkoutBandRows(record->checkoutIntervals));
      break;
    case X01StatsGroup::wins:
      out.rows = {{"legs", std::to_string(record->legsWon)},
                  {"sets", std::to_string(record->setsWon)},
                  {"matches", std::to_string(record->matchesWon)},
                  {"breakOfThrow", std::to_string(record->breakOfThrow)},
                  {"holdOfThrow", std::to_string(record->holdOfThrow)}};
      break;
  }
  return out;
}

}  // namespace qv
