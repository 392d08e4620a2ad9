#include "statistics/chart_date_axis.h"

#include <gtest/gtest.h>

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

// Labels fall on the range's days at local midnight: the first and last days at the edges of the whole
// range, whole days evenly between; narrower views every n-th day from the range's first.
TEST_F(ChartDateAxisTest, LabelsFallOnTheRangesDays) {
  struct Case {
    const char* what;
    DateRange range;
    DateAxisEnds shown;  // the whole range as drawn when empty
    int maxLabels;
    std::vector<DateTime> labels;
  };
  const Case cases[] = {
      {"1-25 Dec", {dec(1), dec(25)}, {}, 5, {dec(1), dec(7), dec(13), dec(19), dec(25)}},
      {"1-23 Dec, days between rounded",
       {dec(1), dec(23)},
       {},
       5,
       {dec(1), dec(7), dec(12), dec(18), dec(23)}},
      {"1-25 Dec, a wide plot",
       {dec(1), dec(25)},
       {},
       13,
       {dec(1), dec(3), dec(5), dec(7), dec(9), dec(11), dec(13), dec(15), dec(17), dec(19), dec(21), dec(23),
        dec(25)}},
      {"fewer days than labels", {dec(1), dec(3)}, {}, 5, {dec(1), dec(2), dec(3)}},
      {"one day", {dec(4), dec(4)}, {}, 5, {dec(4)}},
      {"two days on a narrow plot", {dec(4), dec(5)}, {}, 1, {dec(4), dec(5)}},
      {"across the clock's change back",
       {day(10, 20), day(10, 30)},
       {},
       5,
       {day(10, 20), day(10, 23), day(10, 25), day(10, 28), day(10, 30)}},
      {"zoomed in",
       {dec(1), dec(25)},
       {dec(10, 12), dec(20, 12)},
       5,
       {dec(11), dec(13), dec(15), dec(17), dec(19)}},
      {"panned past the last day", {dec(1), dec(25)}, {dec(20), dec(30)}, 5, {dec(21), dec(23), dec(25)}},
      {"zoomed out",
       {dec(1), dec(25)},
       {day(11, 20), DateTime::local(2027, 1, 5)},
       5,
       {dec(1), dec(13), dec(25)}},
      {"zoomed in between two midnights", {dec(1), dec(25)}, {dec(10, 6), dec(10, 18)}, 5, {}},
  };
  for (const Case& c : cases) {
    const DateAxisEnds shown = c.shown.from == c.shown.until ? dateAxisEnds(c.range) : c.shown;
    EXPECT_EQ(days(dateAxisLabelDays(c.range, shown, c.maxLabels)), days(c.labels)) << c.what;
  }
}

}  // namespace
}  // namespace qv
