// A bare Qt Quick Material window with one label, started as the app starts: what any app of this
// kind pays before its first frame.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include "runner/first_frame_report.h"

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("Material"));
  QQmlApplicationEngine engine;
  qv::exitAfterFirstFrameIfAsked(engine);
  engine.loadData(R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 1100
    height: 760
    visible: true
    Label { anchors.centerIn: parent; text: "Bare" }
}
)");
  if (engine.rootObjects().isEmpty()) return 1;
  return QGuiApplication::exec();
}
