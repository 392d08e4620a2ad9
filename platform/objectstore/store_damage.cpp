/*
 * Classifies a StorageError from its code and kind alone, without touching the store.
 */
#include "platform/objectstore/store_damage.h"

#include <lmdb.h>

namespace qv::objectstore {

bool isDamagedStore(const StorageError& error) noexcept { return error.code() == MDB_CORRUPTED; }

bool isUnopenableStoreFile(const StorageError& error) noexcept {
  // Either kind decides alone: rowsLost or foreignFile matches whatever code the error carries.
  return isDamagedStore(error) || error.kind() == StoreErrorKind::rowsLost ||
         error.kind() == StoreErrorKind::foreignFile || error.code() == MDB_INVALID ||
         error.code() == MDB_VERSION_MISMATCH;
}

}  // namespace qv::objectstore
