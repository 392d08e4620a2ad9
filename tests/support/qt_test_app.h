#pragma once

#include <QString>
#include <functional>
#include <ostream>

namespace qv::testing {

// Makes sure a Qt application object exists for tests that need an event loop (networking,
// timers, QML). Created once per test process and never destroyed before exit; uses the
// offscreen platform when none is set, so tests need no display.
void ensureQtApplication();

// Picks the platform before a test makes its application: the one QT_QPA_PLATFORM names; else the
// display, when screenshots are asked for (QUORVEL_SCREENSHOT_DIR) and one exists, since the
// offscreen platform draws without OpenGL and so loses layer effects such as Material's shadows
// and switch knobs; else offscreen.
void chooseTestPlatform();

// How long a wait gives what it waits for by default: enough for a machine many times slower than
// an idle one, loaded by other builds and tests. A wait ends as soon as what it waits for holds, so
// only one that fails pays for it; a red run lands nothing, a late one costs a minute.
inline constexpr int kPatienceMs = 60'000;

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it held. Waits
// follow what they wait for (a state, a signal, a frame), never the clock: a shorter budget only
// where the wait is meant to fail when something takes long.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = kPatienceMs);

// Runs the event loop for `ms` milliseconds (to show that something does not happen).
void processEventsFor(int ms);

}  // namespace qv::testing

// Readable failure messages for Qt texts (found by GoogleTest through argument lookup).
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
