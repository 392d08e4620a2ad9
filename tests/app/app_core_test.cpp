#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <any>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/app_event_bus.h"
#include "app/core/database_holder.h"
#include "app/core/game_session_slot.h"
#include "domain/enums.h"
#include "app/core/uncaught_error_handler.h"
#include "platform/controller/uncaught_error.h"
#include "platform/logging/app_logger.h"
#include "tests/support/manual_scheduler.h"

namespace qv {

namespace {

using ::testing::HasSubstr;

std::string nameOf(const AppBusEvent& event) {
  return std::visit([](const auto& e) { return std::string(std::decay_t<decltype(e)>::kTypeName); }, event);
}

class AppEventBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setUncaughtErrorHandler([this](std::exception_ptr e) { uncaught.push_back(describeError(e)); });
  }
  void TearDown() override { setUncaughtErrorHandler(nullptr); }

  std::shared_ptr<testing::ManualScheduler> scheduler = std::make_shared<testing::ManualScheduler>();
  AppEventBus bus{scheduler};
  std::vector<std::string> uncaught;
};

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
  auto subscription = bus.listen([&](const AppBusEvent& e) { seen.push_back(nameOf(e)); });
  scheduler->runPending();
  EXPECT_TRUE(seen.empty());
}

TEST_F(AppEventBusTest, AFailingListenerIsReportedAndTheOthersStillGetTheNotice) {
  int reached = 0;
  auto first = bus.listen([](const AppBusEvent&) { throw std::runtime_error("listener broke"); });
  auto second = bus.listen([&](const AppBusEvent&) { ++reached; });
  EXPECT_NO_THROW(bus.publishGameFinished());
  scheduler->runPending();
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(uncaught, (std::vector<std::string>{"listener broke"}));
}

TEST(DatabaseHolderTest, EachFieldIsWriteOnceAndFailsWhenReadUnset) {
  struct Case {
    const char* field;
    std::function<void(DatabaseHolder&)> set;
    std::function<bool(DatabaseHolder&)> read;
  };
  int dummy = 0;
  // Non-owning stand-ins: the holder only keeps the pointers.
  auto store =
      std::shared_ptr<objectstore::Store>(reinterpret_cast<objectstore::Store*>(&dummy), [](auto*) {});
  auto client = std::shared_ptr<objectstore::SyncClient>(reinterpret_cast<objectstore::SyncClient*>(&dummy),
                                                         [](auto*) {});
  const std::vector<Case> cases = {
      {"store", [&](DatabaseHolder& h) { h.setStore(store); },
       [&](DatabaseHolder& h) { return h.store() == store; }},
      {"syncClient", [&](DatabaseHolder& h) { h.setSyncClient(client); },
       [&](DatabaseHolder& h) { return h.syncClient() == client; }},
  };
  for (const auto& c : cases) {
    DatabaseHolder holder;
    const std::string name = c.field;
    try {
      c.read(holder);
      ADD_FAILURE() << name << " read before being set";
    } catch (const FieldNotInitializedError& e) {
      EXPECT_EQ(std::string(e.what()), "Field '" + name + "' has not been initialized.");
    }
    c.set(holder);
    EXPECT_TRUE(c.read(holder)) << name;
    try {
      c.set(holder);
      ADD_FAILURE() << name << " set twice";
    } catch (const FieldAlreadyInitializedError& e) {
      EXPECT_EQ(std::string(e.what()), "Field '" + name + "' has already been initialized.");
    }
    EXPECT_TRUE(c.read(holder)) << name << " keeps its first value";
  }
}

TEST(GameSessionSlotTest, InitCompletesAtOnceAndClearEmptiesTheSlotAfterYieldingOnce) {
  auto scheduler = std::make_shared<testing::ManualScheduler>();
  GameSessionSlot slot(scheduler);
  EXPECT_TRUE(slot.init().isFinished());
  EXPECT_FALSE(slot.session().has_value());

  slot.setSession(std::string("match"));
  auto cleared = slot.clear();
  EXPECT_TRUE(slot.session().has_value());
  EXPECT_FALSE(cleared.isFinished());
  scheduler->runPending();
  EXPECT_FALSE(slot.session().has_value());
  EXPECT_TRUE(cleared.isFinished());

  auto again = slot.clear();
  scheduler->runPending();
  EXPECT_FALSE(slot.session().has_value());
  EXPECT_TRUE(again.isFinished());
}

TEST(UncaughtErrorHandlerTest, LogsTheErrorAtLevelErrorAndKeepsGoing) {
  std::ostringstream out;
  setAppLogSink(std::make_shared<spdlog::sinks::ostream_sink_st>(out));
  installUncaughtErrorHandler();
  reportUncaughtError(
      std::make_exception_ptr(std::runtime_error("Unable to get application documents directory")));
  setUncaughtErrorHandler(nullptr);
  setAppLogSink(nullptr);
  EXPECT_THAT(out.str(), HasSubstr("  ERROR │ Unable to get application documents directory"));
}

}  // namespace
}  // namespace qv
