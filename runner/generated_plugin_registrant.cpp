/*
 * Fills a plugin registry in one pass: each service is handed the registrar for its own key, and
 * the documents-directory lookup is set last.
 */
#include "runner/generated_plugin_registrant.h"

#include "platform/plugins/native_plugins.h"
#include "platform/plugins/plugin_registry.h"
#include "runner/desktop_url_launcher.h"

namespace qv {

void RegisterGeneratedPlugins(plugins::PluginRegistry& registry) {
  using namespace plugins;
  DeviceInfoPlugin::registerWith(registry.registrarForPlugin(DeviceInfoPlugin::kKey));
  AnalyticsPlugin::registerWith(registry.registrarForPlugin(AnalyticsPlugin::kKey));
  AnalyticsCorePlugin::registerWith(registry.registrarForPlugin(AnalyticsCorePlugin::kKey));
  DeviceIdentifierPlugin::registerWith(registry.registrarForPlugin(DeviceIdentifierPlugin::kKey));
  // The returned registrar is not used: the call is made for its effect on the registry, and no
  // service is registered through it here.
  registry.registrarForPlugin(kObjectStorePluginKey);
  PackageInfoPlugin::registerWith(registry.registrarForPlugin(PackageInfoPlugin::kKey));
  CrashReportPlugin::registerWith(registry.registrarForPlugin(CrashReportPlugin::kKey));
  PreferencesPlugin::registerWith(registry.registrarForPlugin(PreferencesPlugin::kKey));
  // The desktop class goes under the key of the interface it implements, so a lookup by that key
  // need not know the class.
  DesktopUrlLauncher::registerWith(registry.registrarForPlugin(UrlLauncherPlugin::kKey));
  WebViewPlugin::registerWith(registry.registrarForPlugin(WebViewPlugin::kKey));
  registry.setDocumentsDirectoryLookup(appDocumentsDirectory);
}

}  // namespace qv
