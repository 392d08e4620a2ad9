/*
 * Keeps named byte values in the store's meta database, inside the transaction already running.
 * Reading and writing build the key through the same prefixing helper, so a name finds what was
 * kept under it.
 */
#include "platform/objectstore/kept_values.h"

#include <string>

#include "platform/objectstore/store_internal.h"
#include "platform/objectstore/stored_names.h"

namespace qv::objectstore {
namespace {

std::string keyOf(std::string_view name) { return std::string(detail::stored::kKept).append(name); }

}  // namespace

std::optional<std::vector<std::uint8_t>> keptValue(Store& store, std::string_view name) {
  detail::Txn& t = detail::currentTxn(&store);
  const std::string key = keyOf(name);
  MDB_val k{key.size(), const_cast<char*>(key.data())}, v;
  const int rc = mdb_get(t.txn, t.meta, &k, &v);
  // A missing key gives nullopt, while a value stored with no bytes gives an empty vector.
  if (rc == MDB_NOTFOUND) return std::nullopt;
  if (rc != 0) detail::lmdbFail("read failed", rc, key);
  const auto* bytes = static_cast<const std::uint8_t*>(v.mv_data);
  // Copied because LMDB's pointer leads into its map and lasts only until a later write or the
  // transaction's end.
  return std::vector<std::uint8_t>(bytes, bytes + v.mv_size);
}

void keepValue(Store& store, std::string_view name, std::span<const std::uint8_t> bytes) {
  detail::Txn& t = detail::currentWriteTxn(&store);
  const std::string key = keyOf(name);
  MDB_val k{key.size(), const_cast<char*>(key.data())};
  MDB_val v{bytes.size(), const_cast<std::uint8_t*>(bytes.data())};
  if (const int rc = mdb_put(t.txn, t.meta, &k, &v, 0); rc != 0) {
    // LMDB leaves a transaction whose put failed unusable: it must not commit.
    try {
      detail::lmdbFail("put failed", rc, key);
    } catch (...) {
      // The transaction keeps the same exception the caller receives.
      t.failure = std::current_exception();
      throw;
    }
  }
}

}  // namespace qv::objectstore
