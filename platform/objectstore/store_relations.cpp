#include <algorithm>
#include <optional>

#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/store_internal.h"
#include "platform/objectstore/table_reader.h"

namespace qv::objectstore {
namespace detail {
namespace {

// What a listed source row says about its link at `slot`: the target it names, or nothing when the
// row is not stored or fails its check.
std::optional<std::int64_t> linkOfRow(Txn& t, const EntityInfo& info, int slot, std::int64_t id) {
  const auto row = storedRow(t, info, id);
  if (!row) return std::nullopt;
  try {
    return TableReader(checkedRow(info.schema->id.id, id, *row)).readInt64(slot);
  } catch (const FormatError&) {
    return std::nullopt;
  } catch (const RangeError&) {
    return std::nullopt;
  }
}

// True when every listed row names `target` at `slot`, read without the rows' checks: the caller
// reads the rows next and meets any damage there, so a sound list costs one check per row. False
// when a row is missing or its bytes say otherwise; the careful reading then decides.
bool listedRowsLinkTo(Txn& t, const EntityInfo& info, int slot, std::int64_t target,
                      const std::vector<std::int64_t>& ids) {
  for (std::int64_t id : ids) {
    const auto row = storedRow(t, info, id);
    if (!row) return false;
    try {
      if (TableReader(uncheckedTable(*row)).readInt64(slot) != target) return false;
    } catch (const StoreError&) {
      return false;
    }
  }
  return true;
}

// Every stored row of the entity that passes its check, in id order.
template <class Each>
void visitRows(Txn& t, const EntityInfo& info, Each each) {
  forEachEntry(t.txn, info.dbi, "read failed", info.schema->name, [&](const MDB_val& k, const MDB_val& v) {
    if (k.mv_size != sizeof(std::uint64_t)) return true;
    const auto id = static_cast<std::int64_t>(loadU64(k.mv_data));
    try {
      each(id, checkedRow(info.schema->id.id, id, rowOf(v)));
    } catch (const FormatError&) {
    } catch (const RangeError&) {
    }
    return true;
  });
}

}  // namespace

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

// Through the transaction's cursor on the list: a save adds ids under keys next to each other, which
// it then finds without walking down from the root.
void putDup(Txn& t, MDB_dbi dbi, std::uint64_t key, std::uint64_t value) {
  MDB_val k = keyOf(key), v = keyOf(value);
  int rc = mdb_cursor_put(cursorFor(t, dbi), &k, &v, MDB_NODUPDATA);
  if (rc != 0 && rc != MDB_KEYEXIST) lmdbFail("object put failed", rc, "index");
}

void delDup(MDB_txn* txn, MDB_dbi dbi, std::uint64_t key, std::uint64_t value) {
  MDB_val k = keyOf(key), v = keyOf(value);
  int rc = mdb_del(txn, dbi, &k, &v);
  if (rc != 0 && rc != MDB_NOTFOUND) lmdbFail("object put failed", rc, "index");
}

}  // namespace detail

std::vector<std::int64_t> Store::backlinkIds(std::uint32_t sourceEntityId, std::uint32_t propertyId,
                                             std::int64_t targetId) {
  detail::Txn& t = detail::currentTxn(this);
  const detail::EntityInfo& info = impl_->entity(sourceEntityId);
  if (targetId <= 0) return {};
  for (const auto& rp : info.relProps) {
    if (rp.propertyId != propertyId) continue;
    std::vector<std::int64_t> ids = detail::dupIds(t, rp.index, static_cast<std::uint64_t>(targetId));
    if (detail::listedRowsLinkTo(t, info, rp.slot, targetId, ids)) return ids;
    // The list is not under any check of its own, but every row it names carries its link under the
    // row's check: a listed row that links elsewhere means a damaged list (a flipped id would
    // otherwise read another owner's row as this one's).
    bool damaged = false;
    for (std::int64_t id : ids) {
      const auto link = detail::linkOfRow(t, info, rp.slot, id);
      if (link && *link != targetId) {
        damaged = true;
        break;
      }
    }
    if (!damaged) return ids;
    // The rows tell the list afresh: every row that links here, and the listed ids whose rows are
    // gone or fail their check, so that the caller still meets the damage it could not read.
    std::vector<std::int64_t> out;
    for (std::int64_t id : ids) {
      if (!detail::linkOfRow(t, info, rp.slot, id)) out.push_back(id);
    }
    detail::visitRows(t, info, [&](std::int64_t id, std::span<const std::uint8_t> table) {
      if (TableReader(table).readInt64(rp.slot) == targetId) out.push_back(id);
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
  throw ArgumentError("propertyId",
                      info.schema->name + " has no relation property " + std::to_string(propertyId));
}

std::vector<std::int64_t> Store::backlinkTargets(std::uint32_t sourceEntityId, std::uint32_t propertyId) {
  detail::Txn& t = detail::currentTxn(this);
  const detail::EntityInfo& info = impl_->entity(sourceEntityId);
  for (const auto& rp : info.relProps) {
    if (rp.propertyId != propertyId) continue;
    std::vector<std::int64_t> out;
    const detail::Cursor cursor(t.txn, rp.index);
    MDB_val k, v;
    int rc = mdb_cursor_get(cursor.get(), &k, &v, MDB_FIRST);
    while (rc == 0) {
      out.push_back(static_cast<std::int64_t>(detail::loadU64(k.mv_data)));
      rc = mdb_cursor_get(cursor.get(), &k, &v, MDB_NEXT_NODUP);
    }
    if (rc != MDB_NOTFOUND) detail::lmdbFail("read failed", rc);
    return out;
  }
  throw ArgumentError("propertyId",
                      info.schema->name + " has no relation property " + std::to_string(propertyId));
}

namespace {

// A relation is kept twice, once from each side; a pair that only one side lists is damage. Checks
// each id of `side` (the list of `owner`) against the other side's list of that id.
void checkOtherSide(detail::Txn& t, MDB_dbi other, std::int64_t owner,
                    const std::vector<std::int64_t>& side) {
  for (std::int64_t id : side) {
    if (id <= 0) throw FormatError("a stored relation list holds the id " + std::to_string(id));
    MDB_cursor* cursor = detail::cursorFor(t, other);
    std::uint64_t key = static_cast<std::uint64_t>(id), value = static_cast<std::uint64_t>(owner);
    MDB_val k = detail::keyOf(key), v = detail::keyOf(value);
    const int rc = mdb_cursor_get(cursor, &k, &v, MDB_GET_BOTH);
    if (rc == MDB_NOTFOUND)
      throw FormatError("a stored relation list is damaged: " + std::to_string(owner) + " lists " +
                        std::to_string(id) + ", which does not list it back");
    if (rc != 0) detail::lmdbFail("read failed", rc, "relation");
  }
}

}  // namespace

std::vector<std::int64_t> Store::relationTargets(std::uint32_t relationId, std::int64_t sourceId) {
  detail::Txn& t = detail::currentTxn(this);
  const detail::RelationStore& rs = impl_->relation(relationId);
  if (sourceId <= 0) return {};
  auto ids = detail::dupIds(t, rs.forward, static_cast<std::uint64_t>(sourceId));
  checkOtherSide(t, rs.backward, sourceId, ids);
  return ids;
}

std::vector<std::int64_t> Store::relationSources(std::uint32_t relationId, std::int64_t targetId) {
  detail::Txn& t = detail::currentTxn(this);
  const detail::RelationStore& rs = impl_->relation(relationId);
  if (targetId <= 0) return {};
  auto ids = detail::dupIds(t, rs.backward, static_cast<std::uint64_t>(targetId));
  checkOtherSide(t, rs.forward, targetId, ids);
  return ids;
}

void Store::addRelation(std::uint32_t relationId, std::int64_t sourceId, std::int64_t targetId) {
  detail::Txn& t = detail::currentWriteTxn(this);
  const detail::RelationStore& rs = impl_->relation(relationId);
  const std::uint64_t s = detail::checkedId(sourceId), g = detail::checkedId(targetId);
  detail::putDup(t, rs.forward, s, g);
  detail::putDup(t, rs.backward, g, s);
}

void Store::removeRelation(std::uint32_t relationId, std::int64_t sourceId, std::int64_t targetId) {
  detail::Txn& t = detail::currentWriteTxn(this);
  const detail::RelationStore& rs = impl_->relation(relationId);
  if (sourceId <= 0 || targetId <= 0) return;
  detail::delDup(t.txn, rs.forward, static_cast<std::uint64_t>(sourceId),
                 static_cast<std::uint64_t>(targetId));
  detail::delDup(t.txn, rs.backward, static_cast<std::uint64_t>(targetId),
                 static_cast<std::uint64_t>(sourceId));
}

}  // namespace qv::objectstore
