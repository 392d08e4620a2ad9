#pragma once

class QQmlApplicationEngine;

namespace qv {

// The app library's entry: installs the uncaught-error handler and loads the root view into the
// host's engine. Runs on the UI thread after the host has created the application, its main window
// and its native services. Returns false when the root view could not be loaded.
bool appMain(QQmlApplicationEngine& engine);

// Drops the app library's services (the locator's singletons, in reverse order of creation, and
// the controller observer). The host calls it after the window is gone and before the application
// object dies.
void appShutdown();

}  // namespace qv
