#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <chrono>
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/controller/scheduler.h"

namespace qv {

// The runner of a task chain as its awaitables see it: a suspended coroutine parks on the runner
// and is woken by the wait it started. A wait that is cancelled (the runner closed) is disposed and
// never wakes the coroutine. Implemented by controller handler runs and detached tasks.
class WaitContext : public std::enable_shared_from_this<WaitContext> {
 public:
  virtual ~WaitContext() = default;
  virtual Scheduler& scheduler() = 0;
  // Parks `handle` until wake(ticket). One wait at a time per runner.
  virtual std::uint64_t park(std::coroutine_handle<> handle) = 0;
  // Releases the resources of the current wait, once: when it is woken or cancelled.
  virtual void setDisposer(std::function<void()> disposer) = 0;
  // Resumes the parked coroutine if `ticket` is still the current wait; otherwise nothing.
  virtual void wake(std::uint64_t ticket) = 0;
};

// An awaited future that was cancelled without a result.
class FutureCanceled : public std::runtime_error {
 public:
  FutureCanceled() : std::runtime_error("the awaited operation was canceled") {}
};

template <typename T = void>
class Task;

namespace detail {

struct PromiseBase {
  WaitContext* context = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr error;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) const noexcept {
      auto continuation = handle.promise().continuation;
      return continuation ? continuation : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <typename T>
struct TaskPromise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  template <typename U>
  void return_value(U&& result) {
    value.emplace(std::forward<U>(result));
  }
};

template <>
struct TaskPromise<void> : PromiseBase {
  Task<void> get_return_object();
  void return_void() const noexcept {}
};

template <typename P>
concept TaskPromiseType = std::derived_from<P, PromiseBase>;

inline WaitContext& contextOf(PromiseBase& promise) {
  if (!promise.context) throw std::logic_error("a task waited outside a controller handler or detached task");
  return *promise.context;
}

template <typename T>
struct TaskAwaiter {
  std::coroutine_handle<TaskPromise<T>> child;

  bool await_ready() const noexcept { return !child || child.done(); }
  template <TaskPromiseType P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    child.promise().context = parent.promise().context;
    child.promise().continuation = parent;
    return child;
  }
  T await_resume() {
    if (!child) throw std::logic_error("awaited an empty task");
    if (child.promise().error) std::rethrow_exception(child.promise().error);
    if constexpr (!std::is_void_v<T>) return std::move(*child.promise().value);
  }
};

}  // namespace detail

// A lazily started coroutine: a controller handler, a detached task, or a step that one of them
// awaits with co_await (the step then runs in its caller's runner and its error is rethrown at the
// co_await). Move-only; destroying a task destroys its suspended frame.
template <typename T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }
  void reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  // Runs the task inside the awaiting task's runner; its error is rethrown here.
  auto operator co_await() && noexcept { return detail::TaskAwaiter<T>{handle_}; }

 private:
  Handle handle_;
};

namespace detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(Task<T>::Handle::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() {
  return Task<void>(Task<void>::Handle::from_promise(*this));
}

struct DelayAwaiter {
  std::chrono::milliseconds duration;

  bool await_ready() const noexcept { return duration.count() <= 0; }
  template <TaskPromiseType P>
  void await_suspend(std::coroutine_handle<P> handle) {
    auto& context = contextOf(handle.promise());
    const auto ticket = context.park(handle);
    auto& scheduler = context.scheduler();
    const auto timer = scheduler.startTimer(duration, [weak = context.weak_from_this(), ticket] {
      if (auto alive = weak.lock()) alive->wake(ticket);
    });
    context.setDisposer([&scheduler, timer] { scheduler.cancelTimer(timer); });
  }
  void await_resume() const noexcept {}
};

template <typename T>
T takeResult(QFuture<T>& future) {
  future.waitForFinished();  // rethrows the exception the future carries
  if (future.isCanceled() && future.resultCount() == 0) throw FutureCanceled();
  if constexpr (!std::is_void_v<T>) {
    if (future.resultCount() == 0) throw FutureCanceled();
    return future.result();
  }
}

template <typename T>
struct FutureAwaiter {
  QFuture<T> future;

  bool await_ready() const { return future.isFinished(); }
  template <TaskPromiseType P>
  void await_suspend(std::coroutine_handle<P> handle) {
    auto& context = contextOf(handle.promise());
    const auto ticket = context.park(handle);
    auto* watcher = new QFutureWatcher<T>();
    // Woken and cancelled waits both end here, possibly inside the watcher's own signal.
    context.setDisposer([watcher] {
      watcher->disconnect();
      watcher->deleteLater();
    });
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [weak = context.weak_from_this(), ticket] {
                       if (auto alive = weak.lock()) alive->wake(ticket);
                     });
    watcher->setFuture(future);
  }
  T await_resume() { return takeResult(future); }
};

}  // namespace detail

// co_await delay(d): resumes after `d` on the runner's scheduler; zero or less does not suspend.
inline detail::DelayAwaiter delay(std::chrono::milliseconds duration) { return {duration}; }

// co_await awaitFuture(f): resumes when `f` finishes (through the Qt event loop) and yields its
// result; rethrows the exception it carries, or FutureCanceled when it was cancelled.
template <typename T>
detail::FutureAwaiter<T> awaitFuture(QFuture<T> future) {
  return {std::move(future)};
}

}  // namespace qv
