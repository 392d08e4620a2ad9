#include "tests/support/qt_test_app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace qv::testing {

void chooseTestPlatform() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  const bool display =
      !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (display && !qEnvironmentVariableIsEmpty("QUORVEL_SCREENSHOT_DIR")) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

void ensureQtApplication() {
  if (QCoreApplication::instance()) return;
  chooseTestPlatform();
  static int argc = 1;
  static char name[] = "quorvel-tests";
  static char* argv[] = {name, nullptr};
  // A QApplication: QtTest, built with Widgets, takes qApp for one when it sends keys and clicks.
  static QApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
  QCoreApplication::setApplicationName(QStringLiteral("QuorvelTests"));
}

// An unoptimised build under AddressSanitizer runs the app several times slower: its waits stretch
// with it, so that they still fail on what never happens rather than on what comes late.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowdown = 6;
#else
constexpr int kSlowdown = 1;
#endif

namespace {

// What a round of the app's event loop does. processEvents alone leaves the deleteLater() of a call
// made by the test itself (not from an event) for a loop the test never enters: a page it replaced
// would stay alive out of the window, its popups still open.
void runEvents(int maxMs) {
  QCoreApplication::processEvents(QEventLoop::AllEvents, maxMs);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(qint64(timeoutMs) * kSlowdown);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    runEvents(20);
    QThread::msleep(1);
  }
  return true;
}

void processEventsFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    runEvents(10);
    QThread::msleep(1);
  }
}

}  // namespace qv::testing
