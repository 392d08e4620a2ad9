#include "app/startup/store_opening.h"

#include <stdexcept>

#include "platform/objectstore/store.h"
#include "store/schema/store_model.h"

namespace qv {

std::shared_ptr<objectstore::Store> openAppStore(const QString& directory) {
  objectstore::StoreOptions options;
  options.directory = directory.toStdString();
  options.maxSizeKb = 4194304;
  try {
    return objectstore::Store::open(buildStoreModel(), options);
  } catch (const objectstore::StorageError& e) {
    // The detail names the folder and the cause (read-only, disk full, damaged, not a store): the
    // start-up failure shows it, since the fixed text alone leaves the user nothing to act on.
    throw std::runtime_error(std::string(e.what()) + ": " + e.detail());
  }
}

}  // namespace qv
