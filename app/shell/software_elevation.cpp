#include "app/shell/software_elevation.h"

#include <QLatin1String>
#include <QQuickWindow>
#include <QString>

namespace qv {

QUrl SoftwareElevation::intercept(const QUrl& url, DataType type) {
  if (type != QmlFile ||
      !url.path().endsWith(QLatin1String("/QtQuick/Controls/Material/impl/ElevationEffect.qml")))
    return url;
  // The backend named here is also the one Qt falls back to when no OpenGL is at hand (the offscreen
  // platform); the first window, made before any control's type loads, has settled it.
  if (QQuickWindow::sceneGraphBackend() != QLatin1String("software")) return url;
  return QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/qml/SoftwareElevationEffect.qml"));
}

}  // namespace qv
