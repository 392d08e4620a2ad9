#include "statistics/chart_date_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "statistics/chart_value_axis.h"

namespace qv {
namespace {

constexpr std::int64_t kAxisDayMicros = 86'400'000'000;

// Days since the epoch of a value's local calendar day; differences count calendar days whatever a
// daylight-saving change does to their length.
std::int64_t dayNumber(const DateTime& at) {
  const DateTime::Fields f = at.toLocal().fields();
  const std::int64_t micros = DateTime::utc(f.year, f.month, f.day).microsecondsSinceEpoch();
  return micros / kAxisDayMicros - (micros % kAxisDayMicros < 0 ? 1 : 0);
}

DateTime dayAfter(const DateTime& first, std::int64_t days) {
  const DateTime::Fields f = first.toLocal().fields();
  return DateTime::local(f.year, f.month, f.day + static_cast<int>(days));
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

std::vector<DateTime> dateAxisLabelDays(const DateRange& range, const DateAxisEnds& shown, int maxLabels) {
  const DateTime first = range.start.toLocal().startOfDay();
  const std::int64_t lastDay = std::max<std::int64_t>(0, dayNumber(range.end) - dayNumber(first));
  // The range's days whose midnight lies in the view.
  const DateTime shownFromDay = shown.from.toLocal().startOfDay();
  const std::int64_t from = std::max<std::int64_t>(
      0, dayNumber(shown.from) - dayNumber(first) + (shownFromDay < shown.from ? 1 : 0));
  const std::int64_t to = std::min(lastDay, dayNumber(shown.until) - dayNumber(first));
  std::vector<DateTime> out;
  if (from > to || maxLabels < 1) return out;
  const double shownMicros = double(
      std::max<std::int64_t>(1, shown.until.microsecondsSinceEpoch() - shown.from.microsecondsSinceEpoch()));
  if (from == 0 && to == lastDay) {
    const double covered =
        double(dayAfter(first, lastDay).microsecondsSinceEpoch() - first.microsecondsSinceEpoch()) /
        shownMicros;
    const std::int64_t fit = 1 + static_cast<std::int64_t>(double(maxLabels) * covered);
    const std::int64_t count = std::min(lastDay + 1, std::max<std::int64_t>(lastDay > 0 ? 2 : 1, fit));
    for (std::int64_t i = 0; i < count; ++i) {
      // i * lastDay / (count - 1), rounded to the nearest day.
      const std::int64_t day = count == 1 ? 0 : (2 * i * lastDay + (count - 1)) / (2 * (count - 1));
      out.push_back(dayAfter(first, day));
    }
    return out;
  }
  const double gapDays = shownMicros / double(maxLabels) / double(kAxisDayMicros);
  const auto step = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(gapDays)));
  for (std::int64_t day = (from + step - 1) / step * step; day <= to; day += step)
    out.push_back(dayAfter(first, day));
  return out;
}

}  // namespace qv
