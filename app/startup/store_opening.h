#pragma once

#include <QString>
#include <memory>

namespace qv {

namespace objectstore {
class Store;
}

// Opens the app's object store with the full stored model in `directory`, creating it on first use
// (maximum size 4 GiB). Throws the store's error when it cannot be opened; a storage failure as
// std::runtime_error whose text names the folder and the cause.
std::shared_ptr<objectstore::Store> openAppStore(const QString& directory);

}  // namespace qv
