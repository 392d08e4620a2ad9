#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "tests/support/qt_test_app.h"

namespace qv::testing {

// Processes Qt events until `done` holds or `timeoutMs` passes; returns whether it held.
template <typename Predicate>
bool processEventsUntil(Predicate done, int timeoutMs = 5000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace qv::testing
