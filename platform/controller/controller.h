#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/controller/controller_base.h"
#include "platform/controller/controller_observer.h"
#include "platform/controller/listener_list.h"
#include "platform/controller/task.h"
#include "platform/controller/task_runner.h"
#include "platform/controller/uncaught_error.h"

namespace qv {

// How a handler emits: emit(newState) makes the state current at once, tells the observer and the
// state listeners, in order, every time (equal states too). Ignored once the handler has finished
// or the controller is closed.
template <typename State>
class Emitter {
 public:
  void operator()(State next) { emitState(std::move(next)); }
  virtual bool isDone() const = 0;

 protected:
  virtual ~Emitter() = default;
  virtual void emitState(State next) = 0;
};

namespace detail {

template <typename T, typename Variant>
struct IsAlternative : std::false_type {};
template <typename T, typename... Es>
struct IsAlternative<T, std::variant<Es...>> : std::bool_constant<(std::is_same_v<T, Es> || ...)> {};

template <typename Variant>
struct IsEventFamily : std::false_type {};
template <typename... Es>
struct IsEventFamily<std::variant<Es...>> : std::bool_constant<(NamedEvent<Es> && ...)> {};

}  // namespace detail

// The handlers of onEach written as one overload set: EventHandlers{[](const A&, Emitter&) {...},
// [](const B&, Emitter&) -> Task<> {...}}.
template <typename... Fs>
struct EventHandlers : Fs... {
  using Fs::operator()...;
};
template <typename... Fs>
EventHandlers(Fs...) -> EventHandlers<Fs...>;

// A controller: an immutable State, replaced by copies that handlers emit, and a family of events
// (a std::variant of small structs, each with a static kTypeName). Events come in only through
// add(), which queues: handlers run later on the scheduler, never inside add(). An event goes to
// every handler registered for it, in registration order, each by its HandlerMode. A handler is
// either plain (returns void) or a coroutine returning Task<> that may co_await delay(),
// awaitFuture() or another Task. A handler that throws stops there; the states it emitted stay,
// the error goes to the observer and then to the uncaught-error handler, and the controller goes on.
//
// Declaring one:
//   class CounterController final : public Controller<CounterState, CounterEvent> {
//    public:
//     static constexpr std::string_view kTypeName = "CounterController";
//     std::string_view typeName() const override { return kTypeName; }
//     CounterController() : Controller(CounterState{}) {
//       on<Incremented>([this](const Incremented& e, Emitter& emit) { emit({state().value + e.by}); });
//       on<Slowly>([this](const Slowly&, Emitter& emit) -> Task<> { co_await delay(500ms); ... },
//                  HandlerMode::sequential);
//       onEach<Pressed, Released>(EventHandlers{[this](const Pressed& e, Emitter& emit) { ... },
//                                               [this](const Released& e, Emitter& emit) { ... }},
//                                 HandlerMode::sequential);
//     }
//   };
//
// Register handlers in the constructor. Lifetime: close() or destroy it from outside its own
// handlers and state listeners (a QML face uses deleteLater). UI thread only.
template <typename State, typename Event>
class Controller : public ControllerBase {
  static_assert(detail::IsEventFamily<Event>::value,
                "Event must be a std::variant of structs that each have a static kTypeName");

 public:
  using StateType = State;
  using EventType = Event;
  using Emitter = qv::Emitter<State>;

  const State& state() const noexcept { return state_; }

  void add(Event event) {
    if (isClosed()) return;
    inbox_.push_back(std::make_shared<const Event>(std::move(event)));
    if (dispatchPosted_) return;
    dispatchPosted_ = true;
    scheduler().post([this, alive = std::weak_ptr<void>(alive_)] {
      if (!alive.expired()) dispatch();
    });
  }

  // The state stream: `listener` gets every state emitted from now on, in order.
  Subscription subscribe(std::function<void(const State&)> listener) {
    if (isClosed()) return {};
    return listeners_.add(std::move(listener));
  }

 protected:
  explicit Controller(State initial, std::shared_ptr<Scheduler> scheduler = nullptr)
      : ControllerBase(std::move(scheduler)), state_(std::move(initial)) {}

  ~Controller() override { close(); }

  // A handler for the listed event types. With one type it takes (const E&, Emitter&); with several
  // it takes (const Event&, Emitter&).
  template <typename... Es, typename F>
  requires(sizeof...(Es) > 0) void on(F handler, HandlerMode mode = HandlerMode::concurrent) {
    static_assert((detail::IsAlternative<Es, Event>::value && ...), "not an event of this controller");
    auto accepts = [](const Event& event) { return (std::holds_alternative<Es>(event) || ...); };
    if constexpr (sizeof...(Es) == 1) {
      using E = std::tuple_element_t<0, std::tuple<Es...>>;
      addHandler(mode, accepts, [handler = std::move(handler)](const Event& event, Emitter& emit) mutable {
        return call(handler, std::get<E>(event), emit);
      });
    } else {
      addHandler(mode, accepts, [handler = std::move(handler)](const Event& event, Emitter& emit) mutable {
        return call(handler, event, emit);
      });
    }
  }

  // One handler for a set of event types, called with each event's own type: (const E&, Emitter&),
  // one overload per type (see EventHandlers) or a generic lambda. The types share one handler and
  // its mode, so with HandlerMode::sequential they form one queue in arrival order.
  template <typename... Es, typename F>
  requires(sizeof...(Es) > 0) void onEach(F handler, HandlerMode mode = HandlerMode::concurrent) {
    static_assert((detail::IsAlternative<Es, Event>::value && ...), "not an event of this controller");
    auto accepts = [](const Event& event) { return (std::holds_alternative<Es>(event) || ...); };
    addHandler(mode, accepts, [handler = std::move(handler)](const Event& event, Emitter& emit) mutable {
      return std::visit(
          [&](const auto& e) -> Task<> {
            using E = std::decay_t<decltype(e)>;
            if constexpr ((std::is_same_v<E, Es> || ...)) {
              return call(handler, e, emit);
            } else {
              return {};  // never reached: `accepts` lets only the listed types through
            }
          },
          event);
    });
  }

  // A handler for the whole family; it takes (const Event&, Emitter&).
  template <typename F>
  void onEvery(F handler, HandlerMode mode = HandlerMode::concurrent) {
    addHandler(
        mode, [](const Event&) { return true; },
        [handler = std::move(handler)](const Event& event, Emitter& emit) mutable {
          return call(handler, event, emit);
        });
  }

 private:
  using Invoke = std::function<Task<>(const Event&, Emitter&)>;

  struct Handler {
    HandlerMode mode;
    std::function<bool(const Event&)> accepts;
    Invoke invoke;
    std::size_t running = 0;
    std::deque<std::shared_ptr<const Event>> waiting;
    bool pumping = false;
  };

  class Run final : public TaskRunner, public qv::Emitter<State> {
   public:
    Run(Controller* owner, Handler* handler, std::shared_ptr<const Event> event)
        : TaskRunner(owner->sharedScheduler()), owner_(owner), handler_(handler), event_(std::move(event)) {}
    // The frame may refer to the event, so it goes first.
    ~Run() override { destroyFrame(); }

    bool isDone() const override { return done_ || !owner_ || owner_->isClosed(); }
    void stop() {
      done_ = true;
      owner_ = nullptr;
      cancel();
    }

    Controller* owner_;
    Handler* handler_;
    std::shared_ptr<const Event> event_;
    bool done_ = false;

   protected:
    void emitState(State next) override {
      if (!isDone()) owner_->applyEmit(*event_, std::move(next));
    }
    void onFinished(std::exception_ptr error) override {
      if (owner_) owner_->finishRun(*this, error);
    }
  };

  template <typename F, typename Arg>
  static Task<> call(F& handler, const Arg& arg, Emitter& emit) {
    using Result = std::invoke_result_t<F&, const Arg&, Emitter&>;
    if constexpr (std::is_void_v<Result>) {
      std::invoke(handler, arg, emit);
      return {};
    } else {
      static_assert(std::is_same_v<Result, Task<>>, "a handler returns void or Task<>");
      return std::invoke(handler, arg, emit);
    }
  }

  void addHandler(HandlerMode mode, std::function<bool(const Event&)> accepts, Invoke invoke) {
    handlers_.push_back(std::make_unique<Handler>(Handler{mode, std::move(accepts), std::move(invoke)}));
  }

  void dispatch() {
    dispatchPosted_ = false;
    auto batch = std::exchange(inbox_, {});
    for (auto& event : batch) {
      if (isClosed()) return;
      deliver(event);
    }
  }

  void deliver(const std::shared_ptr<const Event>& event) {
    bool matched = false;
    // By index: a handler may register another handler.
    for (std::size_t i = 0; i < handlers_.size() && !isClosed(); ++i) {
      Handler& handler = *handlers_[i];
      if (!handler.accepts(*event)) continue;
      matched = true;
      switch (handler.mode) {
        case HandlerMode::concurrent:
          start(handler, event);
          break;
        case HandlerMode::sequential:
          if (handler.running > 0 || !handler.waiting.empty()) {
            handler.waiting.push_back(event);
          } else {
            start(handler, event);
          }
          break;
        case HandlerMode::dropping:
          if (handler.running == 0) start(handler, event);
          break;
      }
    }
    if (!matched && !isClosed()) {
      reportError(std::make_exception_ptr(std::logic_error(std::string(typeName()) + " has no handler for " +
                                                           std::string(eventName(*event)))));
    }
  }

  void start(Handler& handler, std::shared_ptr<const Event> event) {
    auto run = std::make_shared<Run>(this, &handler, std::move(event));
    runs_.push_back(run);
    ++handler.running;
    Task<> task;
    try {
      task = handler.invoke(*run->event_, *run);
    } catch (...) {
      finishRun(*run, std::current_exception());
      return;
    }
    run->begin(std::move(task));
  }

  void finishRun(Run& run, const std::exception_ptr& error) {
    run.done_ = true;
    Handler& handler = *run.handler_;
    --handler.running;
    std::erase_if(runs_, [&run](const std::shared_ptr<Run>& r) { return r.get() == &run; });
    if (error) reportError(error);
    if (handler.mode == HandlerMode::sequential) pump(handler);
  }

  void pump(Handler& handler) {
    if (handler.pumping) return;
    handler.pumping = true;
    while (!isClosed() && handler.running == 0 && !handler.waiting.empty()) {
      auto event = std::move(handler.waiting.front());
      handler.waiting.pop_front();
      start(handler, std::move(event));
    }
    handler.pumping = false;
  }

  void applyEmit(const Event& event, State next) {
    if (isClosed()) return;
    if (auto observer = controllerObserver()) {
      try {
        observer->onTransition(*this, Transition<State, Event>(event, state_, next));
      } catch (...) {
        reportUncaughtError(std::current_exception());
      }
    }
    state_ = std::move(next);
    listeners_.notify(state_);
  }

  void stopRuns() final {
    inbox_.clear();
    for (auto& handler : handlers_) handler->waiting.clear();
    listeners_.clear();
    auto runs = std::move(runs_);
    for (auto& run : runs) run->stop();
  }

  State state_;
  ListenerList<State> listeners_;
  std::vector<std::unique_ptr<Handler>> handlers_;
  std::vector<std::shared_ptr<Run>> runs_;
  std::deque<std::shared_ptr<const Event>> inbox_;
  bool dispatchPosted_ = false;
  std::shared_ptr<void> alive_ = std::make_shared<char>(0);
};

}  // namespace qv
