/*
 * Implements the host's plugins over Qt: facts about machine and app, stored preferences and the
 * data directory. Each registerWith publishes a new instance into the registrar it is given, from
 * where the registry hands it out by key. The marker plugins have nothing beyond that
 * registration.
 */
#include "platform/plugins/native_plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <memory>

#include "config/app_config.h"

namespace qv::plugins {
namespace {

// The app's bundle identifier; part of the crash-report release and must never change.
constexpr char kPackageName[] = "com.kestrova.quorvel";

template <typename T>
void publishNew(PluginRegistrar& registrar) {
  registrar.publish(std::make_shared<T>());
}

// Reads the product name that Linux exposes from the firmware tables. When the file cannot be
// opened or holds only white space, the operating system's name is returned instead, so the result
// may not be a hardware model.
QString machineModel() {
  QFile product(QStringLiteral("/sys/devices/virtual/dmi/id/product_name"));
  if (product.open(QIODevice::ReadOnly)) {
    const QString name = QString::fromUtf8(product.readAll()).trimmed();
    if (!name.isEmpty()) return name;
  }
  return QSysInfo::prettyProductName();
}

}  // namespace

DeviceInfoPlugin::DeviceInfo DeviceInfoPlugin::deviceInfo() const {
  return {QSysInfo::machineHostName(), machineModel(), QSysInfo::kernelVersion()};
}
void DeviceInfoPlugin::registerWith(PluginRegistrar& registrar) { publishNew<DeviceInfoPlugin>(registrar); }

void AnalyticsPlugin::registerWith(PluginRegistrar& registrar) { publishNew<AnalyticsPlugin>(registrar); }
void AnalyticsCorePlugin::registerWith(PluginRegistrar& registrar) {
  publishNew<AnalyticsCorePlugin>(registrar);
}
void DeviceIdentifierPlugin::registerWith(PluginRegistrar& registrar) {
  publishNew<DeviceIdentifierPlugin>(registrar);
}
void CrashReportPlugin::registerWith(PluginRegistrar& registrar) { publishNew<CrashReportPlugin>(registrar); }
void WebViewPlugin::registerWith(PluginRegistrar& registrar) { publishNew<WebViewPlugin>(registrar); }

PackageInfoPlugin::PackageInfo PackageInfoPlugin::packageInfo() const {
  // The values fill PackageInfo by position, so their order must follow the struct's fields.
  return {QCoreApplication::applicationName(), QString::fromLatin1(kPackageName),
          QString::fromLatin1(config::kAppVersion), QString::number(config::kBuildNumber)};
}
void PackageInfoPlugin::registerWith(PluginRegistrar& registrar) { publishNew<PackageInfoPlugin>(registrar); }

std::optional<QString> PreferencesPlugin::getString(const QString& key) const {
  const QVariant value = settings_.value(key);
  // A missing key gives an invalid QVariant, which keeps "not set" apart from a stored empty
  // string.
  if (!value.isValid()) return std::nullopt;
  return value.toString();
}
void PreferencesPlugin::setString(const QString& key, const QString& value) {
  settings_.setValue(key, value);
}
void PreferencesPlugin::remove(const QString& key) { settings_.remove(key); }
void PreferencesPlugin::sync() { settings_.sync(); }
void PreferencesPlugin::registerWith(PluginRegistrar& registrar) { publishNew<PreferencesPlugin>(registrar); }

std::optional<QString> appDocumentsDirectory() {
  const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // mkpath also succeeds when the directory already exists, so repeated calls return the same
  // path.
  if (path.isEmpty() || !QDir().mkpath(path)) return std::nullopt;
  return path;
}

}  // namespace qv::plugins
