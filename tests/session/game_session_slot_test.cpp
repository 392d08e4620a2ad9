/*
 * Checks a slot that holds the current game session: init() finishes at once, while clear()
 * empties the slot only when the scheduler runs.
 */
#include "session/game_session_slot.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "tests/support/manual_scheduler.h"

namespace qv {
namespace {

TEST(GameSessionSlotTest, InitCompletesAtOnceAndClearEmptiesTheSlotAfterYieldingOnce) {
  auto scheduler = std::make_shared<testing::ManualScheduler>();
  GameSessionSlot slot(scheduler);
  EXPECT_TRUE(slot.init().isFinished());
  EXPECT_FALSE(slot.session().has_value());

  slot.setSession(std::string("match"));
  auto cleared = slot.clear();
  // Code that runs right after clear() can still see the session until the scheduler's next turn.
  EXPECT_TRUE(slot.session().has_value());
  EXPECT_FALSE(cleared.isFinished());
  scheduler->runPending();
  EXPECT_FALSE(slot.session().has_value());
  EXPECT_TRUE(cleared.isFinished());

  // Clearing an empty slot is allowed and finishes in the same way.
  auto again = slot.clear();
  scheduler->runPending();
  EXPECT_FALSE(slot.session().has_value());
  EXPECT_TRUE(again.isFinished());
}

}  // namespace
}  // namespace qv
