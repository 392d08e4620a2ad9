#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "repositories/recovery/recover_store_use_case.h"

namespace qv {

namespace objectstore {
class Store;
}

// The store in directory() could not be opened because a file in it does not open (damaged, not a
// store, another program's file): the app can start without it once the folder is set aside.
class UnopenableStoreError : public std::runtime_error {
 public:
  UnopenableStoreError(const std::string& what, QString directory)
      : std::runtime_error(what), directory_(std::move(directory)) {}
  const QString& directory() const { return directory_; }

 private:
  QString directory_;
};

// The store in directory() could not be opened because its data file is damaged: it holds pages of a
// store, and may still be recovered.
class DamagedStoreError : public UnopenableStoreError {
 public:
  using UnopenableStoreError::UnopenableStoreError;
};

// The store was written with a model that contradicts this build's (its stored model passed its
// check): "Model building failed". The store is not damaged; another build wrote it.
class StoreModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens the app's object store with the full stored model in `directory`, creating it on first use
// (maximum size 4 GiB). Throws the store's error when it cannot be opened; a storage failure as
// std::runtime_error whose text names the folder and the cause (DamagedStoreError when the data file
// is damaged, UnopenableStoreError when a file of the folder does not open otherwise, StoreModelError
// when its model contradicts this build's).
std::shared_ptr<objectstore::Store> openAppStore(const QString& directory);

// What a recovery brought back, and where the damaged store now lies, untouched.
struct StoreRecoveryOutcome : RecoveredStore {
  QString damagedKeptIn;
};

// Recovers the damaged store in `directory`: copies what it still holds into a new store beside it
// (every game that reads back whole, and the players, teams and settings that survive), moves the
// damaged one aside under a dated name and puts the new one in its place. Calls `progress` (0 to 1)
// on the calling thread. Asks `stopRequested` between its steps: a stop (RecoveryStoppedError)
// leaves the damaged store where it was. Throws the store's StorageError when nothing at all could
// be read; the damaged store then stays where it was, and any half-made copy is removed. A settings
// row lost (or maybe lost) is made again with `keptLook` when given. Runs off the UI thread.
StoreRecoveryOutcome recoverAppStore(const QString& directory, const std::function<void(double)>& progress,
                                     const std::function<bool()>& stopRequested = {},
                                     std::optional<KeptLook> keptLook = std::nullopt);

// Moves the damaged store in `directory` aside under a dated name, so that the next open starts an
// empty one; returns where it now lies. Throws std::runtime_error when it cannot be moved.
QString setDamagedStoreAside(const QString& directory);

}  // namespace qv
