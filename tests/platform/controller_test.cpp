/*
 * Pins down how a controller queues events, runs handlers, emits states and reports errors, using
 * a small probe controller and a scheduler whose clock moves when a test tells it to. add() merely
 * queues; runPending() runs what is due and advance() also lets waits expire, so timings can be
 * checked exactly. An observer and an uncaught-error handler, both global, write into one list
 * that shows the order of reports. Waits on Qt futures are the exception: their results come
 * through the Qt event loop, so those tests process Qt events as well.
 */
#include "platform/controller/controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPromise>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/controller/notice_channel.h"
#include "platform/controller/task_runner.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

using std::chrono_literals::operator""ms;
using Log = std::vector<std::string>;

// The kTypeName of an event is what eventName() and the observer's reports show, so the expected
// texts below depend on it.
struct Ping {
  static constexpr std::string_view kTypeName = "Ping";
  int n = 0;
};
struct Step {
  static constexpr std::string_view kTypeName = "Step";
  std::string name;
  int waitMs = 0;
};
struct Boom {
  static constexpr std::string_view kTypeName = "Boom";
};
using ProbeEvent = std::variant<Ping, Step, Boom>;

// Describes a channel to NoticeChannel: the type of notice it carries and the name it goes by.
struct ProbeNotices {
  using Notice = Ping;
  static constexpr std::string_view kChannelTypeName = "ProbeChannel";
};

struct ProbeState {
  int value = 0;
};

// The using lines bring the registration functions into the public part, so that a test can attach
// its own handlers from outside. A production-like subclass would do this in its constructor.
class ProbeController final : public Controller<ProbeState, ProbeEvent> {
 public:
  static constexpr std::string_view kTypeName = "ProbeController";
  explicit ProbeController(std::shared_ptr<Scheduler> scheduler)
      : Controller(ProbeState{}, std::move(scheduler)) {}
  std::string_view typeName() const override { return kTypeName; }
  using Controller::on;
  using Controller::onEach;
  using Controller::onEvery;
};

class RecordingObserver final : public ControllerObserver {
 public:
  explicit RecordingObserver(Log& log) : log_(log) {}
  void onTransition(const ControllerBase& controller, const TransitionBase& transition) override {
    // Yields the transition with its concrete state type. The result is used without a null check,
    // which holds because the controllers observed in these tests are ProbeControllers.
    const auto* typed = transitionOf<ProbeController>(transition);
    log_.push_back("transition " + std::string(controller.typeName()) + " " +
                   std::string(transition.eventName()) + " " + std::to_string(typed->currentState().value) +
                   "->" + std::to_string(typed->nextState().value));
  }
  void onError(const ControllerBase& controller, std::exception_ptr error) override {
    log_.push_back("error " + std::string(controller.typeName()) + " " + describeError(error));
  }

 private:
  // Refers to the fixture's list rather than copying it, so the observer must be removed before
  // the fixture goes away; TearDown does that.
  Log& log_;
};

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setControllerObserver(std::make_shared<RecordingObserver>(observed));
    // The handler captures the fixture by pointer, so TearDown has to clear it along with the
    // observer.
    setUncaughtErrorHandler(
        [this](std::exception_ptr error) { observed.push_back("uncaught " + describeError(error)); });
  }
  void TearDown() override {
    setControllerObserver(nullptr);
    setUncaughtErrorHandler(nullptr);
  }
  // Stamps a text with the scheduler's clock in milliseconds, for example "end a@100". It reads
  // the scheduler member at the time of the call, so it follows a test that replaces the
  // scheduler.
  std::string at(const std::string& what) const {
    return what + "@" + std::to_string(scheduler->now().count());
  }

  // Declared before the controller, whose initializer uses it.
  std::shared_ptr<testing::ManualScheduler> scheduler = std::make_shared<testing::ManualScheduler>();
  std::unique_ptr<ProbeController> controller = std::make_unique<ProbeController>(scheduler);
  Log log;
  Log observed;
};

TEST_F(ControllerTest, EventsReachEveryMatchingHandlerInRegistrationOrderAndOnlyLater) {
  controller->on<Ping>([this](const Ping& e, auto&) { log.push_back("ping " + std::to_string(e.n)); });
  controller->onEvery(
      [this](const ProbeEvent& e, auto&) { log.push_back("family " + std::string(eventName(e))); });
  controller->on<Step, Boom>(
      [this](const ProbeEvent& e, auto&) { log.push_back("step or boom " + std::string(eventName(e))); });

  controller->add(Ping{1});
  controller->add(Step{"a"});
  controller->add(Ping{2});
  EXPECT_TRUE(log.empty()) << "add() must only queue";
  scheduler->runPending();

  // One event visits its matching handlers in registration order before the next event is taken:
  // Step reaches the onEvery handler first, then the one for Step or Boom. Ping 2 follows after
  // both.
  EXPECT_EQ(log, (Log{"ping 1", "family Ping", "family Step", "step or boom Step", "ping 2", "family Ping"}));
}

TEST_F(ControllerTest, EachModeTakesOverlappingEventsItsOwnWay) {
  struct Case {
    HandlerMode mode;
    Log expected;
  };
  // Events a and b are added together and take 100 ms each. Concurrent starts both at 0,
  // sequential holds b until a ends at 100, and dropping discards b because a is still running. By
  // 200 the handler is idle in all three modes, so c starts.
  const std::vector<Case> cases = {
      {HandlerMode::concurrent, {"start a@0", "start b@0", "end a@100", "end b@100", "start c@200"}},
      {HandlerMode::sequential, {"start a@0", "end a@100", "start b@100", "end b@200", "start c@200"}},
      {HandlerMode::dropping, {"start a@0", "end a@100", "start c@200"}},
  };
  for (const auto& c : cases) {
    // A new scheduler restarts the clock at 0, so the times expected are the same for every mode.
    scheduler = std::make_shared<testing::ManualScheduler>();
    controller = std::make_unique<ProbeController>(scheduler);
    log.clear();
    controller->on<Step>(
        [this](const Step& e, auto&) -> Task<> {
          log.push_back(at("start " + e.name));
          co_await delay(std::chrono::milliseconds(e.waitMs));
          log.push_back(at("end " + e.name));
        },
        c.mode);

    controller->add(Step{"a", 100});
    controller->add(Step{"b", 100});
    scheduler->advance(200ms);
    controller->add(Step{"c", 100});
    // Runs what is due without moving the clock, so c logs its start but not its end.
    scheduler->runPending();

    EXPECT_EQ(log, c.expected) << "mode " << static_cast<int>(c.mode);
  }
}

TEST_F(ControllerTest, OneHandlerForASetOfEventsGetsEachAsItsOwnTypeInOneQueue) {
  // One registration means one queue across both event types, so a Ping waits for a running Step.
  // Separate on() calls would give each type a queue of its own.
  controller->onEach<Ping, Step>(
      EventHandlers{[this](const Ping& e, auto&) { log.push_back(at("ping " + std::to_string(e.n))); },
                    [this](const Step& e, auto&) -> Task<> {
                      log.push_back(at("start " + e.name));
                      co_await delay(std::chrono::milliseconds(e.waitMs));
                      log.push_back(at("end " + e.name));
                    }},
      HandlerMode::sequential);
  controller->on<Boom>([this](const Boom&, auto&) { log.push_back(at("boom")); });

  controller->add(Step{"a", 100});
  controller->add(Ping{1});
  controller->add(Boom{});
  // Boom has its own handler and runs at 0 while Step a is waiting. Ping 1 was added before Boom
  // but shares the queue with a, so it runs at 100, when a ends.
  scheduler->advance(100ms);

  EXPECT_EQ(log, (Log{"start a@0", "boom@0", "end a@100", "ping 1@100"}));
  EXPECT_TRUE(observed.empty()) << "every event found its handler";
}

TEST_F(ControllerTest, ANoticeReachesTheListenersOfItsSenderLaterAndOnlyThose) {
  NoticeChannel<ProbeNotices> channel(scheduler);
  ProbeController other(scheduler);
  // Bound to one sender, so the notice posted by the other controller passes it by; listen() below
  // receives both and is told who sent them.
  auto own = channel.listenTo(controller.get(),
                              [this](const Ping& n) { log.push_back("own " + std::to_string(n.n)); });
  auto all = channel.listen([this](const Ping& n, NoticeSender sender) {
    log.push_back(std::string(sender == controller.get() ? "all from own " : "all from other ") +
                  std::to_string(n.n));
  });

  channel.post(controller.get(), Ping{1});
  channel.post(&other, Ping{2});
  EXPECT_TRUE(log.empty()) << "posting only queues";
  scheduler->runPending();

  // Notices keep their posting order, and for notice 1 the listeners run in the order they were
  // registered.
  EXPECT_EQ(log, (Log{"own 1", "all from own 1", "all from other 2"}));
}

TEST_F(ControllerTest, EventsAddedByAHandlerGoBehindThoseAddedMeanwhile) {
  // Sequential mode is what makes the order visible: an event added by the handler joins the end
  // of the same queue as events added from outside.
  controller->onEvery(
      [this](const ProbeEvent& event, auto&) -> Task<> {
        if (const auto* step = std::get_if<Step>(&event)) {
          co_await delay(std::chrono::milliseconds(step->waitMs));
          controller->add(Ping{step->waitMs == 0 ? 98 : 99});
        } else if (const auto* ping = std::get_if<Ping>(&event)) {
          log.push_back(at("ping " + std::to_string(ping->n)));
        }
      },
      HandlerMode::sequential);

  // A handler that adds without waiting: the event already queued runs first.
  controller->add(Step{"sync", 0});
  // Queued before the handler has run at all, so it stands ahead of the Ping 98 that the handler
  // adds.
  controller->add(Ping{1});
  scheduler->runPending();
  // A handler that adds after a wait: a key pressed during the wait runs first.
  controller->add(Step{"bot", 50});
  // The step started at 0 and waits until 50. Ping 2 is added at 10 and held in the queue; at 50
  // the step adds Ping 99 behind it, so both are logged at 50 with 2 first.
  scheduler->advance(10ms);
  controller->add(Ping{2});
  scheduler->advance(100ms);

  EXPECT_EQ(log, (Log{"ping 1@0", "ping 98@0", "ping 2@50", "ping 99@50"}));
}

TEST_F(ControllerTest, EveryEmitIsCurrentAtOnceAndDeliveredInOrderEvenWhenEqual) {
  std::vector<int> seenInHandler;
  controller->on<Ping>([&](const Ping&, ProbeController::Emitter& emit) {
    // Repeated values show that equal states are not merged: four emits give four transitions and
    // four deliveries to the subscriber.
    for (int value : {1, 1, 2, 2}) {
      emit(ProbeState{value});
      // Read straight after the emit, so it proves the new state is in place before emit returns.
      seenInHandler.push_back(controller->state().value);
    }
  });
  std::vector<int> streamed;
  auto subscription = controller->subscribe([&](const ProbeState& s) { streamed.push_back(s.value); });

  controller->add(Ping{});
  scheduler->runPending();

  EXPECT_EQ(seenInHandler, (std::vector<int>{1, 1, 2, 2}));
  EXPECT_EQ(streamed, (std::vector<int>{1, 1, 2, 2}));
  EXPECT_EQ(observed, (Log{"transition ProbeController Ping 0->1", "transition ProbeController Ping 1->1",
                           "transition ProbeController Ping 1->2", "transition ProbeController Ping 2->2"}));
}

TEST_F(ControllerTest, AFailingHandlerKeepsItsEmitsReportsToObserverThenUncaughtAndTheControllerGoesOn) {
  struct Case {
    const char* name;
    HandlerMode mode;
    bool throwAfterWait;
  };
  // Covers an error thrown before the handler first waits and one thrown after it resumes. Both
  // must give the same reports in the same order.
  const std::vector<Case> cases = {
      {"sync, concurrent", HandlerMode::concurrent, false},
      {"after a wait, sequential", HandlerMode::sequential, true},
  };
  for (const auto& c : cases) {
    scheduler = std::make_shared<testing::ManualScheduler>();
    controller = std::make_unique<ProbeController>(scheduler);
    observed.clear();
    const bool afterWait = c.throwAfterWait;
    controller->onEvery(
        [afterWait](const ProbeEvent& event, ProbeController::Emitter& emit) -> Task<> {
          if (std::holds_alternative<Boom>(event)) {
            // Emitted before the failure and not rolled back, which is why the following Ping
            // reports a transition from 7 and not from 0.
            emit(ProbeState{7});
            if (afterWait) co_await delay(10ms);
            throw std::runtime_error("boom");
          }
          emit(ProbeState{8});
        },
        c.mode);

    controller->add(Boom{});
    controller->add(Ping{});
    // Long enough for the 10 ms wait to end. In the sequential case the Ping is held back until
    // then and must still be handled after the error.
    scheduler->advance(20ms);

    EXPECT_EQ(observed, (Log{"transition ProbeController Boom 0->7", "error ProbeController boom",
                             "uncaught boom", "transition ProbeController Ping 7->8"}))
        << c.name;
    EXPECT_EQ(controller->state().value, 8) << c.name;
  }
}

TEST_F(ControllerTest, AnEventWithoutHandlerIsReportedByName) {
  controller->on<Ping>([](const Ping&, auto&) {});
  controller->add(Step{"x"});
  scheduler->runPending();
  // A missing handler takes the same route as a failing one: first the observer, then the uncaught
  // handler. The text names the controller and the event type, and add() itself does not throw.
  EXPECT_EQ(observed, (Log{"error ProbeController ProbeController has no handler for Step",
                           "uncaught ProbeController has no handler for Step"}));
}

// Emit 1 happens before closing and is the last one to count. The Ping closes the controller from
// inside its own handler, so its emit of 3 is ignored, the Step queued behind it is not handled,
// and the first Step does not get past its wait.
TEST_F(ControllerTest, AfterCloseNothingIsHandledOrEmittedAndPendingWaitsAreCancelled) {
  int ends = 0;
  controller->on<Step>([&](const Step&, ProbeController::Emitter& emit) -> Task<> {
    emit(ProbeState{1});
    co_await delay(100ms);
    ++ends;
    emit(ProbeState{2});
  });
  controller->on<Ping>([&](const Ping&, ProbeController::Emitter& emit) {
    controller->close();
    emit(ProbeState{3});
  });
  std::vector<int> streamed;
  auto subscription = controller->subscribe([&](const ProbeState& s) { streamed.push_back(s.value); });

  controller->add(Step{});
  // Brings the first Step to its 100 ms wait. Ping has a handler of its own, so it is not held up
  // behind that wait.
  scheduler->runPending();
  controller->add(Ping{});  // closes from inside its handler, then emits
  controller->add(Step{});  // queued behind the closing event
  scheduler->runPending();
  // Closing removes the timer of the waiting Step at once, rather than letting it run out unused.
  EXPECT_EQ(scheduler->pendingTimers(), 0u);

  // Goes well past the 100 ms of the cancelled wait, so a handler that still resumed would raise
  // ends above 0.
  scheduler->advance(500ms);
  controller->add(Step{});
  scheduler->runPending();

  EXPECT_EQ(ends, 0);
  EXPECT_EQ(streamed, (std::vector<int>{1}));
  EXPECT_EQ(controller->state().value, 1);
  // Subscribing to a closed controller is allowed but yields a subscription that is inactive from
  // the start.
  EXPECT_FALSE(controller->subscribe([](const ProbeState&) {}).isActive());
}

TEST_F(ControllerTest, AWaitThatCompletesAfterDestructionResumesNothing) {
  testing::ensureQtApplication();
  // Shared with the handler by value, so the flag can still be read after the controller and its
  // handlers are destroyed.
  auto resumed = std::make_shared<bool>(false);
  QPromise<int> promise;
  promise.start();
  controller->on<Ping>([resumed, future = promise.future()](const Ping&, auto&) -> Task<> {
    co_await awaitFuture(future);
    *resumed = true;
  });
  controller->add(Ping{});
  scheduler->runPending();

  // Destroys the controller while its handler is waiting on the future; the promise is fulfilled
  // only afterwards.
  controller.reset();
  promise.addResult(1);
  promise.finish();
  QCoreApplication::processEvents();
  // processEvents() does not carry out deferred deletions, so they are flushed explicitly. This
  // gives any leftover Qt object its chance to run before the flag is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_FALSE(*resumed);
}

TEST_F(ControllerTest, AwaitedFuturesYieldTheirResultOrTheirError) {
  testing::ensureQtApplication();
  struct Case {
    const char* name;
    bool finishBeforeAwait;
    std::function<void(QPromise<int>&)> settle;
    std::string expected;
  };
  // A result, an exception and a cancellation each have to come out of the co_await. Cancelling
  // supplies neither value nor exception, so the wait turns it into an error with a text of its
  // own.
  const std::vector<Case> cases = {
      {"ready", true, [](QPromise<int>& p) { p.addResult(5); }, "value 5"},
      {"later", false, [](QPromise<int>& p) { p.addResult(6); }, "value 6"},
      {"error", false,
       [](QPromise<int>& p) { p.setException(std::make_exception_ptr(std::runtime_error("disk full"))); },
       "error disk full"},
      {"canceled", false, [](QPromise<int>& p) { p.future().cancel(); },
       "error the awaited operation was canceled"},
  };
  for (const auto& c : cases) {
    controller = std::make_unique<ProbeController>(scheduler);
    std::string outcome;
    QPromise<int> promise;
    promise.start();
    controller->on<Ping>([&outcome, future = promise.future()](const Ping&, auto&) -> Task<> {
      try {
        outcome = "value " + std::to_string(co_await awaitFuture(future));
      } catch (const std::exception& e) {
        outcome = std::string("error ") + e.what();
      }
    });
    // Settling before the event is added gives the handler a future that is already finished;
    // otherwise runPending() first brings the handler to its wait and the promise is settled after
    // that.
    if (c.finishBeforeAwait) {
      c.settle(promise);
      promise.finish();
    }
    controller->add(Ping{});
    scheduler->runPending();
    if (!c.finishBeforeAwait) {
      c.settle(promise);
      promise.finish();
    }
    // The manual scheduler does not deliver the completion of a Qt future, so the Qt event loop
    // has to run until the handler has recorded an outcome.
    EXPECT_TRUE(testing::waitUntil([&] { return !outcome.empty(); })) << c.name;
    EXPECT_EQ(outcome, c.expected) << c.name;
  }
}

// Waits before checking its argument, so a negative value fails after the task has been suspended.
// That sends the error through the awaiting caller instead of out of the first call.
Task<int> doubledLater(int value) {
  co_await delay(30ms);
  if (value < 0) throw std::invalid_argument("negative");
  co_return value * 2;
}

TEST_F(ControllerTest, TasksComposeAndADetachedTaskReportsItsErrorAsUncaught) {
  controller->on<Ping>([](const Ping& e, ProbeController::Emitter& emit) -> Task<> {
    try {
      // The inner task's result or exception arrives at this co_await: 21 becomes 42 after 30 ms,
      // while -1 throws and ends in the catch below.
      emit(ProbeState{co_await doubledLater(e.n)});
    } catch (const std::invalid_argument&) {
      emit(ProbeState{-1});
    }
  });
  controller->add(Ping{21});
  scheduler->advance(30ms);
  EXPECT_EQ(controller->state().value, 42);
  controller->add(Ping{-1});
  scheduler->advance(30ms);
  EXPECT_EQ(controller->state().value, -1);

  // Drops the transitions recorded for 42 and -1, so that the list holds nothing but reports from
  // the detached task.
  observed.clear();
  // The lambda captures nothing, and must not: the temporary closure is destroyed at the end of
  // this statement, long before the task resumes. With no controller involved, the error goes to
  // the uncaught handler without passing the observer.
  spawn([]() -> Task<> { co_await doubledLater(-5); }(), scheduler);
  EXPECT_TRUE(observed.empty());
  scheduler->advance(30ms);
  EXPECT_EQ(observed, (Log{"uncaught negative"}));
}

}  // namespace
}  // namespace qv
