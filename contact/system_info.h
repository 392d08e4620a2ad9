#pragma once

#include <QString>

namespace qv {

// The app and machine facts that diagnostics carry.
struct SystemInfo {
  QString appName;
  QString version;
  QString buildNumber;
  QString osVersion;
  QString deviceText;  // computer name + " " + model + " (" + OS release + ")"
};

// Read anew from the package and device information on each call.
SystemInfo currentSystemInfo();

}  // namespace qv
