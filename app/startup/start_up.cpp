#include "app/startup/start_up.h"

#include <QDir>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_options.h"
#include "platform/controller/controller_observer.h"
#include "platform/controller/uncaught_error.h"
#include "platform/crashreport/crash_reporter.h"
#include "platform/locator/service_locator.h"
#include "platform/objectstore/store.h"
#include "session/database_holder.h"
#include "session/game_session_slot.h"

namespace qv {
namespace {

// True when no entity holds an object: a new store, or one whose file went missing.
bool storeIsEmpty(objectstore::Store& store) {
  return store.runInTransaction(objectstore::TxMode::read, [&store] {
    for (const objectstore::EntitySchema& entity : store.schema().entities) {
      if (store.countRaw(entity.id.id) > 0) return false;
    }
    return true;
  });
}

}  // namespace

void openObjectStore(const StartUpContext& context, DatabaseHolderContract& holder) {
  const std::optional<QString> documents = context.documentsDirectory();
  if (!documents || documents->isEmpty())
    throw std::runtime_error("Unable to get application documents directory");
  const QString directory = QDir(*documents).filePath(QString::fromLatin1(kStoreDirectoryName));
  holder.setStore(context.openStore(directory));
}

void recordStoreInUse(ServiceLocator& locator, const StoreInUseRecord::OpenSettings& openPreferences) {
  try {
    const std::shared_ptr<objectstore::Store> store = locator.get<DatabaseHolderContract>()->store();
    const bool deleted = !std::filesystem::exists(store->directory() / "data.mdb");
    StoreInUseRecord(openPreferences).storeClosed(deleted || storeIsEmpty(*store));
  } catch (...) {
    // No store was opened, or it cannot be read now: the record keeps what the start found.
  }
}

namespace {

// Ends start-up after a failed step: the error goes to the uncaught-error handler and standard error,
// and is returned with its text.
StartUpFailure failStartUp(const std::exception_ptr& error) {
  reportUncaughtError(error);
  const std::string reason = describeError(error);
  // The log prints nothing in release builds and the failure page says nothing to a terminal.
  std::fprintf(stderr, "Start-up failed: %s\n", reason.c_str());
  std::fflush(stderr);
  return {QString::fromStdString(reason), error};
}

}  // namespace

std::optional<StartUpFailure> startApp(const StartUpContext& context) {
  if (std::optional<StartUpFailure> failure = startAppBeforeStore(context)) return failure;
  return resumeStartApp(context);
}

std::optional<StartUpFailure> startAppBeforeStore(const StartUpContext& context) {
  try {
    ServiceLocator& locator = *context.locator;
    context.registerServices(locator);
    // Before anything can create a controller, so that every controller reports to it.
    setControllerObserver(context.makeControllerObserver(locator));
    crashreport::initCrashReporting(*context.crashReporter);
    analytics::setAnalyticsClient(context.analyticsClient);
    analytics::initAnalytics(*context.analyticsClient, analytics::analyticsOptions());
  } catch (...) {
    return failStartUp(std::current_exception());
  }
  return std::nullopt;
}

std::optional<StartUpFailure> resumeStartApp(const StartUpContext& context) {
  try {
    ServiceLocator& locator = *context.locator;
    openObjectStore(context, *locator.get<DatabaseHolderContract>());
    const bool empty = storeIsEmpty(*locator.get<DatabaseHolderContract>()->store());
    if (StoreInUseRecord(context.openPreferences).storeOpened(empty) && context.storeMissing)
      context.storeMissing();
    QFuture<void> session = locator.get<GameSessionSlotContract>()->init();
    session.waitForFinished();  // completes at once
    context.runRoot(context.readVersion());
    return std::nullopt;
  } catch (...) {
    return failStartUp(std::current_exception());
  }
}

}  // namespace qv
