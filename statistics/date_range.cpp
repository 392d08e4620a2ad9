/*
 * Turns range types into pairs of local midnights and tests instants against such ranges. The
 * bounds are worked out from the local calendar fields of `now`, and the day tests compare
 * instants first and look up calendar fields only when that doesn't settle it. DayWindow does the
 * calendar work once per range and leaves two numbers to compare with.
 */
#include "statistics/date_range.h"

#include <stdexcept>

namespace qv {
namespace {

constexpr std::int64_t kMicrosPerDay = 86'400'000'000;

// 1 Monday ... 7 Sunday of a civil date.
int isoWeekday(const DateTime::Fields& f) {
  // Reading the date as UTC keeps clock changes out of the day count. Day 0 gives (0 + 3) % 7 + 1
  // = 4, Thursday; day -4 gives 7, Sunday, where the added 7 lifts a negative remainder.
  const std::int64_t micros = DateTime::utc(f.year, f.month, f.day).microsecondsSinceEpoch();
  std::int64_t days = micros / kMicrosPerDay;
  if (micros % kMicrosPerDay < 0) --days;
  // 1 January 1970 was a Thursday.
  return static_cast<int>(((days + 3) % 7 + 7) % 7) + 1;
}

}  // namespace

DateRange dateRangeBounds(DateRangeType type, const DateTime& now) {
  const DateTime::Fields today = now.toLocal().fields();
  const std::int64_t y = today.year;
  const int m = today.month;
  const int d = today.day;
  // Day and month numbers may run below 1 or over the month: DateTime::local normalises them on the
  // calendar, where subtracting multiples of 24 hours would land on the wrong day after a clock change.
  const auto day = [](std::int64_t year, int month, int dayOfMonth) {
    return DateTime::local(year, month, dayOfMonth);
  };
  const int weekday = isoWeekday(today);
  switch (type) {
    case DateRangeType::thisWeek:
      // On Wednesday the 2nd the start is day 2 - 2 = 0, the last day of the month before.
      return {day(y, m, d - (weekday - 1)), day(y, m, d)};
    case DateRangeType::thisMonth:
      return {day(y, m, 1), day(y, m, d)};
    case DateRangeType::thisYear:
      return {day(y, 1, 1), day(y, m, d)};
    case DateRangeType::lastWeek:
      // On Wednesday the 10th: 10 - 9 = 1, last week's Monday, to 10 - 3 = 7, its Sunday.
      return {day(y, m, d - (weekday + 6)), day(y, m, d - weekday)};
    case DateRangeType::lastMonth:
      // Day 0 is the day before the 1st, whatever the length of last month; in January, month 0 is
      // December of the year before.
      return {day(y, m - 1, 1), day(y, m, 0)};
    case DateRangeType::lastYear:
      return {day(y - 1, 1, 1), day(y - 1, 12, 31)};
    case DateRangeType::custom:
      break;
  }
  throw std::invalid_argument("dateRangeBounds: a custom range has no bounds of its own");
}

DateRange dateRangeBounds(DateRangeType type) { return dateRangeBounds(type, DateTime::now()); }

bool isSameCalendarDay(const DateTime& a, const DateTime& b) {
  const DateTime::Fields x = a.toLocal().fields();
  const DateTime::Fields y = b.toLocal().fields();
  return x.year == y.year && x.month == y.month && x.day == y.day;
}

bool isOnOrAfterDay(const DateTime& day, const DateTime& bound) {
  return day.microsecondsSinceEpoch() > bound.microsecondsSinceEpoch() || isSameCalendarDay(bound, day);
}

bool isOnOrBeforeDay(const DateTime& day, const DateTime& bound) {
  return day.microsecondsSinceEpoch() < bound.microsecondsSinceEpoch() || isSameCalendarDay(bound, day);
}

bool isDayInRange(const DateTime& day, const DateRange& range) {
  return isOnOrAfterDay(day, range.start) && isOnOrBeforeDay(day, range.end);
}

DayWindow::DayWindow(const DateRange& range)
    : fromMicros(range.start.toLocal().startOfDay().microsecondsSinceEpoch()), untilMicros([&] {
        // The day after the last is taken on the calendar, so a last day of 23 or 25 hours is
        // covered whole.
        const DateTime::Fields last = range.end.toLocal().fields();
        return DateTime::local(last.year, last.month, last.day + 1).microsecondsSinceEpoch();
      }()) {}

}  // namespace qv
