/*
 * Turns X01 figures into the text rows of a statistics panel. A single record and a date range are
 * both first laid out as the same intermediate struct, and one function then picks the rows for
 * the requested group from it. The two sources therefore share labels, order and formatting, and
 * differ only in the first score row and where the numbers come from.
 */
#include "statistics/x01_match_stats_sections.h"

#include "statistics/stat_number_format.h"

namespace qv {
namespace {

// Copies each label into an owned string, so the rows don't depend on the storage behind the
// views.
std::vector<StatCountRow> countRows(const std::vector<std::pair<std::string_view, std::int64_t>>& bands) {
  std::vector<StatCountRow> rows;
  for (const auto& [label, count] : bands) rows.push_back({std::string(label), count});
  return rows;
}

}  // namespace

MinAvgMaxTexts minAvgMaxTexts(const MinAvgMax& value) {
  // Dashes need all three figures to be absent. If just one is missing it is formatted as "0", so
  // none, 45.5 and 60 read "0", "45.50" and "60".
  if (!value->min && !value->avg && !value->max) return {"-", "-", "-"};
  return {formatStatValue(value->min), formatStatValue(value->avg), formatStatValue(value->max)};
}

namespace {

// The figures both a match record and a range show, with the first score row given.
struct X01Shown {
  StatTextRow firstRow;
  std::optional<double> first9Average;
  // These references borrow from the caller's record or range figures, so a value of this struct
  // must not outlive them.
  const MinAvgMax& roundScore;
  const MinAvgMax& dartsPerLeg;
  const MinAvgMax& checkout;
  const HitAttempts& hitAttempts;
  const ScoreIntervals& scoreIntervals;
  const CheckoutIntervals& checkoutIntervals;
  std::int64_t legsWon, setsWon, matchesWon, breakOfThrow, holdOfThrow;
};

StatsSections sections(X01StatsGroup group, const X01Shown& shown) {
  StatsSections out;
  switch (group) {
    case X01StatsGroup::score:
      out.rows = {shown.firstRow, {"first9DartsAverageLabel", formatStatValue(shown.first9Average)}};
      out.minAvgMaxRows = {{"roundScore", minAvgMaxTexts(shown.roundScore)},
                           {"dartsPerLeg", minAvgMaxTexts(shown.dartsPerLeg)}};
      out.counts = countRows(scoreBandRows(shown.scoreIntervals));
      break;
    case X01StatsGroup::checkout:
      out.rows = {{"checkoutSuccessRate", checkoutRateText(shown.hitAttempts)},
                  {"hitsPerAttempts", hitAttemptsText(shown.hitAttempts)}};
      out.minAvgMaxRows = {{"checkoutScore", minAvgMaxTexts(shown.checkout)}};
      out.counts = countRows(checkoutBandRows(shown.checkoutIntervals));
      break;
    case X01StatsGroup::wins:
      // Counters are printed as plain integers. This group fills neither min/avg/max rows nor
      // counts, so both lists stay empty.
      out.rows = {{"legs", std::to_string(shown.legsWon)},
                  {"sets", std::to_string(shown.setsWon)},
                  {"matches", std::to_string(shown.matchesWon)},
                  {"breakOfThrow", std::to_string(shown.breakOfThrow)},
                  {"holdOfThrow", std::to_string(shown.holdOfThrow)}};
      break;
  }
  return out;
}

}  // namespace

StatsSections x01MatchStatsSections(X01StatsGroup group, const X01Statistics& record) {
  // The values are matched to the struct by position. The last five are all integers, so swapping
  // two of them, here or in the struct, still compiles but shows counts under the wrong label.
  return sections(group, {{"rounds", std::to_string(record->rounds)},
                          record->first9dartsAvg,
                          record->roundScore,
                          record->dartsPerLeg,
                          record->checkout,
                          record->hitAttempts,
                          record->scoreIntervals,
                          record->checkoutIntervals,
                          record->legsWon,
                          record->setsWon,
                          record->matchesWon,
                          record->breakOfThrow,
                          record->holdOfThrow});
}

StatsSections x01AggStatsSections(X01StatsGroup group, const X01RangeFigures& figures) {
  return sections(group, {{"gamesPlayed", std::to_string(figures.gamesPlayed)},
                          figures.first9Average,
                          figures.roundScore,
                          figures.dartsPerLeg,
                          figures.checkout,
                          figures.hitAttempts,
                          figures.scoreIntervals,
                          figures.checkoutIntervals,
                          figures.legsWon,
                          figures.setsWon,
                          figures.matchesWon,
                          figures.breakOfThrow,
                          figures.holdOfThrow});
}

}  // namespace qv
