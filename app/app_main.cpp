#include "app/app_main.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

namespace qv {

bool appMain(QQmlApplicationEngine& engine) {
  QQuickStyle::setStyle(QStringLiteral("Material"));
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/qml/Main.qml")));
  return !engine.rootObjects().isEmpty();
}

}  // namespace qv
