/*
 * Turns daily statistics records into the points that charts draw. The series functions walk the
 * participants in order, take the days that fall in the range and reduce the records of a day to
 * one number by a function chosen for the metric. A reducer that returns no value leaves the day
 * out instead of plotting a zero. Score and checkout bands go another way: their counts are added
 * over the whole range and become labelled columns.
 */
#include "statistics/agg_stats_chart_series.h"

#include <algorithm>

#include "statistics/x01_day_figures.h"

namespace qv {
namespace {

// Indexed by the band enum's value, so the order must follow the enum: index 2 reads "30-59".
// bandSeries() also takes its number of bands from the array size.
constexpr std::array<std::string_view, 7> kScoreBandLabels = {"0",       "1-29",    "30-59", "60-99",
                                                              "100-139", "140-179", "180"};
constexpr std::array<std::string_view, 6> kCheckoutBandLabels = {"2-39",    "40-69",   "70-99",
                                                                 "100-129", "130-169", "170"};

// The points of the days a range takes; `value` gives none where a day plots no point. A day stored
// without games plots only when `plotEmptyDays`.
template <class Record, class Value>
std::vector<ChartPoint> dayPoints(const StatsByDay<Record>& days, const DateRange& range, bool plotEmptyDays,
                                  Value&& value) {
  std::vector<ChartPoint> points;
  for (const auto& [day, records] : daysInRange(days, range)) {
    if (records->empty() && !plotEmptyDays) continue;
    // Tests whether there is a value, not what it is: a result of 0.0 still gets its point.
    if (const std::optional<double> v = value(*records)) points.push_back({day, *v});
  }
  return points;
}

// A participant without games of this start score gets a shared empty map. It is static so that
// the returned reference stays valid; otherwise the reference points into the participant's
// records.
const StatsByDay<X01Statistics>& x01Days(const X01AggStatsValue& participant, std::int64_t startScore) {
  static const StatsByDay<X01Statistics> kNoDays;
  const auto* days = aggStatsRecords(participant).get(startScore);
  return days ? *days : kNoDays;
}

// None for a day whose games hold no value for the figure: it plots no point.
std::optional<double> component(const MinAvgMaxSum& figure, MinAvgMaxType type) {
  switch (type) {
    case MinAvgMaxType::min:
      return figure.min;
    case MinAvgMaxType::avg:
      return figure.avg;
    case MinAvgMaxType::max:
      return figure.max;
  }
  return std::nullopt;
}

// Falls back to roundScore for every other field, so callers check isMinAvgMaxChartField() first.
X01MinAvgMaxField minAvgMaxField(X01StatsFields field) {
  switch (field) {
    case X01StatsFields::dartsPerLeg:
      return &X01StatisticsData::dartsPerLeg;
    case X01StatsFields::checkout:
      return &X01StatisticsData::checkout;
    default:
      return &X01StatisticsData::roundScore;
  }
}

using X01CounterField = std::int64_t X01StatisticsData::*;
// Returns a pointer to member, which lets one sumOf() serve all these counters. No value means
// that the field is not a plain counter.
std::optional<X01CounterField> counterField(X01StatsFields field) {
  switch (field) {
    case X01StatsFields::legsWon:
      return &X01StatisticsData::legsWon;
    case X01StatsFields::setsWon:
      return &X01StatisticsData::setsWon;
    case X01StatsFields::matchesWon:
      return &X01StatisticsData::matchesWon;
    case X01StatsFields::breakOfThrow:
      return &X01StatisticsData::breakOfThrow;
    case X01StatsFields::holdOfThrow:
      return &X01StatisticsData::holdOfThrow;
    default:
      return std::nullopt;
  }
}

// Adds in integers and converts once at the end, so fractions never enter the sum: 2, 0 and 3 give
// 5.0. An empty list gives 0.0.
template <class Record, class Field>
double sumOf(const std::vector<Record>& records, Field field) {
  std::int64_t sum = 0;
  for (const auto& record : records) sum += record.data().*field;
  return static_cast<double>(sum);
}

// Both band families share this loop, and `checkout` picks the array and the labels. Two games
// with 4 and 3 scores in "60-99" add up to 7 at index 3, on whichever days of the range they were
// played.
ColumnSeries bandSeries(const X01AggStatsValue& participant, const StatsByDay<X01Statistics>& days,
                        const DateRange& range, bool checkout) {
  ColumnSeries series{.name = aggStatsName(participant)};
  const std::size_t bands = checkout ? kCheckoutBandLabels.size() : kScoreBandLabels.size();
  std::vector<std::int64_t> counts(bands, 0);
  // Tells no games at all from games whose counts are all zero: the first gives a series without
  // points, the second a full set of columns at 0.
  bool anyGame = false;
  for (const auto& [day, records] : daysInRange(days, range)) {
    for (const auto& record : *records) {
      anyGame = true;
      for (std::size_t band = 0; band < bands; ++band) {
        counts[band] += checkout
                            ? record->checkoutIntervals[static_cast<X01CheckoutIntervalsStatFields>(band)]
                            : record->scoreIntervals[static_cast<X01ScoreIntervalsStatFields>(band)];
      }
    }
  }
  if (!anyGame) return series;
  for (std::size_t band = 0; band < bands; ++band) {
    const std::string_view label = checkout ? kCheckoutBandLabels[band] : kScoreBandLabels[band];
    series.points.push_back({std::string(label), counts[band]});
  }
  return series;
}

std::optional<double> atcDayValue(AtcChartMetric metric, const std::vector<AtcStatistics>& records) {
  switch (metric) {
    case AtcChartMetric::hitRate: {
      // Each game weighs the same, however many darts it took: rates of 40 and 60 give 50. The
      // empty check below keeps the mean from dividing by zero.
      double sum = 0.0;
      for (const auto& record : records) sum += record->hitRate;
      return records.empty() ? 0.0 : sum / static_cast<double>(records.size());
    }
    case AtcChartMetric::rounds:
      return sumOf(records, &AtcStatisticsData::rounds);
    case AtcChartMetric::dartsThrown:
      return sumOf(records, &AtcStatisticsData::dartsThrown);
    case AtcChartMetric::legsWon:
      return sumOf(records, &AtcStatisticsData::legsWon);
    case AtcChartMetric::setsWon:
      return sumOf(records, &AtcStatisticsData::setsWon);
    case AtcChartMetric::matchesWon:
      return sumOf(records, &AtcStatisticsData::matchesWon);
  }
  return std::nullopt;
}

using CricketCounterField = std::int64_t CricketStatisticsData::*;
// No value for the remaining fields, which makes cricketChartSeries() return no series.
std::optional<CricketCounterField> cricketCounterField(CricketStatsFields field) {
  switch (field) {
    case CricketStatsFields::rounds:
      return &CricketStatisticsData::rounds;
    case CricketStatsFields::legsWon:
      return &CricketStatisticsData::legsWon;
    case CricketStatsFields::setsWon:
      return &CricketStatisticsData::setsWon;
    case CricketStatsFields::matchesWon:
      return &CricketStatisticsData::matchesWon;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Keep in step with minAvgMaxField(): a field added only here would be plotted with the round
// score figures.
bool isMinAvgMaxChartField(X01StatsFields field) {
  return field == X01StatsFields::roundScore || field == X01StatsFields::dartsPerLeg ||
         field == X01StatsFields::checkout;
}

bool isBandChartField(X01StatsFields field) {
  return field == X01StatsFields::scoreIntervals || field == X01StatsFields::checkoutIntervals;
}

// The cast to an unsigned type turns a negative value into a huge one, so the single comparison
// covers both ends. Index 6 gives "180", and 7 gives an empty label.
std::string_view scoreBandLabel(X01ScoreIntervalsStatFields band) {
  const auto i = static_cast<std::size_t>(band);
  return i < kScoreBandLabels.size() ? kScoreBandLabels[i] : std::string_view();
}

std::string_view checkoutBandLabel(X01CheckoutIntervalsStatFields band) {
  const auto i = static_cast<std::size_t>(band);
  return i < kCheckoutBandLabels.size() ? kCheckoutBandLabels[i] : std::string_view();
}

// The position keeps sections apart even if they share a metric name.
std::string chartSectionKey(std::size_t position, std::string_view metricName) {
  return std::to_string(position) + "-" + std::string(metricName);
}

X01ChartSeries x01ChartSeries(X01StatsFields field, std::span<const X01AggStatsValue> participants,
                              std::int64_t startScore, const DateRange& range, MinAvgMaxType type) {
  X01ChartSeries out;
  // Leaves before the loop, so a field without a card yields no series at all instead of one empty
  // line per participant.
  if (std::find(kX01ChartCards.begin(), kX01ChartCards.end(), field) == kX01ChartCards.end()) return out;
  for (const auto& participant : participants) {
    const StatsByDay<X01Statistics>& days = x01Days(participant, startScore);
    const std::string& name = aggStatsName(participant);
    if (isBandChartField(field)) {
      out.columns.push_back(bandSeries(participant, days, range, field == X01StatsFields::checkoutIntervals));
      continue;
    }
    if (field == X01StatsFields::hitAttempts) {
      // Both lines wear this one colour, so the dashes are what tells attempts from hits.
      const Color color = aggStatsColor(participant);
      LineSeries hits{.name = name + "-hits", .color = color};
      LineSeries attempts{.name = name + "-attempts", .color = color, .dashed = true};
      for (const auto& [day, records] : daysInRange(days, range)) {
        // Skips the day for both lines at once, so they hold the same days and their points match
        // index by index.
        if (records->empty()) continue;
        std::int64_t hit = 0;
        std::int64_t tried = 0;
        for (const auto& record : *records) {
          hit += record->hitAttempts->hit;
          tried += record->hitAttempts->attempts;
        }
        hits.points.push_back({day, static_cast<double>(hit)});
        attempts.points.push_back({day, static_cast<double>(tried)});
      }
      out.lines.push_back(std::move(hits));
      out.lines.push_back(std::move(attempts));
      continue;
    }
    LineSeries line{.name = name};
    if (field == X01StatsFields::gamesPlayed) {
      // Counts the day's records: three games give 3.0. Empty days are dropped beforehand, so this
      // line never shows a 0.
      line.points = dayPoints(days, range, false, [](const auto& records) -> std::optional<double> {
        return static_cast<double>(records.size());
      });
    } else if (field == X01StatsFields::first9dartsAvg) {
      line.points = dayPoints(days, range, false, [](const auto& records) { return meanFirst9(records); });
    } else if (isMinAvgMaxChartField(field)) {
      // Looked up once per participant. The lambda below may capture it by reference because
      // dayPoints() finishes calling it before it returns.
      const X01MinAvgMaxField member = minAvgMaxField(field);
      line.points = dayPoints(days, range, false, [&](const auto& records) {
        // The day's games are merged first and `type` only picks a component of the result, so
        // another choice of type does not change the merging.
        return component(dayMinAvgMax(records, member), type);
      });
    } else if (const auto counter = counterField(field)) {
      line.points = dayPoints(days, range, false, [&](const auto& records) -> std::optional<double> {
        return sumOf(records, *counter);
      });
    }
    // Added even without points, so that the line at index n belongs to participant n and the
    // palette colours do not shift when a range holds no games for someone.
    out.lines.push_back(std::move(line));
  }
  return out;
}

// Matches the enumerator's name against the section names, so the two spellings must agree:
// legsWon finds "LEGS WON". A field without a section of that name gets an empty title.
std::string cricketChartTitle(CricketStatsFields field) {
  const std::string_view name = enumName(field);
  for (const AtcChartSection& section : kAtcChartSections) {
    if (section.name == name) return std::string(section.title);
  }
  return {};
}

std::vector<LineSeries> cricketChartSeries(CricketStatsFields field,
                                           std::span<const CricketAggStatsValue> participants,
                                           const DateRange& range) {
  std::vector<LineSeries> out;
  const auto counter = cricketCounterField(field);
  if (!counter) return out;
  for (const auto& participant : participants) {
    LineSeries line{.name = aggStatsName(participant)};
    // Passing true lets days without games through to sumOf(), whose sum over no records is the 0
    // they plot.
    line.points = dayPoints(aggStatsRecords(participant), range, true,
                            [&](const std::vector<CricketStatistics>& records) -> std::optional<double> {
                              return sumOf(records, *counter);
                            });
    out.push_back(std::move(line));
  }
  return out;
}

std::vector<LineSeries> atcChartSeries(AtcChartMetric metric, std::span<const AtcAggStatsValue> participants,
                                       const DateRange& range) {
  std::vector<LineSeries> out;
  for (const auto& participant : participants) {
    LineSeries line{.name = aggStatsName(participant)};
    // Empty days are dropped before atcDayValue() sees them, so a plotted 0 comes from games that
    // were played.
    line.points =
        dayPoints(aggStatsRecords(participant), range, false,
                  [&](const std::vector<AtcStatistics>& records) { return atcDayValue(metric, records); });
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace qv
