/*
 * Keeps the two picked days in the order they were picked; `earlier` and `later` sort them on
 * reading. Day comparisons go through local midnights.
 */
#include "screens/statistics/day_range_choice.h"

#include "statistics/date_range.h"

namespace qv {

QDate calendarDateOf(const DateTime& day) {
  const auto f = day.toLocal().fields();
  return QDate(int(f.year), f.month, f.day);
}

DateTime localDayOf(const QDate& date) { return DateTime::local(date.year(), date.month(), date.day()); }

void DayRangeChoice::reset(const QDate& start, const QDate& end) {
  first_ = start;
  second_ = end;
  pickingEnd_ = false;
  Q_EMIT changed();
}

void DayRangeChoice::pick(const QDate& day) {
  if (!day.isValid() || isFuture(day)) return;
  if (!pickingEnd_) first_ = day;
  // Set on both picks: the 10th gives 10 to 10, then the 4th gives first 10, second 4, read as 4
  // to 10.
  second_ = day;
  pickingEnd_ = !pickingEnd_;
  Q_EMIT changed();
}

bool DayRangeChoice::isBetween(const QDate& day, const QDate& earlier, const QDate& later) {
  // An invalid QDate has no year, month or day to build a midnight from.
  if (!day.isValid() || !earlier.isValid() || !later.isValid()) return false;
  return isDayInRange(localDayOf(day), {localDayOf(earlier), localDayOf(later)});
}

bool DayRangeChoice::isFuture(const QDate& day) {
  return day.isValid() && !isOnOrBeforeDay(localDayOf(day), DateTime::now());
}

}  // namespace qv
