/*
 * Runs posted callbacks and timers on the calling thread, against a clock that only advance()
 * moves. Each callback leaves its container before it runs, so it may itself post, start or cancel
 * work. Settling alternates posted work with Qt events and fires none of these timers.
 */
#include "tests/support/manual_scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <exception>

#include "platform/controller/uncaught_error.h"

namespace qv::testing {
namespace {

void runGuarded(const Scheduler::Callback& callback) {
  try {
    callback();
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

}  // namespace

void ManualScheduler::post(Callback callback) { posted_.push_back(std::move(callback)); }

Scheduler::TimerId ManualScheduler::startTimer(std::chrono::milliseconds delay, Callback callback) {
  const TimerId id = nextId_++;
  timers_.emplace(std::make_pair(now_ + delay, id), std::move(callback));
  return id;
}

void ManualScheduler::cancelTimer(TimerId id) {
  // The map is ordered by due time, so finding an id takes a full scan; a fired id matches
  // nothing.
  std::erase_if(timers_, [id](const auto& timer) { return timer.first.second == id; });
}

void ManualScheduler::runPending() {
  while (!posted_.empty()) {
    auto callback = std::move(posted_.front());
    posted_.pop_front();
    runGuarded(callback);
  }
}

void ManualScheduler::advance(std::chrono::milliseconds duration) {
  const auto until = now_ + duration;
  runPending();
  while (!timers_.empty() && timers_.begin()->first.first <= until) {
    auto node = timers_.extract(timers_.begin());
    // Callbacks see their own due time as now: a 10 ms timer that restarts itself fires three
    // times in advance(30 ms).
    now_ = node.key().first;
    runGuarded(node.mapped());
    runPending();
  }
  now_ = until;
}

void ManualScheduler::settle() {
  for (int i = 0; i < 20; ++i) {
    runPending();
    QCoreApplication::processEvents();
  }
  runPending();
}

bool ManualScheduler::settleUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  settle();
  while (!done() && waited.elapsed() < 60'000) {
    QThread::msleep(1);
    settle();
  }
  return done();
}

}  // namespace qv::testing
