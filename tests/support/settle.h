#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include "tests/support/manual_scheduler.h"

namespace qv::testing {

// Runs the scheduler's posted work and Qt's events (finished futures) until both are quiet; never
// moves the clock.
inline void settle(ManualScheduler& scheduler) {
  for (int i = 0; i < 20; ++i) {
    scheduler.runPending();
    QCoreApplication::processEvents();
  }
  scheduler.runPending();
}

// Settles until `done` holds, for at most a minute: store transactions finish on the store's
// worker, at their own pace.
inline bool settleUntil(ManualScheduler& scheduler, const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  settle(scheduler);
  while (!done() && waited.elapsed() < 60'000) {
    QThread::msleep(1);
    settle(scheduler);
  }
  return done();
}

}  // namespace qv::testing
