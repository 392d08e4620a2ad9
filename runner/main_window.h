#pragma once

#include <QQmlApplicationEngine>
#include <memory>

#include "platform/plugins/plugin_registry.h"

namespace qv {

// The host of the app's main window: the QML engine the app library's root window lives in, and
// the registry of native services, which it fills and makes current before the app library's entry
// runs. Closing the window quits the app. Destroy it before the application object: it drops the
// window, then the app library's services, then the plugins.
class MainWindow {
 public:
  MainWindow();
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Runs the app library's entry; false when its root view could not be loaded.
  bool start();

  plugins::PluginRegistry& registry() { return registry_; }

 private:
  plugins::PluginRegistry registry_;
  std::unique_ptr<QQmlApplicationEngine> engine_;
};

}  // namespace qv
