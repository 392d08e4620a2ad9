#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/x01_statistics.h"
#include "statistics/agg_stats_panel_figures.h"
#include "statistics/stats_enums.h"

namespace qv {

// What a statistics panel shows, as texts: labelled values, min/avg/max rows and labelled counts.
// Labels that are translated are given by their text key; band labels are the same in every language.
struct StatTextRow {
  std::string labelKey;
  std::string value;
  // Without a key: a label that reads the same in every language.
  std::string label;
  friend bool operator==(const StatTextRow&, const StatTextRow&) = default;
};

// A min/avg/max triple as shown: each figure formatted, or "-" in all three places when nothing was
// measured.
struct MinAvgMaxTexts {
  std::string min;
  std::string avg;
  std::string max;
  friend bool operator==(const MinAvgMaxTexts&, const MinAvgMaxTexts&) = default;
};
MinAvgMaxTexts minAvgMaxTexts(const MinAvgMax& value);

struct MinAvgMaxTextRow {
  std::string labelKey;
  MinAvgMaxTexts values;
  friend bool operator==(const MinAvgMaxTextRow&, const MinAvgMaxTextRow&) = default;
};

struct StatCountRow {
  std::string label;
  std::int64_t count = 0;
  friend bool operator==(const StatCountRow&, const StatCountRow&) = default;
};

struct StatsSections {
  std::vector<StatTextRow> rows;
  std::vector<MinAvgMaxTextRow> minAvgMaxRows;
  std::vector<StatCountRow> counts;
};

// One X01 record as a match statistics panel shows it for a group: score (rounds, first-nine average,
// round score, darts per leg, score bands), checkout (rate, hits of attempts, checkout score, checkout
// bands) or wins (legs, sets, matches, break and hold of throw).
StatsSections x01MatchStatsSections(X01StatsGroup group, const X01Statistics& record);

// The same rows for one participant's figures over a date range, games played in place of rounds.
StatsSections x01AggStatsSections(X01StatsGroup group, const X01RangeFigures& figures);

}  // namespace qv
