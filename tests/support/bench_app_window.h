#pragma once

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>
#include <optional>

#include "app/app_main.h"
#include "tests/support/qt_test_app.h"

namespace qv::testing {

// The whole app in its 1280x800 window, for a benchmark that drives it as a user would.
struct BenchAppWindow {
  QQuickWindow* window = nullptr;
  QObject* router = nullptr;
  QObject* shell = nullptr;
};

// Loads the app into `engine` and waits until its store is open (it opens after the first frame);
// says why on stderr and gives nothing when the app did not start.
inline std::optional<BenchAppWindow> startBenchAppWindow(QQmlApplicationEngine& engine) {
  if (!appMain(engine)) return std::nullopt;
  BenchAppWindow app;
  app.window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  app.window->resize(1280, 800);
  app.router = engine.singletonInstance<QObject*>(qmlTypeId("Quorvel.Ui", 1, 0, "AppRouter"));
  app.shell = engine.singletonInstance<QObject*>(qmlTypeId("Quorvel.Shell", 1, 0, "AppShell"));
  if (!waitUntil([&] { return app.shell->property("started").toBool(); }, 20000)) {
    std::fprintf(stderr, "the app did not start\n");
    return std::nullopt;
  }
  return app;
}

}  // namespace qv::testing
