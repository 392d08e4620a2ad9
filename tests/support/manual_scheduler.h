#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <utility>

#include "platform/controller/scheduler.h"

namespace qv::testing {

// A scheduler on a clock that only moves when the test says so. Callbacks that throw are reported
// as uncaught errors, as on the real one.
class ManualScheduler final : public Scheduler {
 public:
  void post(Callback callback) override;
  TimerId startTimer(std::chrono::milliseconds delay, Callback callback) override;
  void cancelTimer(TimerId id) override;

  // Runs posted callbacks, and those they post, until none is left.
  void runPending();
  // Moves the clock forward, firing due timers in time order, with the posted work before each.
  void advance(std::chrono::milliseconds duration);

  // Runs posted work and Qt's events (finished futures) until both are quiet; never moves the clock.
  void settle();
  // Settles until `done` holds or a minute has passed: store transactions finish on the store's
  // worker, at their own pace. Returns done().
  bool settleUntil(const std::function<bool()>& done);

  std::chrono::milliseconds now() const { return now_; }
  std::size_t pendingTimers() const { return timers_.size(); }

 private:
  std::chrono::milliseconds now_{0};
  TimerId nextId_ = 1;
  std::deque<Callback> posted_;
  // Keyed by (due time, start order), so equal due times fire in the order they were started.
  std::map<std::pair<std::chrono::milliseconds, TimerId>, Callback> timers_;
};

}  // namespace qv::testing
