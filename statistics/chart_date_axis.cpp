#include "statistics/chart_date_axis.h"

#include <cstdint>
#include <initializer_list>

#include "statistics/chart_value_axis.h"

namespace qv {
namespace {

constexpr std::int64_t kAxisDayMicros = 86'400'000'000;
// 1 January 1970 was a Thursday: day 3 is the first Sunday.
constexpr std::int64_t kFirstSunday = 3;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// Days since the epoch of a value's local calendar day; differences count calendar days whatever a
// daylight-saving change does to their length.
std::int64_t dayNumber(const DateTime& at) {
  const DateTime::Fields f = at.toLocal().fields();
  return floorDiv(DateTime::utc(f.year, f.month, f.day).microsecondsSinceEpoch(), kAxisDayMicros);
}

DateTime midnightOf(std::int64_t day) { return DateTime::local(1970, 1, 1 + static_cast<int>(day)); }

// Labels `count` days apart on the days `anchor` past a multiple of it, or `count` months apart on the
// months a multiple of it after January of year 0; `shortestDays` is the least time between two.
struct LabelStep {
  bool months;
  std::int64_t count;
  std::int64_t anchor;
  double shortestDays;
};

LabelStep labelStep(double daysApart) {
  static constexpr LabelStep kSteps[] = {
      {false, 1, 0, 1},
      {false, 2, 0, 2},
      {false, 3, 0, 3},
      {false, 5, 0, 5},
      {false, 7, kFirstSunday, 7},
      {false, 14, kFirstSunday, 14},
      {true, 1, 0, 28},
      {true, 2, 0, 59},
      {true, 3, 0, 89},
      {true, 6, 0, 181},
  };
  for (const LabelStep& step : kSteps) {
    if (step.shortestDays >= daysApart) return step;
  }
  // DateTime holds less than a million years, so one of these steps is long enough.
  std::int64_t years = 1;
  for (; years < 1'000'000; years *= 10) {
    for (const std::int64_t times : {1, 2, 5}) {
      const double shortest = 365.0 * double(years * times);
      if (shortest >= daysApart) return {true, 12 * years * times, 0, shortest};
    }
  }
  return {true, 12 * years, 0, 365.0 * double(years)};
}

}  // namespace

DateAxisEnds dateAxisEnds(const DateRange& range) {
  const DateTime first = range.start.toLocal().startOfDay();
  const DateTime last = range.end.toLocal().startOfDay();
  const std::int64_t span = last.microsecondsSinceEpoch() - first.microsecondsSinceEpoch();
  if (span <= 0)
    return {first.addMicroseconds(-kAxisDayMicros / 2), first.addMicroseconds(kAxisDayMicros / 2)};
  return {first.addMicroseconds(-span / kChartMarkerRoomShare),
          last.addMicroseconds(span / kChartMarkerRoomShare)};
}

std::vector<DateTime> dateAxisLabelDays(const DateAxisEnds& shown, int maxLabels) {
  std::vector<DateTime> out;
  if (maxLabels < 1 || !(shown.from < shown.until)) return out;
  const double shownDays =
      double(shown.until.microsecondsSinceEpoch() - shown.from.microsecondsSinceEpoch()) /
      double(kAxisDayMicros);
  const LabelStep step = labelStep(shownDays / double(maxLabels));
  // The first and last days whose midnight lies in the view.
  std::int64_t first = dayNumber(shown.from);
  if (midnightOf(first) < shown.from) ++first;
  const std::int64_t last = dayNumber(shown.until);
  if (!step.months) {
    for (std::int64_t day = first + floorMod(step.anchor - first, step.count); day <= last; day += step.count)
      out.push_back(midnightOf(day));
    return out;
  }
  const DateTime::Fields f = midnightOf(first).fields();
  std::int64_t month = f.year * 12 + (f.month - 1) + (f.day > 1 ? 1 : 0);
  month += floorMod(-month, step.count);
  for (;; month += step.count) {
    const DateTime at = DateTime::local(floorDiv(month, 12), static_cast<int>(floorMod(month, 12)) + 1, 1);
    if (dayNumber(at) > last) break;
    out.push_back(at);
  }
  return out;
}

}  // namespace qv
