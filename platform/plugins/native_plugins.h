#pragma once

#include <QSettings>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>
#include <string_view>

#include "platform/plugins/plugin_registry.h"

// The host's native services. Keys are the plugins' own class names; they are what the registry
// knows the plugins by and must not change. Services with no desktop counterpart of their own
// (analytics, crash reports, the device identifier, the web view) are registered as presence
// markers: their work is done in-process by the app library.
namespace qv::plugins {

// Facts about this machine for diagnostics; read anew on each call.
class DeviceInfoPlugin final : public Plugin {
 public:
  static constexpr std::string_view kKey = "DeviceInfoPlugin";
  struct DeviceInfo {
    QString computerName;
    QString model;
    QString osRelease;
  };
  DeviceInfo deviceInfo() const;
  static void registerWith(PluginRegistrar& registrar);
};

class AnalyticsPlugin final : public Plugin {
 public:
  static constexpr std::string_view kKey = "AnalyticsPlugin";
  static void registerWith(PluginRegistrar& registrar);
};

class AnalyticsCorePlugin final : public Plugin {
 public:
  static constexpr std::string_view kKey = "AnalyticsCorePlugin";
  static void registerWith(PluginRegistrar& registrar);
};

class DeviceIdentifierPlugin final : public Plugin {
 public:
  static constexpr std::string_view kKey = "DeviceIdentifierPlugin";
  static void registerWith(PluginRegistrar& registrar);
};

// The object store's native library needs a registrar only; nothing is published under it.
inline constexpr std::string_view kObjectStorePluginKey = "ObjectStorePlugin";

// Name, identifier, marketing version and build number of the app.
class PackageInfoPlugin final : public Plugin {
 public:
  static constexpr std::string_view kKey = "PackageInfoPlugin";
  struct PackageInfo {
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;
  };
  PackageInfo packageInfo() const;
  static void registerWith(PluginRegistrar& registrar);
};

class CrashReportPlugin final : public Plugin {
 public:
  static constexpr std::string_view kKey = "CrashReportPlugin";
  static void registerWith(PluginRegistrar& registrar);
};

// Key-value preferences of the user, kept by QSettings under the organisation and application
// names; written back when the plugin goes away (and on sync()).
class PreferencesPlugin final : public Plugin {
 public:
  static constexpr std::string_view kKey = "PreferencesPlugin";
  std::optional<QString> getString(const QString& key) const;
  void setString(const QString& key, const QString& value);
  void remove(const QString& key);
  void sync();
  static void registerWith(PluginRegistrar& registrar);

 private:
  QSettings settings_;
};

// Opens addresses (mail, web) in the platform's default way; the host supplies the implementation.
class UrlLauncherPlugin : public Plugin {
 public:
  static constexpr std::string_view kKey = "UrlLauncherPlugin";
  virtual bool canLaunch(const QUrl& url) const = 0;
  virtual bool launch(const QUrl& url) = 0;
};

class WebViewPlugin final : public Plugin {
 public:
  static constexpr std::string_view kKey = "WebViewPlugin";
  static void registerWith(PluginRegistrar& registrar);
};

// The documents-directory lookup: the app's data location, created when missing; nothing when the
// platform names none or it cannot be created.
std::optional<QString> appDocumentsDirectory();

}  // namespace qv::plugins
