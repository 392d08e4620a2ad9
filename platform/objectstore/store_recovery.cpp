// Recovery of a damaged store: what its sound pages still hold, copied into a new store.
#include "platform/objectstore/store_recovery.h"

#include <lmdb.h>

#include "platform/objectstore/errors.h"
#include "platform/objectstore/recovery/raw_target.h"
#include "platform/objectstore/recovery/recovery_context.h"
#include "platform/objectstore/recovery/recovery_steps.h"

namespace qv::objectstore {

// Rows come first, since the run is given up without them; lists, relations and sequences then go
// through one RawTarget, synced before progress reports completion.
RecoveryReport recoverStore(StoreModel model, const std::filesystem::path& damaged,
                            const std::filesystem::path& target, const RecoveryOptions& options) {
  if (std::filesystem::exists(target / "data.mdb"))
    throw ArgumentError("target", target.string() + " already holds a store");
  recovery::RecoveryContext context(model.schema, damaged, target, options);
  recovery::takeRows(context, std::move(model));
  // Removing the new files lets another attempt pass the data.mdb test above. Removal errors are
  // dropped so that the StorageError is what the caller sees.
  if (context.report.rows == 0) {
    std::error_code ignored;
    std::filesystem::remove(target / "data.mdb", ignored);
    std::filesystem::remove(target / "lock.mdb", ignored);
    throw StorageError("store recovery failed", MDB_CORRUPTED,
                       damaged.string() + ": no sound row was found in the file");
  }
  const recovery::RawTarget raw(target);
  recovery::takeLists(context, raw);
  recovery::matchRelations(context, raw);
  recovery::putSequences(context, raw);
  raw.sync();
  if (options.progress) options.progress(1.0);
  // A member is not moved on return by itself; without std::move the report's maps would be
  // copied.
  return std::move(context.report);
}

}  // namespace qv::objectstore
