/*
 * Checks two input helpers: the debouncer, on a scheduler whose time moves only when the test
 * advances it, and the stepper functions, which turn one text into the next.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/manual_scheduler.h"
#include "ui/debouncer.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

TEST(DebouncerTest, OnlyTheLastOfABurstRuns400MillisecondsAfterIt) {
  auto scheduler = std::make_shared<testing::ManualScheduler>();
  Debouncer debouncer(scheduler);
  std::vector<int> ran;
  debouncer.run([&] { ran.push_back(1); });
  scheduler->advance(399ms);
  // Replaces the first call 1 ms before it was due and starts the wait again: due at 399 + 400 =
  // 799 ms, so nothing has run at 798.
  debouncer.run([&] { ran.push_back(2); });
  scheduler->advance(399ms);
  EXPECT_TRUE(ran.empty());
  scheduler->advance(1ms);
  EXPECT_EQ(ran, std::vector<int>{2});
  debouncer.run([&] { ran.push_back(3); });
  scheduler->advance(400ms);
  EXPECT_EQ(ran, (std::vector<int>{2, 3}));
}

TEST(NumberStepperTest, PlusAndMinusReadTheTextAndNeverGoBelowOne) {
  struct Case {
    const char* text;
    const char* plus;
    const char* minus;
  };
  // Empty and non-numeric text step as if they were 1; "0" steps up to 1, and down it is held at
  // 1.
  const Case cases[] = {
      {"", "2", "1"},    {"1", "2", "1"}, {"5", "6", "4"}, {"9999", "10000", "9998"},
      {"abc", "2", "1"}, {"0", "1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(stepperIncrement(c.text), c.plus);
    EXPECT_EQ(stepperDecrement(c.text), c.minus);
  }
}

}  // namespace
}  // namespace qv
