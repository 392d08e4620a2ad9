#include "app/app_main.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

#include "app/core/uncaught_error_handler.h"
#include "platform/controller/controller_observer.h"
#include "platform/controller/scheduler.h"
#include "platform/locator/service_locator.h"

namespace qv {

bool appMain(QQmlApplicationEngine& engine) {
  installUncaughtErrorHandler();
  defaultScheduler();  // its event-loop context must belong to the UI thread
  QQuickStyle::setStyle(QStringLiteral("Material"));
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/qml/Main.qml")));
  return !engine.rootObjects().isEmpty();
}

void appShutdown() {
  serviceLocator().reset();
  setControllerObserver(nullptr);
}

}  // namespace qv
