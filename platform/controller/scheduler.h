#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace qv {

// Where deferred work runs: posted callbacks (after the current step, in posting order) and
// one-shot timers. Controllers, the event bus and waits in tasks go through it, so tests can drive
// time by hand instead of sleeping. UI thread only.
class Scheduler {
 public:
  using Callback = std::function<void()>;
  using TimerId = std::uint64_t;

  virtual ~Scheduler() = default;
  virtual void post(Callback callback) = 0;
  virtual TimerId startTimer(std::chrono::milliseconds delay, Callback callback) = 0;
  // Unknown or already fired ids are ignored.
  virtual void cancelTimer(TimerId id) = 0;
};

// The scheduler that new controllers, buses and detached tasks use when none is given: the Qt event
// loop of the UI thread unless a test has installed another one.
std::shared_ptr<Scheduler> defaultScheduler();
// Installs the default scheduler; nullptr restores the Qt one.
void setDefaultScheduler(std::shared_ptr<Scheduler> scheduler);

// The scheduler on the Qt event loop of the thread that creates it. A callback that throws is
// reported as an uncaught error, so nothing escapes into the event loop.
class QtScheduler final : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;

  void post(Callback callback) override;
  TimerId startTimer(std::chrono::milliseconds delay, Callback callback) override;
  void cancelTimer(TimerId id) override;

 private:
  void fire(TimerId id);

  QObject context_;
  TimerId nextId_ = 1;
  std::map<TimerId, std::pair<QTimer*, Callback>> timers_;
};

}  // namespace qv
