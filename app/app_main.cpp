/*
 * Joins the app library to the host's engine and takes it down again. appMain makes one
 * AppRuntime, fills a StartUpContext with callbacks into it and into the global service locator,
 * runs startApp, and only then loads the root QML. appShutdown goes the other way: the locator's
 * services first, then the global observer and analytics client, and the runtime they were given
 * last. Both find the runtime through the pointer behind runtime().
 */
#include "app/app_main.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>
#include <QWindow>

#include "app/core/app_controller_observer.h"
#include "app/core/uncaught_error_handler.h"
#include "app/settings/app_settings_controller.h"
#include "app/shell/app_shell.h"
#include "app/shell/window_geometry.h"
#include "app/startup/service_registrations.h"
#include "app/startup/start_up.h"
#include "app/startup/store_opening.h"
#include "app/user/user_controller.h"
#include "config/app_config.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_client.h"
#include "platform/controller/scheduler.h"
#include "platform/crashreport/crash_reporter.h"
#include "platform/locator/service_locator.h"
#include "platform/plugins/native_plugins.h"

namespace qv {
namespace {

// The app library's services of process lifetime, made by appMain and dropped by appShutdown.
struct AppRuntime {
  AppShell shell;
  crashreport::CrashReporter crashReporter;
  analytics::AnalyticsClient analyticsClient;
};

AppRuntime*& runtime() {
  static AppRuntime* instance = nullptr;
  return instance;
}

// Falls back to the plain directory lookup only when there is no current registry; what a registry
// answers is returned as it is.
std::optional<QString> documentsDirectory() {
  if (const plugins::PluginRegistry* registry = plugins::PluginRegistry::current())
    return registry->documentsDirectory();
  return plugins::appDocumentsDirectory();
}

// The built-in version serves two cases: no current registry, and a registry without a
// PackageInfoPlugin.
QString packageVersion() {
  if (const plugins::PluginRegistry* registry = plugins::PluginRegistry::current()) {
    if (auto packageInfo = registry->find<plugins::PackageInfoPlugin>())
      return packageInfo->packageInfo().version;
  }
  return QString::fromLatin1(config::kAppVersion);
}

}  // namespace

bool appMain(QQmlApplicationEngine& engine) {
  installUncaughtErrorHandler();
  defaultScheduler();  // its event-loop context must belong to the UI thread
  // The style has to be chosen before the engine loads QML that imports Qt Quick Controls; a later
  // call has no effect.
  QQuickStyle::setStyle(QStringLiteral("Material"));

  runtime() = new AppRuntime;
  AppRuntime& app = *runtime();
  app.shell.registerWithQml();

  StartUpContext context;
  context.locator = &serviceLocator();
  context.registerServices = registerServices;
  context.makeControllerObserver = [&app](ServiceLocator& locator) {
    return std::make_shared<AppControllerObserver>(
        locator.get<GameReplayLog>(), std::make_shared<CrashReporterErrorReporter>(app.crashReporter));
  };
  context.crashReporter = &app.crashReporter;
  context.analyticsClient = &app.analyticsClient;
  context.documentsDirectory = documentsDirectory;
  context.openStore = openAppStore;
  context.readVersion = packageVersion;
  context.runRoot = [&app](const QString& versionText) {
    ServiceLocator& locator = serviceLocator();
    app.shell.start(locator.get<AppSettingsController>(), locator.get<UserController>(), versionText,
                    analytics::isAnalyticsAvailable() ? &app.analyticsClient : nullptr);
  };
  context.storeMissing = [&app] { app.shell.noticeStoreMissing(); };
  // A start-up error does not end appMain: the shell is told and the root view still loads, so the
  // returned bool speaks of the view alone.
  if (const std::optional<QString> error = startApp(context)) app.shell.failStartup(*error);

  // Qt 6.4 does not look for modules in the resources by itself.
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/qml/AppRoot.qml")));
  // load() returns nothing, and a qrc address loads synchronously, so an empty list here means the
  // root could not be made.
  if (engine.rootObjects().isEmpty()) return false;
  if (auto* window = qobject_cast<QWindow*>(engine.rootObjects().first())) keepWindowGeometry(*window);
  return true;
}

void appShutdown() {
  // Reads from the locator, so it has to run before the reset below.
  recordStoreInUse(serviceLocator());
  serviceLocator().reset();
  setControllerObserver(nullptr);
  analytics::setAnalyticsClient(nullptr);
  // The pointer is nulled before the delete, so a second call deletes null, which does nothing.
  delete std::exchange(runtime(), nullptr);
}

}  // namespace qv
