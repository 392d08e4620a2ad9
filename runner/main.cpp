#include <QApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "config/app_config.h"
#include "runner/main_window.h"
#include "runner/termination_signal.h"

int main(int argc, char* argv[]) {
  // What the web engine needs before the application object exists: it renders through OpenGL and
  // shares its resources with the scene graph. The engine itself loads with the first document page.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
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
