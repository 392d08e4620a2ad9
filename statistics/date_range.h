#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "domain/value/date_time.h"
#include "domain/value/ordered_map.h"
#include "statistics/stats_enums.h"

namespace qv {

// A range of whole days: the first and the last day counted, both at local midnight.
struct DateRange {
  DateTime start;
  DateTime end;
  friend bool operator==(const DateRange&, const DateRange&) = default;
};

// The first and last day of a range type as seen from `now` (local time). Weeks run Monday to Sunday.
// Days are counted on the calendar, so a range is right across a daylight-saving change.
// Throws std::invalid_argument for `custom`, which has no bounds of its own.
DateRange dateRangeBounds(DateRangeType type, const DateTime& now);
// The same from the current local time of the default clock.
DateRange dateRangeBounds(DateRangeType type);

// Year, month and day of both in local time are equal.
bool isSameCalendarDay(const DateTime& a, const DateTime& b);
// `day` is later than `bound` or on its calendar day.
bool isOnOrAfterDay(const DateTime& day, const DateTime& bound);
// `day` is earlier than `bound` or on its calendar day.
bool isOnOrBeforeDay(const DateTime& day, const DateTime& bound);
// On or after the range's first day and on or before its last, by calendar day.
bool isDayInRange(const DateTime& day, const DateRange& range);

// The instants of a range's days: from local midnight of the first day up to, not including, local
// midnight after the last. Testing an instant against it agrees with isDayInRange without a calendar
// lookup per day.
struct DayWindow {
  std::int64_t fromMicros;
  std::int64_t untilMicros;
  explicit DayWindow(const DateRange& range);
  bool contains(const DateTime& day) const {
    return day.microsecondsSinceEpoch() >= fromMicros && day.microsecondsSinceEpoch() < untilMicros;
  }
};

// The days of a participant's day map that a range takes, in the map's order, each with its records.
// A range whose start and end are the same instant (a one-day custom range) takes only the list stored
// under exactly that instant; any other range every day in it. Empty lists are kept: the callers differ
// in what an empty day shows. The pointers live as long as `days`.
template <class Record>
std::vector<std::pair<DateTime, const std::vector<Record>*>> daysInRange(
    const OrderedMap<DateTime, std::vector<Record>>& days, const DateRange& range) {
  std::vector<std::pair<DateTime, const std::vector<Record>*>> out;
  if (range.start == range.end) {
    if (const auto* records = days.get(range.start)) out.emplace_back(range.start, records);
    return out;
  }
  const DayWindow window(range);
  for (const auto& [day, records] : days) {
    if (window.contains(day)) out.emplace_back(day, &records);
  }
  return out;
}

// Every record of the days a range takes, joined in day order.
template <class Record>
std::vector<Record> recordsInRange(const OrderedMap<DateTime, std::vector<Record>>& days,
                                   const DateRange& range) {
  std::vector<Record> out;
  for (const auto& [day, records] : daysInRange(days, range))
    out.insert(out.end(), records->begin(), records->end());
  return out;
}

}  // namespace qv
