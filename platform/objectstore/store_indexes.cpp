// The store's own indexes: opening and building them, keeping them in step with rows, lookups and
// the walk that checks them against the rows.
#include <algorithm>
#include <set>

#include "platform/objectstore/data_file_check.h"
#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/store_internal.h"
#include "platform/objectstore/stored_names.h"
#include "platform/objectstore/table_reader.h"
#include "platform/objectstore/text_fold.h"

namespace qv::objectstore {
namespace detail {
namespace {

using stored::kIndexFlags;
// LMDB's default largest key.
constexpr std::size_t kMaxKeyBytes = 511;

// The length test comes first, so memcmp never reads past a key shorter than the prefix. An empty
// prefix matches every key, which lets a lookup without equalities walk a whole index.
bool startsWith(const MDB_val& key, const std::string& prefix) {
  return key.mv_size >= prefix.size() && std::memcmp(key.mv_data, prefix.data(), prefix.size()) == 0;
}

// The size is tested before loadU64 reads the value, so an entry of another length throws instead
// of being read past its end.
std::uint64_t idOf(const MDB_val& v) {
  if (v.mv_size != sizeof(std::uint64_t)) throw FormatError("an index entry is damaged");
  return loadU64(v.mv_data);
}

// Through a cursor that stays where it last wrote: new keys mostly land next to the last one.
void putEntry(MDB_cursor* cursor, const std::string& key, std::uint64_t id) {
  MDB_val k{key.size(), const_cast<char*>(key.data())}, v = keyOf(id);
  // With MDB_NODUPDATA a pair that is already there comes back as MDB_KEYEXIST. That counts as
  // success, so writing the same entry twice changes nothing.
  const int rc = mdb_cursor_put(cursor, &k, &v, MDB_NODUPDATA);
  if (rc != 0 && rc != MDB_KEYEXIST) lmdbFail("object put failed", rc, "index");
}

// Passing the value along with the key removes just this id; other ids under the same key stay. A
// pair that is not there counts as already removed.
void deleteEntry(MDB_txn* txn, MDB_dbi dbi, const std::string& key, std::uint64_t id) {
  MDB_val k{key.size(), const_cast<char*>(key.data())}, v = keyOf(id);
  const int rc = mdb_del(txn, dbi, &k, &v);
  if (rc != 0 && rc != MDB_NOTFOUND) lmdbFail("object put failed", rc, "index");
}

// Fills a new index from the entity's rows. A row that cannot be read stays out: no lookup could
// return it whole anyway, and it must not keep the store from opening.
void buildIndex(MDB_txn* txn, const EntityInfo& info, const SecondaryIndex& index) {
  const Cursor entries(txn, index.dbi, "store open failed");
  std::string key, scratch;
  forEachEntry(txn, info.dbi, "store open failed", index.name, [&](const MDB_val& k, const MDB_val& v) {
    // Returning true keeps the walk going, so a key that is no eight-byte id is passed over and
    // the rows after it are still indexed.
    if (k.mv_size != sizeof(std::uint64_t)) return true;
    const std::uint64_t id = loadU64(k.mv_data);
    // Only FormatError and RangeError, the signs of an unreadable row, are swallowed. Any other
    // exception, such as a failed write, ends the build.
    try {
      indexKey(index, checkedRow(info.schema->id.id, static_cast<std::int64_t>(id), rowOf(v)), key, scratch);
      putEntry(entries.get(), key, id);
    } catch (const FormatError&) {
    } catch (const RangeError&) {
    }
    return true;
  });
}

// The index whose leading slots are all among `equal`, as many as possible; with the count.
std::pair<const SecondaryIndex*, std::size_t> bestIndex(const EntityInfo& info,
                                                        const std::vector<IndexEquality>& equal) {
  // Counts for each index how many of its leading slots have an equality. With equalities on slots
  // 2 and 7, an index on (2, 5, 7) covers one slot: the count stops at 5, since a key prefix
  // cannot have a gap.
  const SecondaryIndex* best = nullptr;
  std::size_t covered = 0;
  for (const auto& index : info.indexes) {
    std::size_t n = 0;
    // The text flag has to agree as well as the slot, because text and integers are encoded
    // differently in the key.
    while (n < index.slots.size() && std::any_of(equal.begin(), equal.end(), [&](const IndexEquality& e) {
             return e.slot == index.slots[n] && e.text == index.text[n];
           }))
      ++n;
    // The strict comparison keeps the first index among equals and leaves the result null when no
    // index starts with an equality slot.
    if (n > covered) {
      best = &index;
      covered = n;
    }
  }
  return {best, covered};
}

// The key prefix of the first `n` slots of the index; stops after a cut text.
std::string prefixOf(const SecondaryIndex& index, std::size_t n, const std::vector<IndexEquality>& equal) {
  // The search result below is used without a test for the end, so the first `n` slots must all
  // have a matching equality. bestIndex's count and the matching in indexOrderedIds establish
  // that.
  std::string prefix;
  for (std::size_t i = 0; i < n; ++i) {
    const auto it = std::find_if(equal.begin(), equal.end(), [&](const IndexEquality& e) {
      return e.slot == index.slots[i] && e.text == index.text[i];
    });
    if (it->text) {
      // A cut text gets no closing zero, and nothing may follow it: the prefix then matches every
      // text that shares the first kIndexTextBytes bytes, whatever the later slots hold. The
      // result is a wider set of candidates.
      if (!appendIndexText(prefix, it->folded)) break;
    } else {
      appendIndexInt(prefix, it->number);
    }
  }
  return prefix;
}

// False when the index lists `id` under `key` though the row is gone or keys elsewhere: the list is
// damaged (a flipped id names another row). A row that fails its own check cannot tell; it stays,
// and its reader meets the damage.
bool entryHolds(Txn& t, const EntityInfo& info, const SecondaryIndex& index, const MDB_val& key,
                std::int64_t id) {
  // Works by computing the key again from the row as it is now and comparing it byte for byte with
  // the listed key.
  const auto row = storedRow(t, info, id);
  if (!row) return false;
  // Kept per thread so that their memory is reused, since the lookups call this for every id they
  // are about to return.
  thread_local std::string rowIndexKey, scratch;
  auto keyMatches = [&] {
    return rowIndexKey.size() == key.mv_size &&
           std::memcmp(rowIndexKey.data(), key.mv_data, key.mv_size) == 0;
  };
  // First without the row's check, which its reader verifies anyway; only a key that differs needs
  // the checked answer.
  try {
    // An unchecked row may be damaged, so neither an exception nor a differing key settles
    // anything here; both fall through to the checked attempt. Only a match is final.
    indexKey(index, uncheckedTable(*row), rowIndexKey, scratch);
    if (keyMatches()) return true;
  } catch (const StoreError&) {
  }
  try {
    indexKey(index, checkedRow(info.schema->id.id, id, *row), rowIndexKey, scratch);
  } catch (const FormatError&) {
    return true;
  } catch (const RangeError&) {
    return true;
  }
  return keyMatches();
}

}  // namespace

void appendIndexInt(std::string& key, std::int64_t value) {
  // Flipping the sign bit makes byte order follow signed order: -1 becomes 7f ff .. ff, 0 becomes
  // 80 00 .. 00 and 1 becomes 80 00 .. 01. Without it negative values would sort after positive
  // ones.
  const std::uint64_t bits = static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << 63);
  // The highest byte goes first, because keys are compared from their first byte on.
  for (int shift = 56; shift >= 0; shift -= 8) key.push_back(static_cast<char>((bits >> shift) & 0xff));
}

// The closing zero ends the text, so a search for "ab" does not also match "abc". False means the
// text was cut and left open, and the caller must append nothing more. A text of exactly
// kIndexTextBytes bytes is still whole.
bool appendIndexText(std::string& key, std::string_view folded) {
  if (folded.size() > kIndexTextBytes) {
    key.append(folded.substr(0, kIndexTextBytes));
    return false;
  }
  key.append(folded);
  key.push_back('\0');
  return true;
}

// Builds the key in slot order, replacing what `key` held; `scratch` only holds the folded text.
// Writing, removing and verifying entries all go through here, so a change to the encoding makes
// indexes already on disk disagree with their rows.
void indexKey(const SecondaryIndex& index, std::span<const std::uint8_t> table, std::string& key,
              std::string& scratch) {
  key.clear();
  const TableReader row(table);
  for (std::size_t i = 0; i < index.slots.size(); ++i) {
    if (index.text[i]) {
      // A row without the text is keyed like one with an empty text, as a lone zero byte, so every
      // row has an entry.
      foldCaseInto(row.stringView(index.slots[i]).value_or(std::string_view()), scratch);
      // Every row gets its whole key: a cut text is closed like any other.
      appendIndexText(key, std::string_view(scratch).substr(0, kIndexTextBytes));
    } else {
      appendIndexInt(key, row.readInt64(index.slots[i]));
    }
  }
}

// Turns each definition into slots, text flags and an open database, and adds it to its entity. A
// missing index is created and filled in the same transaction, which therefore has to be a write
// transaction in that case.
void openIndexes(MDB_txn* txn, const std::vector<IndexDefinition>& definitions,
                 std::vector<EntityInfo>& entities, const std::filesystem::path& directory) {
  for (const auto& definition : definitions) {
    auto entity = std::find_if(entities.begin(), entities.end(), [&](const EntityInfo& e) {
      return e.present && e.schema->name == definition.entity;
    });
    if (entity == entities.end())
      throw ModelError("failed to create model", 0, "index on an unknown entity " + definition.entity);
    if (definition.properties.empty())
      throw ModelError("failed to create model", 0, "index on " + definition.entity + " without properties");
    SecondaryIndex index;
    // The stored name is made of ids in definition order: properties 5 and 2 add ".5.2". The same
    // properties in another order therefore make a different index.
    index.name = stored::name(stored::kIndex, entity->schema->id.id);
    std::size_t keyBytes = 0;
    for (const auto& name : definition.properties) {
      const auto& props = entity->schema->properties;
      auto p =
          std::find_if(props.begin(), props.end(), [&](const PropertySchema& q) { return q.name == name; });
      if (p == props.end())
        throw ModelError("failed to create model", 0,
                         "index on an unknown property " + definition.entity + "." + name);
      const bool text = p->type == PropertyType::string;
      if (!text && p->type != PropertyType::int64 && p->type != PropertyType::date &&
          p->type != PropertyType::relation)
        throw ModelError(
            "failed to create model", 0,
            "index on " + definition.entity + "." + name + ", a property of a type it cannot key");
      // Slots count from zero and property ids from one, so property 1 is slot 0.
      index.slots.push_back(static_cast<int>(p->id.id) - 1);
      index.text.push_back(text);
      index.name.append(".").append(std::to_string(p->id.id));
      // Adds up the longest possible key: a text takes up to kIndexTextBytes plus its closing
      // zero, any other type eight bytes.
      keyBytes += text ? kIndexTextBytes + 1 : sizeof(std::int64_t);
    }
    // Refusing the definition here keeps a later row write from failing on a key LMDB will not
    // take.
    if (keyBytes > kMaxKeyBytes)
      throw ModelError("failed to create model", 0, "index on " + definition.entity + " has too long keys");
    // The first try leaves out MDB_CREATE, so MDB_NOTFOUND tells a new index from an existing one.
    // Creating at once would hide that, and the new index would never be filled from the rows
    // already stored.
    int rc = mdb_dbi_open(txn, index.name.c_str(), kIndexFlags, &index.dbi);
    const bool missing = rc == MDB_NOTFOUND;
    if (missing) rc = mdb_dbi_open(txn, index.name.c_str(), kIndexFlags | MDB_CREATE, &index.dbi);
    if (rc != 0) openFail(directory, rc, index.name);
    if (missing) buildIndex(txn, *entity, index);
    entity->indexes.push_back(std::move(index));
  }
}

// An empty `before` means a new row, an empty `after` a removed one, and both filled a changed
// one. `before` must be the row as last indexed: the old entry is found by its recomputed key, and
// deleteEntry is silent when nothing is there.
void updateIndexes(Txn& t, const EntityInfo& info, std::int64_t id, std::span<const std::uint8_t> before,
                   std::span<const std::uint8_t> after) {
  if (info.indexes.empty()) return;
  thread_local std::string oldKey, newKey, scratch;
  const auto key = static_cast<std::uint64_t>(id);
  for (const auto& index : info.indexes) {
    if (!before.empty()) indexKey(index, before, oldKey, scratch);
    if (!after.empty()) indexKey(index, after, newKey, scratch);
    // A change that leaves the indexed values alone costs no write to this index.
    if (!before.empty() && !after.empty() && oldKey == newKey) continue;
    if (!before.empty()) deleteEntry(t.txn, index.dbi, oldKey, key);
    if (!after.empty()) putEntry(cursorFor(t, index.dbi), newKey, key);
  }
}

}  // namespace detail

std::size_t Store::backlinkCount(std::uint32_t sourceEntityId, std::uint32_t propertyId,
                                 std::int64_t targetId) {
  detail::Txn& t = detail::currentTxn(this);
  const detail::EntityInfo& info = impl_->entity(sourceEntityId);
  for (const auto& rp : info.relProps) {
    if (rp.propertyId != propertyId) continue;
    // Tested only once the property is found, so an unknown property throws even for a target of
    // zero.
    if (targetId <= 0) return 0;
    MDB_cursor* cursor = detail::cursorFor(t, rp.index);
    const std::uint64_t target = static_cast<std::uint64_t>(targetId);
    MDB_val k = detail::keyOf(target), v;
    // MDB_SET finds the exact target, whose entries are the ids of the rows pointing at it. Their
    // number is then read from LMDB without walking them.
    int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET);
    if (rc == MDB_NOTFOUND) return 0;
    std::size_t n = 0;
    if (rc == 0) rc = mdb_cursor_count(cursor, &n);
    if (rc != 0) detail::lmdbFail("read failed", rc);
    return static_cast<std::size_t>(n);
  }
  throw ArgumentError("propertyId",
                      info.schema->name + " has no relation property " + std::to_string(propertyId));
}

// Nothing returned means that no index helps or that the index is damaged; an empty list means the
// index has no match. The ids are candidates only: equalities beyond the covered slots are not
// applied, and a cut text matches too widely, so the caller still tests the rows.
std::optional<std::vector<std::int64_t>> Store::indexedIds(std::uint32_t entityId,
                                                           const std::vector<detail::IndexEquality>& equal) {
  detail::Txn& t = detail::currentTxn(this);
  const auto [index, covered] = detail::bestIndex(impl_->entity(entityId), equal);
  if (!index) return std::nullopt;
  const std::string prefix = detail::prefixOf(*index, covered, equal);
  std::vector<std::int64_t> out;
  const detail::EntityInfo& info = impl_->entity(entityId);
  MDB_cursor* cursor = detail::cursorFor(t, index->dbi);
  MDB_val k{prefix.size(), const_cast<char*>(prefix.data())}, v;
  // Lands on the first key at or after the prefix. Keys sharing a prefix lie next to each other,
  // so the loop can stop at the first one that differs.
  int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET_RANGE);
  while (rc == 0 && detail::startsWith(k, prefix)) {
    // Fetches the ids of a key in blocks rather than one at a time; each block is copied to the
    // end of `out` and then verified there.
    rc = mdb_cursor_get(cursor, &k, &v, MDB_GET_MULTIPLE);
    while (rc == 0) {
      const std::size_t n = v.mv_size / sizeof(std::int64_t);
      const std::size_t at = out.size();
      out.resize(at + n);
      if (n > 0) std::memcpy(out.data() + at, v.mv_data, n * sizeof(std::int64_t));
      // A damaged index gives no candidates: the caller reads the rows themselves instead.
      for (std::size_t i = at; i < out.size(); ++i) {
        if (!detail::entryHolds(t, info, *index, k, out[i])) return std::nullopt;
      }
      rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT_MULTIPLE);
    }
    // MDB_NOTFOUND only says that this key has no more ids, so the walk moves on to the next key.
    // Any other code is a real failure and is raised after the loop.
    if (rc != MDB_NOTFOUND) break;
    rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT_NODUP);
  }
  if (rc != 0 && rc != MDB_NOTFOUND) detail::lmdbFail("read failed", rc, index->name);
  // Ids ascend within one key but not across several. An id can also turn up under two keys,
  // because entryHolds lets a row that fails its check pass under any key.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::optional<std::vector<std::int64_t>> Store::indexOrderedIds(
    std::uint32_t entityId, const std::vector<detail::IndexEquality>& equal, int orderSlot, bool descending,
    std::uint64_t offset, std::uint64_t limit) {
  detail::Txn& t = detail::currentTxn(this);
  const detail::EntityInfo& info = impl_->entity(entityId);
  // Integer equalities take exactly eight bytes each, so the prefix stands for exact values. A
  // text could be cut and would mix other values into the order.
  if (std::any_of(equal.begin(), equal.end(), [](const detail::IndexEquality& e) { return e.text; }))
    return std::nullopt;
  // prefixOf takes the first equality it finds for a slot, so a second value for the same slot
  // would be silently ignored.
  for (std::size_t i = 0; i < equal.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (equal[i].slot == equal[j].slot) return std::nullopt;
    }
  }
  // An index of exactly the equal slots (in any order), then the order slot.
  const detail::SecondaryIndex* index = nullptr;
  // With equalities on slots 4 and 1 and order slot 6, indexes on (1, 4, 6) and (4, 1, 6) fit. One
  // on (1, 4, 6, 7) does not, as its length differs.
  for (const auto& candidate : info.indexes) {
    if (candidate.slots.size() != equal.size() + 1 || candidate.slots.back() != orderSlot ||
        candidate.text.back())
      continue;
    bool leads = true;
    for (std::size_t i = 0; i < equal.size(); ++i) {
      leads = leads && !candidate.text[i] &&
              std::any_of(equal.begin(), equal.end(),
                          [&](const detail::IndexEquality& e) { return e.slot == candidate.slots[i]; });
    }
    if (leads) {
      index = &candidate;
      break;
    }
  }
  if (!index) return std::nullopt;
  const std::string prefix = detail::prefixOf(*index, equal.size(), equal);
  // Two equalities give a 16-byte prefix and keys of 24 bytes. Without equalities the prefix is
  // empty and the whole index is walked in order.
  const std::size_t keySize = prefix.size() + sizeof(std::int64_t);

  std::vector<std::int64_t> out;
  MDB_cursor* cursor = detail::cursorFor(t, index->dbi);
  MDB_val k, v;
  int rc;
  if (descending) {
    // The last key of the prefix: at or before the highest possible order value.
    std::string last = prefix + std::string(sizeof(std::int64_t), '\xff');
    k = {last.size(), last.data()};
    // Eight ff bytes encode the largest integer, so this finds that very key or the first key
    // beyond the prefix. In the latter case one step back gives the last key of the prefix; if
    // nothing lies beyond, it is the last key of the index. The loop condition catches a step that
    // lands on another prefix.
    rc = mdb_cursor_get(cursor, &k, &v, MDB_SET_RANGE);
    if (rc == 0 && !detail::startsWith(k, prefix)) {
      rc = mdb_cursor_get(cursor, &k, &v, MDB_PREV_NODUP);
    } else if (rc == MDB_NOTFOUND) {
      rc = mdb_cursor_get(cursor, &k, &v, MDB_LAST);
    }
  } else {
    k = {prefix.size(), const_cast<char*>(prefix.data())};
    rc = mdb_cursor_get(cursor, &k, &v, MDB_SET_RANGE);
  }
  std::uint64_t skip = offset;
  while (rc == 0 && detail::startsWith(k, prefix) && (limit == 0 || out.size() < limit)) {
    if (k.mv_size != keySize) throw FormatError(index->name + ": a stored index key is damaged");
    std::size_t n = 0;
    if ((rc = mdb_cursor_count(cursor, &n)) != 0) break;
    // Whole keys are skipped by their count alone. With offset 10 and keys holding 4, 3 and 8 ids,
    // `skip` falls to 6, then to 3, and the third key starts giving ids at its fourth.
    if (n <= skip) {
      skip -= n;
    } else {
      // Equal order values by ascending id in either direction.
      rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST_DUP);
      // The rewind before this loop matters when descending, since MDB_PREV_NODUP stops at the
      // last id of a key. A limit of zero means no limit.
      while (rc == 0 && (limit == 0 || out.size() < limit)) {
        if (skip > 0) {
          --skip;
        } else {
          const auto id = static_cast<std::int64_t>(detail::idOf(v));
          // A damaged index gives no order: the caller orders the rows themselves instead.
          if (!detail::entryHolds(t, info, *index, k, id)) return std::nullopt;
          out.push_back(id);
        }
        rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT_DUP);
      }
      if (rc != 0 && rc != MDB_NOTFOUND) break;
      // Running out of ids under one key is no end of the walk, so the code is cleared before
      // moving to the next key.
      rc = 0;
    }
    rc = mdb_cursor_get(cursor, &k, &v, descending ? MDB_PREV_NODUP : MDB_NEXT_NODUP);
  }
  if (rc != 0 && rc != MDB_NOTFOUND) detail::lmdbFail("read failed", rc, index->name);
  return out;
}

// Works out from the rows which entries each list should have, reads the entries it does have, and
// reports the differences both ways. Both sets of an entity are held in memory, and one read
// transaction gives rows and lists from the same state.
std::vector<std::string> Store::indexDisagreements() {
  return runInTransaction(TxMode::read, [&] {
    detail::Txn& t = detail::currentTxn(this);
    std::vector<std::string> out;
    auto report = [&](const std::string& text) {
      // Only the first 50 differences are kept, though the walk goes on to the end.
      if (out.size() < 50) out.push_back(text);
    };
    for (const auto& info : impl_->entities) {
      if (!info.present || (info.indexes.empty() && info.relProps.empty())) continue;
      const std::size_t lists = info.relProps.size() + info.indexes.size();
      // Relation lists come first, then the entity's own indexes. With two relation properties and
      // three indexes, positions 0 and 1 are relations and 2 to 4 are indexes.
      std::vector<std::set<std::pair<std::string, std::uint64_t>>> expected(lists);
      std::string key, scratch;
      visitAllRaw(info.schema->id.id, [&](std::int64_t id, std::span<const std::uint8_t> table) {
        const TableReader row(table);
        const auto uid = static_cast<std::uint64_t>(id);
        // Relation lists are keyed by the target id's eight bytes as they lie in memory, not by
        // the sign-flipped, high-byte-first form that indexKey writes. A target of zero has no
        // entry.
        for (std::size_t i = 0; i < info.relProps.size(); ++i) {
          const std::uint64_t target = static_cast<std::uint64_t>(row.readInt64(info.relProps[i].slot));
          if (target > 0)
            expected[i].emplace(std::string(reinterpret_cast<const char*>(&target), sizeof(target)), uid);
        }
        for (std::size_t i = 0; i < info.indexes.size(); ++i) {
          indexKey(info.indexes[i], table, key, scratch);
          expected[info.relProps.size() + i].emplace(key, uid);
        }
        return true;
      });
      for (std::size_t i = 0; i < lists; ++i) {
        const bool own = i >= info.relProps.size();
        const MDB_dbi dbi = own ? info.indexes[i - info.relProps.size()].dbi : info.relProps[i].index;
        const std::string name =
            info.schema->name +
            (own ? " index " + info.indexes[i - info.relProps.size()].name
                 : " relation index of property " + std::to_string(info.relProps[i].propertyId));
        std::set<std::pair<std::string, std::uint64_t>> stored;
        MDB_cursor* cursor = detail::cursorFor(t, dbi);
        MDB_val k, v;
        int rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST);
        while (rc == 0) {
          // The key is copied because the cursor's view of it does not outlast the transaction,
          // and the set compares keys after the cursor has moved on.
          stored.emplace(std::string(static_cast<const char*>(k.mv_data), k.mv_size), detail::idOf(v));
          rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT);
        }
        if (rc != MDB_NOTFOUND) detail::lmdbFail("read failed", rc, name);
        // An entry left under an old key shows up twice: once here, since the row's present key is
        // not listed, and once below, since no row gives the old one.
        for (const auto& entry : expected[i]) {
          if (!stored.count(entry)) report(name + ": no entry for id " + std::to_string(entry.second));
        }
        for (const auto& entry : stored) {
          if (!expected[i].count(entry))
            report(name + ": an entry for id " + std::to_string(entry.second) + " that no row gives");
        }
      }
    }
    return out;
  });
}

}  // namespace qv::objectstore
