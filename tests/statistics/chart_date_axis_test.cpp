#include "statistics/chart_date_axis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/scoped_time_zone.h"

namespace qv {
namespace {

DateTime day(int month, int dayOfMonth, int hour = 0) {
  return DateTime::local(2026, month, dayOfMonth, hour);
}
DateTime dec(int dayOfMonth, int hour = 0) { return day(12, dayOfMonth, hour); }

std::vector<std::string> days(const std::vector<DateTime>& labels) {
  std::vector<std::string> out;
  for (const DateTime& at : labels) out.push_back(at.toIso8601().substr(0, 19));
  return out;
}

class ChartDateAxisTest : public ::testing::Test {
 protected:
  testing::ScopedTimeZone zone_{"Europe/Berlin"};
};

// The axis runs a twenty-fifth of the range on past its first and last midnights, where the first and
// last days' markers are drawn whole; a one-day range spans its day around the point.
TEST_F(ChartDateAxisTest, TheAxisLeavesRoomForTheEdgeDaysMarkers) {
  const std::int64_t hour = 3'600'000'000;
  EXPECT_EQ(dateAxisEnds({dec(1), dec(26)}),
            (DateAxisEnds{dec(1).addMicroseconds(-24 * hour), dec(26).addMicroseconds(24 * hour)}));
  EXPECT_EQ(dateAxisEnds({dec(4), dec(4)}), (DateAxisEnds{dec(3, 12), dec(4, 12)}));
}

std::vector<DateTime> decDays(int first, int last, int step = 1) {
  std::vector<DateTime> out;
  for (int d = first; d <= last; d += step) out.push_back(dec(d));
  return out;
}

// Labels step evenly on local midnights over the whole view, past the range's ends when zoomed out: as
// many as fit, every day, every few days (counted from the epoch's day, so they keep their days as the
// view pans), on Sundays, on month starts or on New Year's Day.
TEST_F(ChartDateAxisTest, LabelsStepEvenlyOverTheWholeView) {
  // Friday 25 December 2026 at noon.
  const DateTime now = dec(25, 12);
  const DateRange month = dateRangeBounds(DateRangeType::thisMonth, now);
  const DateAxisEnds monthEnds = dateAxisEnds(month);
  // Three Ctrl+wheel notches out, each showing 1.2 times as much around the view's middle.
  const std::int64_t middle =
      (monthEnds.from.microsecondsSinceEpoch() + monthEnds.until.microsecondsSinceEpoch()) / 2;
  const auto half = std::int64_t(double(monthEnds.until.microsecondsSinceEpoch() - middle) * 1.2 * 1.2 * 1.2);
  const DateAxisEnds zoomedOut{DateTime::fromMicrosecondsSinceEpoch(middle - half),
                               DateTime::fromMicrosecondsSinceEpoch(middle + half)};
  std::vector<DateTime> zoomedOutLabels = {day(11, 21), day(11, 24), day(11, 27), day(11, 30)};
  for (const DateTime& d : decDays(3, 30, 3)) zoomedOutLabels.push_back(d);
  zoomedOutLabels.push_back(DateTime::local(2027, 1, 2));
  std::vector<DateTime> monthStarts;
  for (int m = 1; m <= 12; ++m) monthStarts.push_back(day(m, 1));
  monthStarts.push_back(DateTime::local(2027, 1, 1));
  std::vector<DateTime> newYears;
  for (int year = 2020; year <= 2027; ++year) newYears.push_back(DateTime::local(year));

  struct Case {
    const char* what;
    DateRange range;
    DateAxisEnds shown;  // the whole range as drawn when empty
    int maxLabels;
    std::vector<DateTime> labels;
  };
  const Case cases[] = {
      {"custom 10-24 Dec, every day", {dec(10), dec(24)}, {}, 20, decDays(10, 24)},
      {"custom 10-24 Dec on a narrow plot, on Sundays", {dec(10), dec(24)}, {}, 3, {dec(13), dec(20)}},
      {"custom 1-16 Dec, every day", {dec(1), dec(16)}, {}, 20, decDays(1, 16)},
      {"custom 1-16 Dec on a narrow plot, every five days",
       {dec(1), dec(16)},
       {},
       4,
       {dec(3), dec(8), dec(13)}},
      {"this week", dateRangeBounds(DateRangeType::thisWeek, now), {}, 20, decDays(21, 25)},
      {"this month, every two days", month, {}, 20, decDays(1, 25, 2)},
      {"this month zoomed out three notches, past both ends", month, zoomedOut, 20, zoomedOutLabels},
      {"this year, on month starts", dateRangeBounds(DateRangeType::thisYear, now), {}, 20, monthStarts},
      {"this year on a narrow plot, every three months",
       dateRangeBounds(DateRangeType::thisYear, now),
       {},
       6,
       {day(1, 1), day(4, 1), day(7, 1), day(10, 1), DateTime::local(2027, 1, 1)}},
      {"seven years, on New Year's Day", {DateTime::local(2020), dec(25)}, {}, 10, newYears},
      {"fewer days than labels", {dec(1), dec(3)}, {}, 5, {dec(1), dec(2), dec(3)}},
      {"one day", {dec(4), dec(4)}, {}, 5, {dec(4)}},
      {"two days on a plot for one label", {dec(4), dec(5)}, {}, 1, {dec(5)}},
      {"across the clock's change back",
       {day(10, 20), day(10, 30)},
       {},
       8,
       {day(10, 20), day(10, 22), day(10, 24), day(10, 26), day(10, 28), day(10, 30)}},
      {"zoomed in",
       {dec(1), dec(25)},
       {dec(10, 12), dec(20, 12)},
       5,
       {dec(11), dec(13), dec(15), dec(17), dec(19)}},
      {"panned past the last day", {dec(1), dec(25)}, {dec(20), dec(30)}, 5, decDays(21, 29, 2)},
      {"zoomed in between two midnights", {dec(1), dec(25)}, {dec(10, 6), dec(10, 18)}, 5, {}},
  };
  for (const Case& c : cases) {
    const DateAxisEnds shown = c.shown.from == c.shown.until ? dateAxisEnds(c.range) : c.shown;
    EXPECT_EQ(days(dateAxisLabelDays(shown, c.maxLabels)), days(c.labels)) << c.what;
  }
}

}  // namespace
}  // namespace qv
