/*
 * Checks how a range type and a given "now" become a first and a last day, and how days and stored
 * records are then picked by such a range. The bounds are local midnights, so the tests run in a
 * fixed time zone and include days of 23 and 25 hours. Expected dates are written as plain
 * calendar days and turned into local midnights only for the comparison. The last tests filter a
 * map of records by day, where the map's order is kept and a range of a single instant is a
 * special case.
 */
#include "statistics/date_range.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/scoped_time_zone.h"

namespace qv {
namespace {

// A calendar day without a time, so a case can state its expected bounds without repeating the
// midnight.
struct Day {
  std::int64_t year;
  int month;
  int day;
};

// Noon by default, so that most cases start from a time that the bounds have to drop.
DateTime at(Day d, int hour = 12, int minute = 0) {
  return DateTime::local(d.year, d.month, d.day, hour, minute);
}
DateTime midnight(Day d) { return DateTime::local(d.year, d.month, d.day); }

// Europe/Berlin: clocks went forward on 31 March 2024 and back on 27 October 2024.
class DateRangeTest : public ::testing::Test {
 protected:
  // As a member it is built before the test body, so the zone is set before the body makes its
  // first local time.
  testing::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(DateRangeTest, BoundsOfEveryRangeType) {
  struct Case {
    const char* name;
    DateTime now;
    DateRangeType type;
    Day start;
    Day end;
  };
  const Day wed{2026, 12, 16};
  const Day sun{2027, 1, 10};
  // The "this" ranges end today, the "last" ones on the final day of their period, and weeks run
  // from Monday to Sunday. The 31 March cases matter because February has no day 31: stepping back
  // one month and keeping the day would not give a date in February.
  const std::vector<Case> cases = {
      {"this week on a Wednesday", at(wed), DateRangeType::thisWeek, {2026, 12, 14}, wed},
      {"last week on a Wednesday", at(wed), DateRangeType::lastWeek, {2026, 12, 7}, {2026, 12, 13}},
      {"this month", at(wed), DateRangeType::thisMonth, {2026, 12, 1}, wed},
      {"last month", at(wed), DateRangeType::lastMonth, {2026, 11, 1}, {2026, 11, 30}},
      {"this year", at(wed), DateRangeType::thisYear, {2026, 1, 1}, wed},
      {"last year", at(wed), DateRangeType::lastYear, {2025, 1, 1}, {2025, 12, 31}},
      {"this week on a Monday is today",
       at({2026, 12, 14}, 0, 0),
       DateRangeType::thisWeek,
       {2026, 12, 14},
       {2026, 12, 14}},
      {"this week on a Sunday, across the year end",
       at(sun, 23, 59),
       DateRangeType::thisWeek,
       {2027, 1, 4},
       sun},
      {"last week on a Sunday, across the year end",
       at(sun),
       DateRangeType::lastWeek,
       {2026, 12, 28},
       {2027, 1, 3}},
      {"last month in January", at({2027, 1, 15}), DateRangeType::lastMonth, {2026, 12, 1}, {2026, 12, 31}},
      {"last month on 31 March of a leap year",
       at({2024, 3, 31}),
       DateRangeType::lastMonth,
       {2024, 2, 1},
       {2024, 2, 29}},
      {"last month on 31 March", at({2025, 3, 31}), DateRangeType::lastMonth, {2025, 2, 1}, {2025, 2, 28}},
      {"last year on 1 January",
       at({2025, 1, 1}, 0, 5),
       DateRangeType::lastYear,
       {2024, 1, 1},
       {2024, 12, 31}},
      // Counting back in 24-hour steps would land on Sunday 24 March and Tuesday 22 October.
      {"last week just after the clocks went forward",
       at({2024, 4, 2}, 0, 30),
       DateRangeType::lastWeek,
       {2024, 3, 25},
       {2024, 3, 31}},
      {"this week just after the clocks went forward",
       at({2024, 4, 2}, 0, 30),
       DateRangeType::thisWeek,
       {2024, 4, 1},
       {2024, 4, 2}},
      {"last week late on a day after the clocks went back",
       at({2024, 10, 29}, 23, 30),
       DateRangeType::lastWeek,
       {2024, 10, 21},
       {2024, 10, 27}},
      {"this week on the day the clocks went back",
       at({2024, 10, 27}, 23, 30),
       DateRangeType::thisWeek,
       {2024, 10, 21},
       {2024, 10, 27}},
  };
  for (const auto& c : cases) {
    const DateRange range = dateRangeBounds(c.type, c.now);
    // Both bounds are midnights, the end too: it marks the start of the last day, not its last
    // instant.
    EXPECT_EQ(range.start, midnight(c.start)) << c.name << ": start " << range.start.toIso8601();
    EXPECT_EQ(range.end, midnight(c.end)) << c.name << ": end " << range.end.toIso8601();
  }
  // A custom range has no bounds that could be worked out from the current time.
  EXPECT_THROW(dateRangeBounds(DateRangeType::custom, at(wed)), std::invalid_argument);
}

TEST_F(DateRangeTest, DaysInRangeByCalendarDay) {
  // The last day has 25 hours, as the clocks go back on it. Its 23:59 is 24 hours and 59 minutes
  // after its midnight, so a limit of end plus 24 hours would stop at 23:00 and lose the final
  // hour.
  const DateRange range{midnight({2024, 10, 25}), midnight({2024, 10, 27})};
  struct Case {
    DateTime day;
    bool in;
  };
  const std::vector<Case> cases = {
      {at({2024, 10, 24}, 23, 59), false}, {midnight({2024, 10, 25}), true},
      {at({2024, 10, 26}), true},          {midnight({2024, 10, 27}), true},
      {at({2024, 10, 27}, 23, 59), true},  {midnight({2024, 10, 28}), false},
  };
  // The window is built once and asked for many days; it has to agree with isDayInRange on each of
  // them.
  const DayWindow window(range);
  for (const auto& c : cases) {
    EXPECT_EQ(isDayInRange(c.day, range), c.in) << c.day.toIso8601();
    EXPECT_EQ(window.contains(c.day), c.in) << c.day.toIso8601();
  }
  // A range given by instants later in their days still counts whole days.
  EXPECT_TRUE(isDayInRange(midnight({2024, 10, 25}), {at({2024, 10, 25}, 18), at({2024, 10, 25}, 19)}));
}

TEST_F(DateRangeTest, RecordsInRangeTakeTheDaysInMapOrder) {
  const OrderedMap<DateTime, std::vector<int>> days = {
      {midnight({2026, 12, 5}), {5}},
      {midnight({2026, 12, 3}), {3, 33}},
      {midnight({2026, 12, 2}), {2}},
      {midnight({2026, 12, 4}), {}},
  };
  EXPECT_EQ(recordsInRange(days, {midnight({2026, 12, 3}), midnight({2026, 12, 5})}),
            (std::vector<int>{5, 3, 33}));
  // 4 December counts as a day in the range although its empty list added no records above.
  EXPECT_EQ(daysInRange(days, {midnight({2026, 12, 3}), midnight({2026, 12, 5})}).size(), 3u);
  // Start and end the same instant: only the list stored under exactly that instant.
  EXPECT_EQ(recordsInRange(days, {midnight({2026, 12, 3}), midnight({2026, 12, 3})}),
            (std::vector<int>{3, 33}));
  // Noon is not a key of the map, so nothing is found, even though 3 December has records.
  EXPECT_TRUE(recordsInRange(days, {at({2026, 12, 3}), at({2026, 12, 3})}).empty());
}

}  // namespace
}  // namespace qv
