/*
 * Checks what the runner's registration puts into a plugin registry, and that a preference
 * outlasts the object that wrote it. Both tests set the organization and application names before
 * touching a plugin, because Qt builds per-app data and settings paths from them.
 */
#include "runner/generated_plugin_registrant.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <string>
#include <vector>

#include "platform/plugins/native_plugins.h"
#include "platform/plugins/plugin_registry.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

TEST(GeneratedPluginRegistrantTest, RegistersTheTenServicesInOrderWithAnEmptyStoreEntry) {
  testing::ensureQtApplication();
  QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
  QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
  plugins::PluginRegistry registry;
  RegisterGeneratedPlugins(registry);

  // Comparing whole vectors pins the order too, so a moved, missing or extra key fails.
  EXPECT_EQ(registry.keys(),
            (std::vector<std::string>{"DeviceInfoPlugin", "AnalyticsPlugin", "AnalyticsCorePlugin",
                                      "DeviceIdentifierPlugin", "ObjectStorePlugin", "PackageInfoPlugin",
                                      "CrashReportPlugin", "PreferencesPlugin", "UrlLauncherPlugin",
                                      "WebViewPlugin"}));
  for (const auto& key : registry.keys()) {
    // Comparing two booleans checks both directions: ObjectStorePlugin must be null, and the other
    // nine must not be.
    EXPECT_EQ(registry.plugin(key) == nullptr, key == "ObjectStorePlugin") << key;
  }
  // This key was registered above, so asking for its registrar again has to throw.
  EXPECT_THROW(registry.registrarForPlugin("WebViewPlugin"), std::logic_error);

  const auto package = registry.find<plugins::PackageInfoPlugin>()->packageInfo();
  EXPECT_EQ(package.version, QStringLiteral("1.0.24"));
  EXPECT_EQ(package.buildNumber, QStringLiteral("24"));
  EXPECT_NE(registry.find<plugins::UrlLauncherPlugin>(), nullptr);
  EXPECT_FALSE(registry.find<plugins::DeviceInfoPlugin>()->deviceInfo().osRelease.isEmpty());

  // The documents directory is the app's data folder, inside the (temporary) home and created.
  const auto documents = registry.documentsDirectory();
  // An assertion rather than an expectation, since the lines below dereference the optional.
  ASSERT_TRUE(documents.has_value());
  const QString home = QString::fromStdString(testing::useTemporaryHome().string());
  EXPECT_TRUE(documents->startsWith(home)) << documents->toStdString();
  EXPECT_TRUE(documents->endsWith(QStringLiteral("Kestrova/Quorvel"))) << documents->toStdString();
  EXPECT_TRUE(QFileInfo(*documents).isDir());
}

TEST(GeneratedPluginRegistrantTest, PreferencesSurviveANewPluginInstance) {
  testing::ensureQtApplication();
  QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
  QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
  {
    // The inner scope destroys this instance before the next one is made, so the value read back
    // must come from storage, not from the object.
    plugins::PreferencesPlugin preferences;
    preferences.setString(QStringLiteral("default_game_config_mode"), QStringLiteral("lastUsed"));
  }
  plugins::PreferencesPlugin reopened;
  EXPECT_EQ(reopened.getString(QStringLiteral("default_game_config_mode")), QStringLiteral("lastUsed"));
  // A key with no stored value reads as nullopt, which callers can tell from an empty string.
  EXPECT_EQ(reopened.getString(QStringLiteral("last_x01_game_settings")), std::nullopt);
}

}  // namespace
}  // namespace qv
