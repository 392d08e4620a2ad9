#include "platform/objectstore/store_damage.h"

#include <lmdb.h>

namespace qv::objectstore {

bool isDamagedStore(const StorageError& error) noexcept { return error.code() == MDB_CORRUPTED; }

bool isUnopenableStoreFile(const StorageError& error) noexcept {
  return isDamagedStore(error) || error.code() == MDB_INVALID || error.code() == MDB_VERSION_MISMATCH ||
         error.code() == MDB_PAGE_NOTFOUND;
}

}  // namespace qv::objectstore
