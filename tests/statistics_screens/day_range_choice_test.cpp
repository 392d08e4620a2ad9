/*
 * Checks the choosing of a day range: which end a pick moves, the refusal of days after today, and
 * the comparison of single days. After a reset, one pick starts a one-day range and the next moves
 * its other end, in turns, while earlier and later report the ends in calendar order. The changed
 * signal is counted to show that a refused pick stays silent.
 */
#include "screens/statistics/day_range_choice.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

TEST(DayRangeChoiceTest, PicksTakeTurnsAtTheRangesEndsAndSkipDaysAfterToday) {
  testing::ensureQtApplication();
  const QDate today = QDate::currentDate();
  DayRangeChoice choice;
  QSignalSpy changed(&choice, &DayRangeChoice::changed);
  // The later day is passed first, so the ends must be sorted by date and not by argument.
  choice.reset(today, today.addDays(-20));
  EXPECT_EQ(choice.earlier(), today.addDays(-20));
  EXPECT_EQ(choice.later(), today);

  struct Step {
    QDate pick;
    QDate earlier;
    QDate later;
  };
  // The steps run on one object, each from the range the last one left. The refused tomorrow uses
  // up no turn, so the pick of today after it starts a new range.
  const Step steps[] = {
      {today.addDays(-3), today.addDays(-3), today.addDays(-3)},  // a new one-day range
      {today.addDays(-9), today.addDays(-9), today.addDays(-3)},  // its other end, before it
      {today.addDays(1), today.addDays(-9), today.addDays(-3)},   // tomorrow cannot be picked
      {today, today, today},                                      // a new range again
      {today.addDays(-1), today.addDays(-1), today},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.pick.toString(Qt::ISODate).toStdString());
    choice.pick(step.pick);
    EXPECT_EQ(choice.earlier(), step.earlier);
    EXPECT_EQ(choice.later(), step.later);
  }
  EXPECT_EQ(changed.count(), 5);  // the reset and the four picks taken
}

TEST(DayRangeChoiceTest, DaysCompareByTheCalendar) {
  const QDate first(2026, 3, 28);
  const QDate last(2026, 3, 30);  // over a daylight-saving change in much of Europe
  struct Case {
    QDate day;
    bool between;
  };
  // Both ends count as inside, while an invalid date is not between them.
  const Case cases[] = {{first.addDays(-1), false}, {first, true},   {first.addDays(1), true}, {last, true},
                        {last.addDays(1), false},   {QDate(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(DayRangeChoice::isBetween(c.day, first, last), c.between);
  }
  EXPECT_FALSE(DayRangeChoice::isFuture(QDate::currentDate()));
  EXPECT_TRUE(DayRangeChoice::isFuture(QDate::currentDate().addDays(1)));
  EXPECT_FALSE(DayRangeChoice::isFuture(QDate::currentDate().addDays(-400)));
}

}  // namespace
}  // namespace qv
