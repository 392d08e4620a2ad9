/*
 * Collects the app and machine facts into one value, taking the app and device parts from the
 * plugins and the system name from Qt.
 */
#include "contact/system_info.h"

#include <QSysInfo>

#include "platform/plugins/native_plugins.h"

namespace qv {

SystemInfo currentSystemInfo() {
  const auto package = plugins::PackageInfoPlugin().packageInfo();
  const auto device = plugins::DeviceInfoPlugin().deviceInfo();
  // Filled by position, in the member order of SystemInfo.
  return {package.appName, package.version, package.buildNumber, QSysInfo::prettyProductName(),
          device.computerName + QLatin1Char(' ') + device.model + QStringLiteral(" (") + device.osRelease +
              QLatin1Char(')')};
}

}  // namespace qv
