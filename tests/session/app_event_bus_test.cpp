/*
 * Checks an event bus that hands notices to its listeners through a scheduler instead of inside
 * the posting call. The fixture gives the bus a manual scheduler, so posted notices wait until
 * runPending() and a test can look at the state before and after delivery. Errors thrown by
 * listeners end up in the uncaught error handler, which the fixture redirects into a list.
 */
#include "session/app_event_bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "domain/enums.h"
#include "platform/controller/uncaught_error.h"
#include "tests/support/manual_scheduler.h"

namespace qv {
namespace {

std::string nameOf(const AppBusEvent& event) {
  return std::visit([](const auto& e) { return std::string(std::decay_t<decltype(e)>::kTypeName); }, event);
}

class AppEventBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setUncaughtErrorHandler([this](std::exception_ptr e) { uncaught.push_back(describeError(e)); });
  }
  // The handler captures the fixture, so it must be removed before the fixture is destroyed.
  void TearDown() override { setUncaughtErrorHandler(nullptr); }

  // The scheduler must be declared before the bus, because members are initialised in this order
  // and the bus takes it.
  std::shared_ptr<testing::ManualScheduler> scheduler = std::make_shared<testing::ManualScheduler>();
  AppEventBus bus{scheduler};
  std::vector<std::string> uncaught;
};

// The late listener joins after two of the three posts and gets only the third. The leaving one
// was subscribed for the first two but cancels before delivery, so it gets nothing.
TEST_F(AppEventBusTest, DeliversLaterInPostingOrderToTheListenersSubscribedAtPostingTime) {
  std::vector<std::string> early;
  std::vector<std::string> late;
  std::vector<std::string> leaving;
  auto earlySubscription = bus.listen([&](const AppBusEvent& e) { early.push_back(nameOf(e)); });
  auto leavingSubscription = bus.listen([&](const AppBusEvent& e) { leaving.push_back(nameOf(e)); });

  bus.setBotScoringSpeed(BotScoringAnimationSpeed::fast);
  EXPECT_EQ(bus.botScoringSpeed(), BotScoringAnimationSpeed::fast) << "the speed is readable at once";
  bus.publishGameFinished();
  auto lateSubscription = bus.listen([&](const AppBusEvent& e) { late.push_back(nameOf(e)); });
  leavingSubscription.cancel();
  bus.publishGameSaved(std::shared_ptr<const X01Game>());
  EXPECT_TRUE(early.empty()) << "never inside the posting call";

  scheduler->runPending();
  EXPECT_EQ(early, (std::vector<std::string>{"BotScoringSpeedChangedNotice", "GameFinished", "GameSaved"}));
  EXPECT_EQ(late, (std::vector<std::string>{"GameSaved"}));
  EXPECT_TRUE(leaving.empty());
}

TEST_F(AppEventBusTest, DropsNoticesNobodyListensToAndStartsWithMediumSpeed) {
  EXPECT_EQ(bus.botScoringSpeed(), BotScoringAnimationSpeed::medium);
  bus.publishGameFinished();
  std::vector<std::string> seen;
  // Subscribing before the scheduler runs is still too late, because the listeners are fixed when
  // the notice is posted.
  auto subscription = bus.listen([&](const AppBusEvent& e) { seen.push_back(nameOf(e)); });
  scheduler->runPending();
  EXPECT_TRUE(seen.empty());
}

TEST_F(AppEventBusTest, AFailingListenerIsReportedAndTheOthersStillGetTheNotice) {
  int reached = 0;
  auto first = bus.listen([](const AppBusEvent&) { throw std::runtime_error("listener broke"); });
  auto second = bus.listen([&](const AppBusEvent&) { ++reached; });
  // The throwing listener has not run yet at this point; its error comes up in runPending() below.
  EXPECT_NO_THROW(bus.publishGameFinished());
  scheduler->runPending();
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(uncaught, (std::vector<std::string>{"listener broke"}));
}

}  // namespace
}  // namespace qv
