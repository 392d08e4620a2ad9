// Leaks on purpose under Qt's event loop, so the sanitized run proves that its suppressions still
// report a leak of ours when Qt frames are on the allocation's stack.
#include <QGuiApplication>
#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>
#include <cstring>
#include <memory>

namespace {

// Cleared after the allocation so that only the leak report can keep the object alive.
QObject* volatile lastLeak = nullptr;

// Called from a QML Timer's handler, so JavaScript engine and binding frames sit under the leak.
class LeakCanary : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE void leakFromQml() {
    lastLeak = new QObject;
    lastLeak = nullptr;
    QCoreApplication::quit();
  }
};

void leakFromTimerSlot() {
  lastLeak = new QObject;
  lastLeak = nullptr;
  QCoreApplication::quit();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const bool fromQml = argc > 1 && std::strcmp(argv[1], "qml") == 0;
  if (!fromQml) {
    QTimer::singleShot(0, &app, leakFromTimerSlot);
    return app.exec();
  }
  QQmlEngine engine;
  LeakCanary canary;
  engine.rootContext()->setContextProperty("canary", &canary);
  QQmlComponent component(&engine);
  component.setData(
      "import QtQuick\nItem { Timer { running: true; interval: 0; onTriggered: canary.leakFromQml() } }",
      QUrl("qrc:/leak_canary.qml"));
  std::unique_ptr<QObject> root(component.create());
  if (!root) return 2;
  return app.exec();
}

#include "leak_canary.moc"
