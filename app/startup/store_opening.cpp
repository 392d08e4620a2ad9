#include "app/startup/store_opening.h"

#include "platform/objectstore/store.h"
#include "store/schema/store_model.h"

namespace qv {

std::shared_ptr<objectstore::Store> openAppStore(const QString& directory) {
  objectstore::StoreOptions options;
  options.directory = directory.toStdString();
  options.maxSizeKb = 4194304;
  return objectstore::Store::open(buildStoreModel(), options);
}

}  // namespace qv
