/*
 * Sets process-wide Qt state in two steps, one on each side of the application object's
 * construction.
 */
#include "runner/host_application.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace qv {

void prepareHostApplication() {
  // Qt requires this attribute before the application object is constructed.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

void nameHostApplication() {
  QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
  QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
}

}  // namespace qv
