#include "platform/objectstore/store_damage.h"

#include <lmdb.h>

namespace qv::objectstore {

bool isDamagedStore(const StorageError& error) noexcept { return error.code() == MDB_CORRUPTED; }

}  // namespace qv::objectstore
