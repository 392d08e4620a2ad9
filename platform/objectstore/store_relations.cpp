#include "platform/objectstore/store_internal.h"

namespace qv::objectstore {
namespace detail {

std::vector<std::int64_t> dupIds(Txn& t, MDB_dbi dbi, std::uint64_t key) {
  std::vector<std::int64_t> out;
  MDB_cursor* cursor = cursorFor(t, dbi);
  MDB_val k = keyOf(key), v;
  int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET);
  if (rc == 0) rc = mdb_cursor_get(cursor, &k, &v, MDB_GET_MULTIPLE);
  while (rc == 0) {
    // A page of ids at a time, copied whole (ids are stored as 8-byte native integers).
    const std::size_t n = v.mv_size / sizeof(std::int64_t);
    const std::size_t at = out.size();
    out.resize(at + n);
    if (n > 0) std::memcpy(out.data() + at, v.mv_data, n * sizeof(std::int64_t));
    rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT_MULTIPLE);
  }
  if (rc != MDB_NOTFOUND) lmdbFail("read failed", rc);
  return out;
}

void putDup(MDB_txn* txn, MDB_dbi dbi, std::uint64_t key, std::uint64_t value) {
  MDB_val k = keyOf(key), v = keyOf(value);
  int rc = mdb_put(txn, dbi, &k, &v, MDB_NODUPDATA);
  if (rc != 0 && rc != MDB_KEYEXIST) lmdbFail("object put failed", rc, "index");
}

void delDup(MDB_txn* txn, MDB_dbi dbi, std::uint64_t key, std::uint64_t value) {
  MDB_val k = keyOf(key), v = keyOf(value);
  int rc = mdb_del(txn, dbi, &k, &v);
  if (rc != 0 && rc != MDB_NOTFOUND) lmdbFail("object put failed", rc, "index");
}

}  // namespace detail

using namespace detail;

std::vector<std::int64_t> Store::backlinkIds(std::uint32_t sourceEntityId, std::uint32_t propertyId,
                                             std::int64_t targetId) {
  Txn& t = currentTxn(this);
  const EntityInfo& info = impl_->entity(sourceEntityId);
  if (targetId <= 0) return {};
  for (const auto& rp : info.relProps) {
    if (rp.propertyId == propertyId) return dupIds(t, rp.index, static_cast<std::uint64_t>(targetId));
  }
  throw ArgumentError("propertyId",
                      info.schema->name + " has no relation property " + std::to_string(propertyId));
}

std::vector<std::int64_t> Store::backlinkTargets(std::uint32_t sourceEntityId, std::uint32_t propertyId) {
  Txn& t = currentTxn(this);
  const EntityInfo& info = impl_->entity(sourceEntityId);
  for (const auto& rp : info.relProps) {
    if (rp.propertyId != propertyId) continue;
    std::vector<std::int64_t> out;
    MDB_cursor* cursor = nullptr;
    if (int rc = mdb_cursor_open(t.txn, rp.index, &cursor); rc != 0) lmdbFail("read failed", rc);
    MDB_val k, v;
    int rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST);
    while (rc == 0) {
      out.push_back(static_cast<std::int64_t>(loadU64(k.mv_data)));
      rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT_NODUP);
    }
    mdb_cursor_close(cursor);
    if (rc != MDB_NOTFOUND) lmdbFail("read failed", rc);
    return out;
  }
  throw ArgumentError("propertyId",
                      info.schema->name + " has no relation property " + std::to_string(propertyId));
}

std::vector<std::int64_t> Store::relationTargets(std::uint32_t relationId, std::int64_t sourceId) {
  Txn& t = currentTxn(this);
  const RelationStore& rs = impl_->relation(relationId);
  if (sourceId <= 0) return {};
  return dupIds(t, rs.forward, static_cast<std::uint64_t>(sourceId));
}

std::vector<std::int64_t> Store::relationSources(std::uint32_t relationId, std::int64_t targetId) {
  Txn& t = currentTxn(this);
  const RelationStore& rs = impl_->relation(relationId);
  if (targetId <= 0) return {};
  return dupIds(t, rs.backward, static_cast<std::uint64_t>(targetId));
}

void Store::addRelation(std::uint32_t relationId, std::int64_t sourceId, std::int64_t targetId) {
  Txn& t = currentWriteTxn(this);
  const RelationStore& rs = impl_->relation(relationId);
  const std::uint64_t s = checkedId(sourceId), g = checkedId(targetId);
  putDup(t.txn, rs.forward, s, g);
  putDup(t.txn, rs.backward, g, s);
}

void Store::removeRelation(std::uint32_t relationId, std::int64_t sourceId, std::int64_t targetId) {
  Txn& t = currentWriteTxn(this);
  const RelationStore& rs = impl_->relation(relationId);
  if (sourceId <= 0 || targetId <= 0) return;
  delDup(t.txn, rs.forward, static_cast<std::uint64_t>(sourceId), static_cast<std::uint64_t>(targetId));
  delDup(t.txn, rs.backward, static_cast<std::uint64_t>(targetId), static_cast<std::uint64_t>(sourceId));
}

}  // namespace qv::objectstore
