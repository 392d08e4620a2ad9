#pragma once

class QQmlApplicationEngine;

namespace qv {

// The app library's entry: loads the root view into the host's engine. Runs on the UI thread
// after the host has created the application and its main window.
// Returns false when the root view could not be loaded.
bool appMain(QQmlApplicationEngine& engine);

}  // namespace qv
