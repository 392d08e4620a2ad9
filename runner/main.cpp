/*
 * Starts the host in a fixed order, then runs the event loop until something quits it.
 */
#include <QApplication>

#include "config/app_config.h"
#include "runner/host_application.h"
#include "runner/main_window.h"
#include "runner/termination_signal.h"

int main(int argc, char* argv[]) {
  qv::prepareHostApplication();
  // QApplication, not QGuiApplication: the chart types need the widgets application.
  QApplication application(argc, argv);
  qv::nameHostApplication();
  QApplication::setApplicationVersion(QString::fromLatin1(qv::config::kAppVersion));

  // Locals are destroyed in reverse: the window goes first, then the signal handling, then the
  // application object.
  qv::TerminationSignal termination;
  qv::MainWindow window;
  if (!window.start()) return 1;
  return QApplication::exec();
}
