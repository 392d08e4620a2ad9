/*
 * Opens the app's object store and, when it is damaged, can replace it with a recovered copy.
 * openAppStore turns storage and model errors into exceptions that tell the cases apart;
 * recoverAppStore builds the copy in a sibling folder, moves the damaged folder aside through
 * setDamagedStoreAside, then renames the copy into its place.
 */
#include "app/startup/store_opening.h"

#include <QDateTime>
#include <filesystem>
#include <stdexcept>

#include "platform/objectstore/store.h"
#include "platform/objectstore/store_damage.h"
#include "repositories/recovery/recover_store_use_case.h"
#include "store/schema/store_model.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Gives a sibling path: docs/obx_db with -recovering becomes docs/obx_db-recovering. A trailing
// slash would make filename() empty and put the result inside the folder, so the directory must
// come without one.
fs::path besideWithSuffix(const fs::path& directory, const std::string& suffix) {
  return directory.parent_path() / (directory.filename().string() + suffix);
}

}  // namespace

std::shared_ptr<objectstore::Store> openAppStore(const QString& directory) {
  objectstore::StoreOptions options;
  options.directory = directory.toStdString();
  // 4194304 KB is 4 GiB (4 x 1024 x 1024).
  options.maxSizeKb = 4194304;
  try {
    return objectstore::Store::open(buildStoreModel(), options);
  } catch (const objectstore::StorageError& e) {
    // The detail names the folder and the cause (read-only, disk full, damaged, not a store): the
    // start-up failure shows it, since the fixed text alone leaves the user nothing to act on.
    const std::string text = std::string(e.what()) + ": " + e.detail();
    if (objectstore::isDamagedStore(e)) throw DamagedStoreError(text, directory);
    if (objectstore::isUnopenableStoreFile(e)) throw UnopenableStoreError(text, directory);
    throw std::runtime_error(text);
  } catch (const objectstore::ModelError& e) {
    throw StoreModelError(std::string(e.what()) + ": " + e.detail());
  }
}

QString setDamagedStoreAside(const QString& directory) {
  const fs::path from = directory.toStdString();
  const std::string stamp =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
  fs::path to = besideWithSuffix(from, "-damaged-" + stamp);
  // Two moves within the same second would get the same name; the second one ends in -2, the third
  // in -3.
  for (int n = 2; fs::exists(to); ++n)
    to = besideWithSuffix(from, "-damaged-" + stamp + "-" + std::to_string(n));
  std::error_code error;
  fs::rename(from, to, error);
  if (error)
    throw std::runtime_error("the damaged store " + from.string() +
                             " could not be moved: " + error.message());
  return QString::fromStdString(to.string());
}

StoreRecoveryOutcome recoverAppStore(const QString& directory, const std::function<void(double)>& progress,
                                     const std::function<bool()>& stopRequested,
                                     std::optional<KeptLook> keptLook) {
  const fs::path damaged = directory.toStdString();
  const fs::path copy = besideWithSuffix(damaged, "-recovering");
  // A recovery cut off midway can leave a partial copy here, and a new one must not start on top
  // of it.
  fs::remove_all(copy);
  StoreRecoveryOutcome outcome;
  try {
    static_cast<RecoveredStore&>(outcome) = recoverStoreWithGames({.damaged = damaged,
                                                                   .target = copy,
                                                                   .progress = progress,
                                                                   .stopRequested = stopRequested,
                                                                   .keptLook = std::move(keptLook)});
    // The last point at which a stop leaves the damaged store in place: the two moves below go together.
    if (stopRequested && stopRequested())
      throw RecoveryStoppedError("the recovery of " + damaged.string() + " was stopped");
  } catch (...) {
    // The error_code overload reports a filesystem error instead of throwing it, so a failed
    // clean-up does not replace the error being rethrown.
    std::error_code ignored;
    fs::remove_all(copy, ignored);
    throw;
  }
  // The damaged folder must move first to free its name for the copy. If the second rename fails,
  // the damaged store stays under its new name and the recovered one in the -recovering folder.
  outcome.damagedKeptIn = setDamagedStoreAside(directory);
  std::error_code error;
  fs::rename(copy, damaged, error);
  if (error) throw std::runtime_error("the recovered store could not be put in place: " + error.message());
  if (progress) progress(1.0);
  return outcome;
}

}  // namespace qv
