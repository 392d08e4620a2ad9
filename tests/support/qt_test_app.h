#pragma once

#include <QString>
#include <functional>
#include <ostream>

namespace qv::testing {

// Makes sure a Qt application object exists for tests that need an event loop (networking,
// timers, QML). Created once per test process and never destroyed before exit; uses the
// offscreen platform when none is set, so tests need no display.
void ensureQtApplication();

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Runs the event loop for `ms` milliseconds (to show that something does not happen).
void processEventsFor(int ms);

}  // namespace qv::testing

// Readable failure messages for Qt texts (found by GoogleTest through argument lookup).
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
