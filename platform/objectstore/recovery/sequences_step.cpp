#include <algorithm>
#include <string>

#include "platform/objectstore/recovery/recovery_steps.h"
#include "platform/objectstore/stored_names.h"

namespace qv::objectstore::recovery {
namespace {

// Without the stored sequences a lost row may have held any id above the highest found: a wide
// gap rather than a lost row's id for a new one.
constexpr std::uint64_t kIdGap = std::uint64_t{1} << 20;

}  // namespace

void putSequences(RecoveryContext& context, const RawTarget& target) {
  namespace stored = detail::stored;
  RawTxn txn(target);
  const auto meta = txn.open(std::string(stored::kMeta), 0);
  if (!meta) fail(MDB_NOTFOUND, "meta");
  for (const auto& [id, entity] : context.entityById) {
    const std::string key = stored::name(stored::kSequence, id);
    std::uint64_t value = std::max(context.sequences[id], context.highestListed[id]);
    MDB_val k{key.size(), const_cast<char*>(key.data())}, v;
    const int rc = mdb_get(txn.get(), *meta, &k, &v);
    if (rc == 0 && v.mv_size == sizeof(std::uint64_t))
      value = std::max(value, idOfBytes({static_cast<const std::uint8_t*>(v.mv_data), v.mv_size}));
    if (value == 0) continue;
    if (!context.sequencesRead) value += kIdGap;
    MDB_val data{sizeof(value), &value};
    if (int put = mdb_put(txn.get(), *meta, &k, &data, 0); put != 0) fail(put, "meta");
  }
  txn.commit();
}

}  // namespace qv::objectstore::recovery
