#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/startup/store_in_use_record.h"

namespace qv {

class ServiceLocator;
class ControllerObserver;
class DatabaseHolderContract;
namespace analytics {
class AnalyticsClient;
}
namespace crashreport {
class CrashReporter;
}
namespace objectstore {
class Store;
}

// The directory of the object store below the documents directory.
inline constexpr char kStoreDirectoryName[] = "obx_db";

// What start-up works with. Everything is handed in, so that tests can record the order with
// fakes; the app passes its real services (see app_main.cpp).
struct StartUpContext {
  ServiceLocator* locator = nullptr;
  std::function<void(ServiceLocator&)> registerServices;
  // The global controller observer; made after the locator is filled.
  std::function<std::shared_ptr<ControllerObserver>(ServiceLocator&)> makeControllerObserver;
  crashreport::CrashReporter* crashReporter = nullptr;
  analytics::AnalyticsClient* analyticsClient = nullptr;
  std::function<std::optional<QString>()> documentsDirectory;
  // Opens (creating when missing) the store in the given directory; throws when it cannot.
  std::function<std::shared_ptr<objectstore::Store>(const QString& directory)> openStore;
  std::function<QString()> readVersion;
  // Runs the app's root with the version text.
  std::function<void(const QString& versionText)> runRoot;
  // The preferences of the store-in-use record (the app's QSettings when unset).
  StoreInUseRecord::OpenSettings openPreferences;
  // Called once, before the root runs, when the store this user had is now missing or empty.
  std::function<void()> storeMissing;
};

// Why start-up ended early: the error's text, as printed, and the error itself.
struct StartUpFailure {
  QString text;
  std::exception_ptr error;
};

// Brings the app up, strictly in this order: fill the locator, install the controller observer,
// start crash reporting, start analytics (sends "app_open"), open the object store into the
// DatabaseHolder, hold it against the store-in-use record (telling storeMissing), initialise the game
// session slot, read the version, run the root. The first
// step that fails ends start-up: the later steps do not run, nothing is retried, the error goes to
// the uncaught-error handler, its text is printed on standard error ("Start-up failed: <text>") and
// returned with it. UI thread only.
std::optional<StartUpFailure> startApp(const StartUpContext& context);

// startApp's steps before the store opens, up to starting analytics; fails as startApp does. The app
// runs them before its first frame and resumeStartApp after it.
std::optional<StartUpFailure> startAppBeforeStore(const StartUpContext& context);

// Start-up from the step that opens the store: after startAppBeforeStore, or again after it failed
// there and the store's folder was put right (a damaged store recovered or set aside); fails as
// startApp does.
std::optional<StartUpFailure> resumeStartApp(const StartUpContext& context);

// Opens the store in "obx_db" below the documents directory and hands it to `holder`. Fails with
// "Unable to get application documents directory" when there is none.
void openObjectStore(const StartUpContext& context, DatabaseHolderContract& holder);

// At the end of a run: records whether the opened store holds objects, so that the next start can
// tell a store that went missing from a new one. A store whose file was deleted during the run
// counts as empty; nothing happens when start-up opened no store. Never throws.
void recordStoreInUse(ServiceLocator& locator, const StoreInUseRecord::OpenSettings& openPreferences = {});

}  // namespace qv
