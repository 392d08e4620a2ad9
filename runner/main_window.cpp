/*
 * Keeps the plugin registry current for the app library's whole run, from before its entry until
 * after its shutdown.
 */
#include "runner/main_window.h"

#include "app/app_main.h"
#include "runner/first_frame_report.h"
#include "runner/generated_plugin_registrant.h"

namespace qv {

MainWindow::MainWindow() : engine_(std::make_unique<QQmlApplicationEngine>()) {
  RegisterGeneratedPlugins(registry_);
  plugins::PluginRegistry::setCurrent(&registry_);
}

MainWindow::~MainWindow() {
  engine_.reset();
  appShutdown();
  plugins::PluginRegistry::setCurrent(nullptr);
}

bool MainWindow::start() {
  // Hooked up first, or a window created inside appMain would be missed.
  exitAfterFirstFrameIfAsked(*engine_);
  return appMain(*engine_);
}

}  // namespace qv
