/*
 * Checks the toast's rules on a hand-driven clock: one message at a time, a refused one leaves no
 * trace, and closing or three seconds make room.
 */
#include "ui/status_toast.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/manual_scheduler.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

TEST(StatusToastTest, OneToastAtATimeForThreeSecondsOrUntilClosed) {
  auto scheduler = std::make_shared<testing::ManualScheduler>();
  StatusToast toast(scheduler);

  EXPECT_TRUE(toast.showSuccess("saved"));
  scheduler->advance(1s);
  EXPECT_FALSE(toast.showError("ignored, not queued"));
  EXPECT_EQ(toast.message(), "saved");
  EXPECT_EQ(toast.color(), QColor::fromRgba(0xFF81C784));
  EXPECT_EQ(toast.icon(), "checkCircle");

  // 1000 + 1999 = 2999 ms since "saved" was shown, and the refused error did not restart the time;
  // 1 ms more hides it.
  scheduler->advance(1999ms);
  EXPECT_TRUE(toast.isVisible());
  scheduler->advance(1ms);
  EXPECT_FALSE(toast.isVisible());

  EXPECT_TRUE(toast.show(int(NotificationStatus::warning), "third"));
  EXPECT_EQ(toast.color(), QColor::fromRgba(0xFFFFB74D));
  toast.close();  // the close button: the next one may show at once
  EXPECT_TRUE(toast.showInfo("fourth"));
  EXPECT_EQ(toast.icon(), "info");
  scheduler->advance(3s);
  EXPECT_FALSE(toast.isVisible());
  // Nothing is visible here, so the refusal comes from the kind 7 alone.
  EXPECT_FALSE(toast.show(7, "an unknown kind"));
}

}  // namespace
}  // namespace qv
