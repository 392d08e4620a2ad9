#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/stats_fields.h"
#include "domain/value/color.h"
#include "statistics/agg_stats_value.h"
#include "statistics/date_range.h"
#include "statistics/stats_enums.h"

namespace qv {

// One point of a line: a day and its value.
struct ChartPoint {
  DateTime date;
  double value = 0.0;
  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// One point of a column series: a band's label and its count.
struct LabelCountPoint {
  std::string label;
  std::int64_t count = 0;
  friend bool operator==(const LabelCountPoint&, const LabelCountPoint&) = default;
};

// One participant's line over the days of a range. `color` is set where the line must wear the
// participant's own colour; otherwise the chart's palette colours the lines in order.
struct LineSeries {
  std::string name;
  std::vector<ChartPoint> points;
  std::optional<Color> color;
  bool dashed = false;
};

// One participant's columns, one per band, counts summed over the range.
struct ColumnSeries {
  std::string name;
  std::vector<LabelCountPoint> points;
};

// What one X01 card draws: lines over days, or (score and checkout bands) columns per band.
struct X01ChartSeries {
  std::vector<LineSeries> lines;
  std::vector<ColumnSeries> columns;
};

// The thirteen X01 cards in their order; `rounds` and `oneDartScore` have none.
inline constexpr std::array<X01StatsFields, 13> kX01ChartCards = {
    X01StatsFields::gamesPlayed, X01StatsFields::first9dartsAvg,    X01StatsFields::roundScore,
    X01StatsFields::dartsPerLeg, X01StatsFields::scoreIntervals,    X01StatsFields::checkout,
    X01StatsFields::hitAttempts, X01StatsFields::checkoutIntervals, X01StatsFields::legsWon,
    X01StatsFields::setsWon,     X01StatsFields::matchesWon,        X01StatsFields::breakOfThrow,
    X01StatsFields::holdOfThrow};

// The cards that show the MinAvgMaxType chooser above their chart.
bool isMinAvgMaxChartField(X01StatsFields field);
// The band cards, drawn as columns over a category axis.
bool isBandChartField(X01StatsFields field);

// Band labels: "0", "1-29", ... "180" and "2-39", "40-69", ... "170".
std::string_view scoreBandLabel(X01ScoreIntervalsStatFields band);
std::string_view checkoutBandLabel(X01CheckoutIntervalsStatFields band);

// The key under which a chart section registers its expansion controller: position, "-", metric name
// ("0-gamesPlayed", "3-matchesWon").
std::string chartSectionKey(std::size_t position, std::string_view metricName);

// The series of one X01 card: one line per participant in participant order (two for hit attempts:
// "<name>-hits" and the dashed "<name>-attempts" in the participant's colour), or one column series per
// participant for the band cards. Days come from the games of `startScore` in `range`; a day without
// games gives no point. A min/avg/max day value is the day's games merged and averaged by the number of
// them that hold the figure; a day on which none holds it gives no point. Fields without a card give
// nothing.
X01ChartSeries x01ChartSeries(X01StatsFields field, std::span<const X01AggStatsValue> participants,
                              std::int64_t startScore, const DateRange& range, MinAvgMaxType component);

// The four Cricket chart sections in order, and their titles: those of the Around-the-clock sections of
// the same name ("LEGS WON").
inline constexpr std::array<CricketStatsFields, 4> kCricketChartFields = {
    CricketStatsFields::rounds, CricketStatsFields::legsWon, CricketStatsFields::setsWon,
    CricketStatsFields::matchesWon};
std::string cricketChartTitle(CricketStatsFields field);

// One line per participant of the day sums of `field`; a field outside the four gives no series. A day
// stored without games still plots its 0.
std::vector<LineSeries> cricketChartSeries(CricketStatsFields field,
                                           std::span<const CricketAggStatsValue> participants,
                                           const DateRange& range);

// The six Around-the-clock chart sections.
enum class AtcChartMetric { hitRate, rounds, dartsThrown, legsWon, setsWon, matchesWon };
struct AtcChartSection {
  AtcChartMetric metric;
  std::string_view name;   // section key part
  std::string_view title;  // the same in every language
  bool percent;            // axis labels read "{value}%"
};
inline constexpr std::array<AtcChartSection, 6> kAtcChartSections = {{
    {AtcChartMetric::hitRate, "hitRate", "HIT RATE (%)", true},
    {AtcChartMetric::rounds, "rounds", "ROUNDS", false},
    {AtcChartMetric::dartsThrown, "dartsThrown", "DARTS THROWN", false},
    {AtcChartMetric::legsWon, "legsWon", "LEGS WON", false},
    {AtcChartMetric::setsWon, "setsWon", "SETS WON", false},
    {AtcChartMetric::matchesWon, "matchesWon", "MATCHES WON", false},
}};

// One line per participant: per day with games, the mean hit rate or the sum of the counter.
std::vector<LineSeries> atcChartSeries(AtcChartMetric metric, std::span<const AtcAggStatsValue> participants,
                                       const DateRange& range);

}  // namespace qv
