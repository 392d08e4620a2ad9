#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace qv::testing {

// Makes sure a QCoreApplication exists (one per test process), for code that needs Qt's event loop.
void ensureQtApplication();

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
