#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <QApplication>

#include "config/app_config.h"
#include "runner/main_window.h"
#include "runner/termination_signal.h"

int main(int argc, char* argv[]) {
  // The web engine must be set up before the application object exists.
  QtWebEngineQuick::initialize();
  // QApplication, not QGuiApplication: the chart types need the widgets application.
  QApplication application(argc, argv);
  // Before anything reads settings or standard paths, which derive from these names.
  QApplication::setOrganizationName(QStringLiteral("Kestrova"));
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QApplication::setApplicationVersion(QString::fromLatin1(qv::config::kAppVersion));

  qv::TerminationSignal termination;
  qv::MainWindow window;
  if (!window.start()) return 1;
  return QApplication::exec();
}
