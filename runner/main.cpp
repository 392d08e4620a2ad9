#include <csignal>

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include "app/app_main.h"

int main(int argc, char* argv[]) {
  // The web engine must be set up before the application object exists.
  QtWebEngineQuick::initialize();
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kestrova"));
  QApplication::setApplicationName(QStringLiteral("Quorvel"));

  QQmlApplicationEngine engine;
  if (!qv::appMain(engine)) return 1;
  return QApplication::exec();
}
