/*
 * Reads, writes and removes single rows by entity and id inside the calling thread's transaction.
 * A row is more than its table entry: the entity's own indexes, the id lists of its relation
 * properties, the standalone relations and the id sequence all depend on it. Writes and removals
 * therefore read the old row first and derive from it which entries must go. Row contents are
 * handed out only after their check has passed, while counting and listing ids look at no row
 * bytes.
 */
#include <array>
#include <limits>

#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/store_internal.h"
#include "platform/objectstore/table_reader.h"

namespace qv::objectstore {
namespace detail {

// Zero is kept free to mean "no target" in relation values. Reads and removals take a non-positive
// id as absent instead of raising.
std::uint64_t checkedId(std::int64_t id) {
  if (id <= 0) throw ArgumentError("id", "object id must be positive, was " + std::to_string(id));
  return static_cast<std::uint64_t>(id);
}

namespace {

// The entity's id sequence in this transaction: value and dirty flag, read from meta on first use.
std::pair<std::uint64_t, bool>& sequenceOf(Txn& t, MDB_dbi meta, const EntityInfo& info,
                                           std::uint32_t entityId) {
  // The reference points into the transaction's map and stays valid when other entities are added.
  // Nothing here writes to meta, so whoever changes the value must set the dirty flag too.
  auto it = t.seq.find(entityId);
  if (it == t.seq.end()) {
    // Without a stored sequence the value is 0, which makes the first reserved id 1.
    std::uint64_t value = 0;
    MDB_val k{info.seqKey.size(), const_cast<char*>(info.seqKey.data())}, v;
    const int rc = mdb_get(t.txn, meta, &k, &v);
    if (rc == 0 && v.mv_size == sizeof(value)) {
      value = loadU64(v.mv_data);
    } else if (rc != 0 && rc != MDB_NOTFOUND) {
      lmdbFail("id-for-put failed", rc, info.schema->name);
    }
    it = t.seq.emplace(entityId, std::make_pair(value, false)).first;
  }
  return it->second;
}

// Drops every entry of the entity's own indexes and to-one link lists that names `key`, found by
// walking them whole: for a row that fails its check, whose bytes cannot say where its entries are.
void dropEntriesNaming(Txn& t, const EntityInfo& info, std::uint64_t key) {
  // Keys are copied during the walk and deleted after it, because a delete may move the entries
  // the cursor stands on and the memory the keys lie in.
  auto drop = [&](MDB_dbi dbi) {
    std::vector<std::string> keys;
    forEachEntry(t.txn, dbi, "remove failed", info.schema->name, [&](const MDB_val& k, const MDB_val& v) {
      if (v.mv_size == sizeof(key) && loadU64(v.mv_data) == key)
        keys.emplace_back(static_cast<const char*>(k.mv_data), k.mv_size);
      return true;
    });
    for (std::string& entryKey : keys) {
      MDB_val k{entryKey.size(), entryKey.data()}, v = keyOf(key);
      const int rc = mdb_del(t.txn, dbi, &k, &v);
      if (rc != 0 && rc != MDB_NOTFOUND) lmdbFail("remove failed", rc, info.schema->name);
    }
  };
  for (const auto& index : info.indexes) drop(index.dbi);
  for (const auto& rp : info.relProps) drop(rp.index);
}

}  // namespace

// A non-positive id cannot have a row, since putRaw refuses it. Callers must pass the bytes
// through checkedRow before reading them, as getRaw does.
std::optional<std::span<const std::uint8_t>> storedRow(Txn& t, const EntityInfo& info, std::int64_t id) {
  if (id <= 0) return std::nullopt;
  const std::uint64_t key = static_cast<std::uint64_t>(id);
  MDB_val k = keyOf(key), v;
  const int rc = mdb_cursor_get(cursorFor(t, info.dbi), &k, &v, MDB_SET);
  if (rc == MDB_NOTFOUND) return std::nullopt;
  if (rc != 0) lmdbFail("read failed", rc, info.schema->name);
  return rowOf(v);
}

}  // namespace detail

// The row is not copied out of LMDB's memory here: use it before the transaction ends and, in a
// write transaction, before the next write.
std::optional<std::span<const std::uint8_t>> Store::getRaw(std::uint32_t entityId, std::int64_t id) {
  detail::Txn& t = detail::currentTxn(this);
  const detail::EntityInfo& info = impl_->entity(entityId);
  const auto row = detail::storedRow(t, info, id);
  if (!row) return std::nullopt;
  return checkedRow(info.schema->id.id, id, *row);
}

// Only the sequence moves; no row is written. From 41 it returns 42, then 43.
std::int64_t Store::reserveId(std::uint32_t entityId) {
  detail::Txn& t = detail::currentWriteTxn(this);
  const detail::EntityInfo& info = impl_->entity(entityId);
  auto& [seq, dirty] = detail::sequenceOf(t, impl_->meta, info, entityId);
  if (seq >= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    throw StorageError("id-for-put failed", 0, info.schema->name + ": no ids left");
  }
  ++seq;
  dirty = true;
  return static_cast<std::int64_t>(seq);
}

// The mode is settled before anything is written. With `fresh` the caller vouches for a newly
// reserved id: the old row is not looked up and the sequence is left alone, so an update with
// `fresh` raises.
void Store::putRaw(std::uint32_t entityId, std::int64_t id, std::span<const std::uint8_t> bytes, PutMode mode,
                   bool fresh) {
  detail::Txn& t = detail::currentWriteTxn(this);
  const detail::EntityInfo& info = impl_->entity(entityId);
  const std::uint64_t key = detail::checkedId(id);
  MDB_val k = detail::keyOf(key), v;

  // Relation values before and after. Entities have few relation properties: keep them off the heap,
  // since a put runs this once per object.
  constexpr std::size_t kInline = 16;
  std::array<std::int64_t, 2 * kInline> inlineValues{};
  std::vector<std::int64_t> heapValues;
  // One block holds both sets, old values first: with 3 relation properties the old ones take
  // slots 0 to 2 and the new ones 3 to 5. Up to 16 properties fit inline; 17 move to the heap.
  std::int64_t* oldValues = inlineValues.data();
  if (info.relProps.size() > kInline) {
    heapValues.assign(2 * info.relProps.size(), 0);
    oldValues = heapValues.data();
  }
  std::int64_t* newValues = oldValues + info.relProps.size();
  bool exists = false;
  // The old table, kept for the indexes: the put may reuse its page.
  thread_local std::vector<std::uint8_t> oldTable;
  // The buffer keeps its capacity between puts on this thread; without the clear, updateIndexes
  // would see the previous object's table.
  oldTable.clear();
  // A plain put to an entity without relation properties or indexes needs nothing from the old row
  // and overwrites it unseen.
  if (!fresh && (mode != PutMode::put || !info.relProps.empty() || !info.indexes.empty())) {
    const int rc = mdb_get(t.txn, info.dbi, &k, &v);
    if (rc == 0) {
      exists = true;
      // A damaged old row raises here, before any change, because its relation values are needed
      // to find the list entries to drop.
      const auto table = checkedRow(info.schema->id.id, id, detail::rowOf(v));
      TableReader old(table);
      for (std::size_t i = 0; i < info.relProps.size(); ++i)
        oldValues[i] = old.readInt64(info.relProps[i].slot);
      if (!info.indexes.empty()) oldTable.assign(table.begin(), table.end());
    } else if (rc != MDB_NOTFOUND) {
      detail::lmdbFail("object put failed", rc, info.schema->name);
    }
  }
  if (mode == PutMode::insert && exists) {
    throw StorageError("object put failed", MDB_KEYEXIST,
                       info.schema->name + ": an object with id " + std::to_string(id) + " exists");
  }
  if (mode == PutMode::update && !exists) {
    throw StorageError("object put failed", MDB_NOTFOUND,
                       info.schema->name + ": no object with id " + std::to_string(id));
  }
  if (!info.relProps.empty()) {
    TableReader written(bytes);
    for (std::size_t i = 0; i < info.relProps.size(); ++i)
      newValues[i] = written.readInt64(info.relProps[i].slot);
  }

  // The row is written straight into its page (reserved), with its check.
  MDB_val data{storedRowSize(bytes.size()), nullptr};
  // New ids mostly come in ascending order: appending fills pages without splits. A cascade can
  // store a later id first, so fall back to a plain insert.
  int rc = mdb_put(t.txn, info.dbi, &k, &data, MDB_RESERVE | (fresh ? MDB_APPEND : 0));
  // Append also answers MDB_KEYEXIST for a new id that is merely lower than the last one, say 11
  // after 12. The second put tells the cases apart: it stores 11, or fails if 11 is really there.
  if (fresh && rc == MDB_KEYEXIST) {
    data = {storedRowSize(bytes.size()), nullptr};
    rc = mdb_put(t.txn, info.dbi, &k, &data, MDB_RESERVE | MDB_NOOVERWRITE);
  }
  if (rc != 0) detail::lmdbFail("object put failed", rc, info.schema->name + " id " + std::to_string(id));
  // The reserved space holds no valid row until this fills it, and its pointer lasts only until
  // the next write, so no other write may come between.
  writeRow(info.schema->id.id, id, bytes, static_cast<std::uint8_t*>(data.mv_data));

  // An id chosen by the caller lifts the sequence: a put of 100 at sequence 41 makes the next
  // reserved id 101.
  if (!fresh) {
    auto& [seq, dirty] = detail::sequenceOf(t, impl_->meta, info, entityId);
    if (key > seq) {
      seq = key;
      dirty = true;
    }
  }
  detail::updateIndexes(t, info, id, oldTable, bytes);
  // Only changed links touch the lists: when the target goes from 5 to 8, this id leaves the list
  // of 5 and joins that of 8.
  for (std::size_t i = 0; i < info.relProps.size(); ++i) {
    const std::int64_t before = exists ? oldValues[i] : 0;
    const std::int64_t after = newValues[i];
    if (before == after) continue;
    // Zero means no target and stays out of the index.
    if (before > 0) detail::delDup(t.txn, info.relProps[i].index, static_cast<std::uint64_t>(before), key);
    if (after > 0) detail::putDup(t, info.relProps[i].index, static_cast<std::uint64_t>(after), key);
  }
}

// Returns false when there is no such row. Index and list entries go first, as the row's own
// values locate them. Relation properties of other rows that hold this id keep their value.
bool Store::removeRaw(std::uint32_t entityId, std::int64_t id) {
  detail::Txn& t = detail::currentWriteTxn(this);
  const detail::EntityInfo& info = impl_->entity(entityId);
  if (id <= 0) return false;
  const std::uint64_t key = static_cast<std::uint64_t>(id);
  MDB_val k = detail::keyOf(key), v;
  int rc = mdb_get(t.txn, info.dbi, &k, &v);
  if (rc == MDB_NOTFOUND) return false;
  if (rc != 0) detail::lmdbFail("remove failed", rc, info.schema->name);
  // Stays empty when the check fails, which selects the full walk below.
  std::optional<std::span<const std::uint8_t>> table;
  try {
    table = checkedRow(info.schema->id.id, id, detail::rowOf(v));
  } catch (const FormatError&) {
    // A damaged row still goes when asked to: nothing is read from its bytes.
  }
  if (table) {
    detail::updateIndexes(t, info, id, *table, {});
    TableReader old(*table);
    for (const auto& rp : info.relProps) {
      const std::int64_t target = old.readInt64(rp.slot);
      if (target > 0) detail::delDup(t.txn, rp.index, static_cast<std::uint64_t>(target), key);
    }
  } else {
    detail::dropEntriesNaming(t, info, key);
  }
  if ((rc = mdb_del(t.txn, info.dbi, &k, nullptr)) != 0)
    detail::lmdbFail("remove failed", rc, info.schema->name);
  // A removed object leaves every standalone relation, on both sides.
  for (std::uint32_t r : info.ownedRelations) {
    const detail::RelationStore& rs = impl_->relation(r);
    // dupIds returns its own vector, so the lists can change during the loop.
    for (std::int64_t target : detail::dupIds(t, rs.forward, key))
      detail::delDup(t.txn, rs.backward, static_cast<std::uint64_t>(target), key);
    // Deleting with null data removes every target under the key at once; MDB_NOTFOUND just means
    // there were no links.
    MDB_val fk = detail::keyOf(key);
    rc = mdb_del(t.txn, rs.forward, &fk, nullptr);
    if (rc != 0 && rc != MDB_NOTFOUND) detail::lmdbFail("remove failed", rc, "relation");
  }
  for (std::uint32_t r : info.targetRelations) {
    const detail::RelationStore& rs = impl_->relation(r);
    for (std::int64_t source : detail::dupIds(t, rs.backward, key))
      detail::delDup(t.txn, rs.forward, static_cast<std::uint64_t>(source), key);
    MDB_val bk = detail::keyOf(key);
    rc = mdb_del(t.txn, rs.backward, &bk, nullptr);
    if (rc != 0 && rc != MDB_NOTFOUND) detail::lmdbFail("remove failed", rc, "relation");
  }
  return true;
}

// The count is taken before emptying. The id sequence is untouched, so reserveId does not hand out
// the removed ids again.
std::size_t Store::removeAllRaw(std::uint32_t entityId) {
  detail::Txn& t = detail::currentWriteTxn(this);
  const detail::EntityInfo& info = impl_->entity(entityId);
  MDB_stat stat;
  if (int rc = mdb_stat(t.txn, info.dbi, &stat); rc != 0)
    detail::lmdbFail("remove failed", rc, info.schema->name);
  // The 0 empties the database but keeps its handle usable.
  auto empty = [&](MDB_dbi dbi) {
    if (int rc = mdb_drop(t.txn, dbi, 0); rc != 0) detail::lmdbFail("remove failed", rc, info.schema->name);
  };
  empty(info.dbi);
  for (const auto& rp : info.relProps) empty(rp.index);
  for (const auto& index : info.indexes) empty(index.dbi);
  for (std::uint32_t r : info.ownedRelations) {
    empty(impl_->relation(r).forward);
    empty(impl_->relation(r).backward);
  }
  for (std::uint32_t r : info.targetRelations) {
    empty(impl_->relation(r).forward);
    empty(impl_->relation(r).backward);
  }
  return stat.ms_entries;
}

// LMDB keeps the entry count itself, so no rows are walked, and damaged rows count too.
std::size_t Store::countRaw(std::uint32_t entityId) {
  detail::Txn& t = detail::currentTxn(this);
  const detail::EntityInfo& info = impl_->entity(entityId);
  MDB_stat stat;
  if (int rc = mdb_stat(t.txn, info.dbi, &stat); rc != 0)
    detail::lmdbFail("read failed", rc, info.schema->name);
  return stat.ms_entries;
}

// Reads keys alone, so the id of a row that would fail its check is listed as well.
std::vector<std::int64_t> Store::idsRaw(std::uint32_t entityId) {
  detail::Txn& t = detail::currentTxn(this);
  const detail::EntityInfo& info = impl_->entity(entityId);
  std::vector<std::int64_t> ids;
  detail::forEachEntry(t.txn, info.dbi, "read failed", info.schema->name,
                       [&](const MDB_val& k, const MDB_val&) {
                         if (k.mv_size != sizeof(std::uint64_t))
                           throw FormatError(info.schema->name + ": a stored key is damaged");
                         ids.push_back(static_cast<std::int64_t>(detail::loadU64(k.mv_data)));
                         return true;
                       });
  return ids;
}

// Each row is checked just before `fn` gets it, so a damaged one raises after earlier rows were
// already handed over.
void Store::visitAllRaw(std::uint32_t entityId,
                        const std::function<bool(std::int64_t, std::span<const std::uint8_t>)>& fn) {
  detail::Txn& t = detail::currentTxn(this);
  forEachRow(t.txn, impl_->entity(entityId), fn);
}

// A missing row gives std::nullopt, just as an empty read of the slot does.
std::optional<std::int64_t> Store::storedInt64(std::uint32_t entityId, std::int64_t id, int slot) {
  auto bytes = getRaw(entityId, id);
  if (!bytes) return std::nullopt;
  return TableReader(*bytes).readOptionalInt64(slot);
}

}  // namespace qv::objectstore
