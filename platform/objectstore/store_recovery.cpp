// Recovery of a damaged store: what its sound pages still hold, copied into a new store.
#include "platform/objectstore/store_recovery.h"

#include <lmdb.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <tuple>

#include "platform/objectstore/data_file_check.h"
#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/row_counts_file.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/store_internal.h"
#include "platform/objectstore/stored_names.h"
#include "platform/objectstore/table_reader.h"

namespace qv::objectstore {
namespace {

constexpr std::size_t kBatchBytes = 8u << 20;
constexpr std::size_t kBatchEntries = 200'000;
constexpr std::uint64_t kIdGap = std::uint64_t{1} << 20;
// An id no row ever takes: a list entry naming it marks its owner as damaged.
constexpr std::uint64_t kNoRow = std::uint64_t{1} << 62;
using detail::stored::kIdListFlags;
using detail::stored::kIndexFlags;
namespace stored = detail::stored;

std::uint64_t idOfBytes(std::span<const std::uint8_t> bytes) {
  std::uint64_t v = 0;
  if (bytes.size() == sizeof(v)) std::memcpy(&v, bytes.data(), sizeof(v));
  return v;
}

// The number after `prefix` in a stored name ("e12" -> 12), up to the first '.'.
std::optional<std::uint32_t> numberAfter(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const char* from = name.data() + prefix.size();
  const char* to = name.data() + name.size();
  std::uint32_t n = 0;
  const auto [end, ec] = std::from_chars(from, to, n);
  if (ec != std::errc() || end == from || (end != to && *end != '.')) return std::nullopt;
  return n;
}

[[noreturn]] void fail(int rc, const std::string& what) {
  throw StorageError("store recovery failed", rc, what + ": " + mdb_strerror(rc));
}

// A list of the damaged store: which entity's ids it holds, and whether an entry naming a lost row
// stays in the new store.
struct ListKind {
  std::uint32_t valueEntity = 0;
  unsigned flags = 0;
  bool relation = false;  // a relation side: kept whole, the rows make none of its entries
  bool keepLost = false;
};

// The new store's LMDB file, written directly for what the store's interface does not write: the
// entries of lost rows and the id sequences.
class RawTarget {
 public:
  explicit RawTarget(const std::filesystem::path& dir) {
    if (int rc = mdb_env_create(&env_); rc != 0) fail(rc, dir.string());
    mdb_env_set_maxdbs(env_, 4096);
    mdb_env_set_mapsize(env_, std::size_t{4} << 30);
    if (int rc = mdb_env_open(env_, dir.c_str(), 0, 0600); rc != 0) fail(rc, dir.string());
  }
  ~RawTarget() {
    if (txn_) mdb_txn_abort(txn_);
    mdb_env_close(env_);
  }
  RawTarget(const RawTarget&) = delete;
  RawTarget& operator=(const RawTarget&) = delete;

  MDB_txn* begin() {
    if (int rc = mdb_txn_begin(env_, nullptr, 0, &txn_); rc != 0) fail(rc, "begin");
    return txn_;
  }
  void commit() {
    const int rc = mdb_txn_commit(std::exchange(txn_, nullptr));
    if (rc != 0) fail(rc, "commit");
  }
  void sync() {
    if (int rc = mdb_env_sync(env_, 1); rc != 0) fail(rc, "sync");
  }
  // The named database, or none when the new store has no such list.
  std::optional<MDB_dbi> open(const std::string& name, unsigned flags) {
    MDB_dbi dbi;
    const int rc = mdb_dbi_open(txn_, name.c_str(), flags, &dbi);
    if (rc == MDB_NOTFOUND || rc == MDB_INCOMPATIBLE) return std::nullopt;
    if (rc != 0) fail(rc, name);
    return dbi;
  }

 private:
  MDB_env* env_ = nullptr;
  MDB_txn* txn_ = nullptr;
};

}  // namespace

RecoveryReport recoverStore(StoreModel model, const std::filesystem::path& damaged,
                            const std::filesystem::path& target, const RecoveryOptions& options) {
  if (std::filesystem::exists(target / "data.mdb"))
    throw ArgumentError("target", target.string() + " already holds a store");
  const StoreSchema schema = model.schema;
  RecoveryReport report;
  auto progressFrom = [&options](double from, double share) {
    return [&options, from, share](std::uint64_t done, std::uint64_t total) {
      if (options.progress && total > 0)
        options.progress(from +
                         share * std::min(1.0, static_cast<double>(done) / static_cast<double>(total)));
    };
  };

  // What each stored name holds, from the schema: rows "e<entity>", a link's list "i<entity>.<property>"
  // (the ids of the entity's rows by the id they link to), the store's indexes "x<entity>...", and a
  // relation's two sides "r<relation>" (targets by source) and "b<relation>" (sources by target).
  std::map<std::uint32_t, const EntitySchema*> entityById;
  std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> relationEnds;  // source, target
  for (const EntitySchema& e : schema.entities) {
    entityById[e.id.id] = &e;
    for (const RelationSchema& r : e.relations) relationEnds[r.id.id] = {e.id.id, r.targetId.id};
  }
  const std::set<std::string> rowsOnly(options.listsFromRowsOnly.begin(), options.listsFromRowsOnly.end());
  auto listKind = [&](const std::string& name) -> std::optional<ListKind> {
    if (auto e = numberAfter(name, stored::kLinkList); e && entityById.count(*e)) {
      const auto dot = name.find('.');
      std::uint32_t p = 0;
      if (dot == std::string::npos ||
          std::from_chars(name.data() + dot + 1, name.data() + name.size(), p).ec != std::errc())
        return std::nullopt;
      const PropertySchema* property = entityById[*e]->property(p);
      if (!property || property->type != PropertyType::relation) return std::nullopt;
      const bool fromRows = property->relationTarget && rowsOnly.count(*property->relationTarget) > 0;
      return ListKind{*e, kIdListFlags, false, !fromRows};
    }
    if (auto e = numberAfter(name, stored::kIndex); e && entityById.count(*e))
      return ListKind{*e, kIndexFlags, false, false};
    if (auto r = numberAfter(name, stored::kForward);
        r && relationEnds.count(*r) && name.find('.') == std::string::npos)
      return ListKind{relationEnds[*r].second, kIdListFlags, true, true};
    if (auto r = numberAfter(name, stored::kBackward);
        r && relationEnds.count(*r) && name.find('.') == std::string::npos)
      return ListKind{relationEnds[*r].first, kIdListFlags, true, true};
    return std::nullopt;
  };

  // Rows first, through the store, which makes their links' lists and its indexes anew: what the
  // trees still reach, then, where the walk met damage or the file has no header left, every row
  // that proves itself on a page the trees no longer reach.
  std::map<std::uint32_t, std::uint64_t> sequences;
  std::map<std::uint32_t, std::uint32_t> entityOfMark;
  for (const auto& [id, e] : entityById) entityOfMark[entityMark(id)] = id;
  auto rowReadable = [&](const EntitySchema& e, std::int64_t id, std::span<const std::uint8_t> table) {
    // What a put reads of the row must be readable: a row written before the check has none.
    const TableReader reader(table);
    if (reader.readInt64(0) != id) throw FormatError("a row that names another id");
    for (const PropertySchema& p : e.properties) {
      if (p.type == PropertyType::relation) reader.readInt64(static_cast<int>(p.id.id) - 1);
    }
  };
  // Opened once: its headers, or with both lost the header made from its pages, serve every step.
  const detail::DamagedDataFile file(damaged);
  bool walked = false;
  bool sequencesRead = false;
  std::optional<std::string> identity;  // of the damaged file, when its meta tree could be read
  {
    std::unique_ptr<Store> store = Store::open(std::move(model), {.directory = target, .syncCommits = false});
    std::vector<std::tuple<std::uint32_t, std::int64_t, std::vector<std::uint8_t>>> rows;
    std::set<std::pair<std::uint32_t, std::int64_t>> taken;
    std::size_t rowBytes = 0;
    auto putRows = [&] {
      store->runInTransaction(TxMode::write, [&] {
        for (const auto& [entity, id, table] : rows) store->putRaw(entity, id, table, PutMode::put, false);
      });
      report.rows += rows.size();
      rows.clear();
      rowBytes = 0;
    };
    detail::SalvageVisitor visitor;
    visitor.wanted = [&](const std::string& name) {
      if (name == stored::kMeta) return true;
      const auto e = numberAfter(name, stored::kRows);
      return e && entityById.count(*e) > 0 && name.find('.') == std::string::npos;
    };
    visitor.entry = [&](const detail::SalvagedEntry& found) {
      if (found.database == stored::kMeta) {
        sequencesRead = true;
        const std::string_view key(reinterpret_cast<const char*>(found.key.data()), found.key.size());
        if (key == stored::kIdentity)
          identity.emplace(reinterpret_cast<const char*>(found.value.data()), found.value.size());
        if (found.value.size() != sizeof(std::uint64_t)) return;
        if (const auto e = numberAfter(key, stored::kSequence))
          sequences[*e] = std::max(sequences[*e], idOfBytes(found.value));
        return;
      }
      const std::uint32_t entity = *numberAfter(found.database, stored::kRows);
      const auto id = static_cast<std::int64_t>(idOfBytes(found.key));
      if (found.key.size() != sizeof(std::uint64_t) || id <= 0) return;
      const EntitySchema& e = *entityById[entity];
      try {
        const auto table = checkedRow(entity, id, found.value);
        rowReadable(e, id, table);
        rows.emplace_back(entity, id, std::vector<std::uint8_t>(table.begin(), table.end()));
        taken.emplace(entity, id);
        rowBytes += table.size();
      } catch (const StoreError&) {
        ++report.damagedRows;
        return;
      }
      if (rowBytes >= kBatchBytes) putRows();
    };
    visitor.treeEntries = [&](const std::string& name, std::uint64_t entries) {
      const auto e = numberAfter(name, stored::kRows);
      if (e && entityById.count(*e) && name.find('.') == std::string::npos)
        report.rowsHeld[entityById[*e]->name] = entries;
    };
    std::optional<detail::SalvageCounts> counts;
    try {
      visitor.progress = progressFrom(0.0, 0.3);
      counts = file.salvage(visitor);
      walked = true;
    } catch (const StorageError& e) {
      if (e.code() != MDB_CORRUPTED) throw;  // no header left: the pages alone tell
    }
    putRows();
    if (!counts || counts->pagesLeftOut > 0) {
      // A page the trees do not reach, or the free list names, may still hold an older copy of a
      // row: a row found twice with different bytes proves nothing and stays out.
      struct Found {
        std::vector<std::uint8_t> table;
        bool disputed = false;
      };
      std::map<std::pair<std::uint32_t, std::int64_t>, Found> found;
      detail::PageScanVisitor scan;
      if (counts) {
        scan.skip = [&counts](std::uint64_t pgno) {
          return pgno >= counts->pagesReached.size() || counts->pagesReached[pgno] || counts->pagesFree[pgno];
        };
      }
      scan.progress = progressFrom(0.3, 0.3);
      scan.entry = [&](const detail::ScannedEntry& entry) {
        const auto id = static_cast<std::int64_t>(idOfBytes(entry.key));
        if (id <= 0) return;
        const auto proven = provenRow(id, entry.value, [&entityOfMark](std::uint32_t mark) {
          const auto it = entityOfMark.find(mark);
          return it == entityOfMark.end() ? 0u : it->second;
        });
        if (!proven || proven->entity == 0 || taken.count({proven->entity, id})) return;
        try {
          rowReadable(*entityById[proven->entity], id, proven->table);
        } catch (const StoreError&) {
          return;
        }
        auto [it, fresh] = found.try_emplace({proven->entity, id});
        if (fresh) {
          it->second.table.assign(proven->table.begin(), proven->table.end());
        } else if (!std::equal(proven->table.begin(), proven->table.end(), it->second.table.begin(),
                               it->second.table.end())) {
          it->second.disputed = true;
        }
      };
      report.pagesScanned = file.scan(scan);
      for (auto& [key, row] : found) {
        if (row.disputed) {
          ++report.damagedRows;
          continue;
        }
        rowBytes += row.table.size();
        rows.emplace_back(key.first, key.second, std::move(row.table));
        ++report.rowsFromPages;
        if (rowBytes >= kBatchBytes) putRows();
      }
      putRows();
    }
    if (counts) report.pagesNotRead = counts->pagesNotRead;
    // A lost table of trees takes the trees' own counts with it; the counts kept beside the data
    // file tell those it lost as long as they are of this very file (its identity, or with its
    // meta tree lost the last page its header names) at its newest commit, as its header or (both
    // lost) its newest free list names it. Counts of another store at the same commit are not.
    if (const auto kept = detail::readRowCounts(damaged);
        kept && kept->txn != 0 && kept->txn == (counts ? counts->txn : file.newestCommit())) {
      const bool samePages = counts && counts->headerRead && kept->lastPage == counts->lastPage;
      const bool sameFile =
          identity ? *identity == kept->store && (samePages || !counts || !counts->headerRead) : samePages;
      for (const auto& [entity, held] : kept->rows)
        if (sameFile && entityById.count(entity)) report.rowsHeld.try_emplace(entityById[entity]->name, held);
    }
  }
  if (report.rows == 0) {
    std::error_code ignored;
    std::filesystem::remove(target / "data.mdb", ignored);
    std::filesystem::remove(target / "lock.mdb", ignored);
    throw StorageError("store recovery failed", MDB_CORRUPTED,
                       damaged.string() + ": no sound row was found in the file");
  }

  // Then the lists: an entry naming a lost row stays where it marks its owner as damaged; the rest
  // the rows have made already.
  RawTarget raw(target);
  std::vector<std::tuple<std::string, std::string, std::uint64_t, ListKind>> entries;  // list, key, id
  std::map<std::uint32_t, std::uint64_t> highestListed;
  auto putEntries = [&] {
    MDB_txn* txn = raw.begin();
    std::map<std::string, std::optional<MDB_dbi>> opened;
    auto dbiOf = [&](const std::string& name, unsigned flags) {
      auto it = opened.find(name);
      if (it == opened.end()) it = opened.emplace(name, raw.open(name, flags)).first;
      return it->second;
    };
    for (const auto& [list, key, value, kind] : entries) {
      const auto rowsDbi = dbiOf(stored::name(stored::kRows, kind.valueEntity), stored::kRowsFlags);
      const auto listDbi = dbiOf(list, kind.flags);
      if (!rowsDbi || !listDbi) continue;
      std::uint64_t rowKey = value;
      MDB_val rk{sizeof(rowKey), &rowKey}, rv;
      const int rc = mdb_get(txn, *rowsDbi, &rk, &rv);
      if (rc != 0 && rc != MDB_NOTFOUND) fail(rc, list);
      const bool lost = rc == MDB_NOTFOUND;
      if (lost) report.lostRows[entityById[kind.valueEntity]->name].insert(static_cast<std::int64_t>(value));
      if (lost ? !kind.keepLost : !kind.relation) continue;
      std::uint64_t listed = value;
      MDB_val k{key.size(), const_cast<char*>(key.data())}, v{sizeof(listed), &listed};
      const int put = mdb_put(txn, *listDbi, &k, &v, MDB_NODUPDATA);
      if (put != 0 && put != MDB_KEYEXIST) fail(put, list);
    }
    raw.commit();
    entries.clear();
  };
  // A relation's pairs as each of its sides lists them (source, target), and the ids each side
  // lists anything under.
  struct Sides {
    std::set<std::pair<std::uint64_t, std::uint64_t>> forward, backward;
    std::set<std::uint64_t> sources, targets;
  };
  std::map<std::uint32_t, Sides> sides;
  detail::SalvageVisitor visitor;
  visitor.wanted = [&](const std::string& name) { return listKind(name).has_value(); };
  visitor.progress = progressFrom(0.6, 0.4);
  visitor.entry = [&](const detail::SalvagedEntry& found) {
    const std::string name(found.database);
    const std::uint64_t value = idOfBytes(found.value);
    if (found.value.size() != sizeof(std::uint64_t) || value == 0 || value >= kNoRow) return;
    const ListKind kind = *listKind(name);
    highestListed[kind.valueEntity] = std::max(highestListed[kind.valueEntity], value);
    if (kind.relation) {
      const std::uint64_t key = idOfBytes(found.key);
      if (found.key.size() != sizeof(std::uint64_t) || key == 0 || key >= kNoRow) return;
      const bool forward = name.starts_with(stored::kForward);
      const std::uint32_t relation = *numberAfter(name, forward ? stored::kForward : stored::kBackward);
      const std::uint32_t keyEntity = forward ? relationEnds[relation].first : relationEnds[relation].second;
      highestListed[keyEntity] = std::max(highestListed[keyEntity], key);
      Sides& side = sides[relation];
      if (forward) {
        side.forward.emplace(key, value);
        side.sources.insert(key);
      } else {
        side.backward.emplace(value, key);
        side.targets.insert(key);
      }
      return;
    }
    entries.emplace_back(name, std::string(reinterpret_cast<const char*>(found.key.data()), found.key.size()),
                         value, kind);
    if (entries.size() >= kBatchEntries) putEntries();
  };
  std::set<std::string> damagedLists;
  visitor.leftOut = [&damagedLists](const std::string& name) { damagedLists.insert(name); };
  if (walked) file.salvage(visitor);
  putEntries();

  // A relation's sides are made from no row, but each tells the other: a side lost in part is made
  // again from the other. A pair only one side lists while the other is whole is damage, and where
  // both were lost in part, a row that neither lists anything under may have lost its pairs. Such a
  // row is listed with an id no row takes, on both sides (so that they still list each other back):
  // its owner reads as damaged, never as whole with fewer members.
  {
    MDB_txn* txn = raw.begin();
    for (const auto& [relation, ends] : relationEnds) {
      const std::string forward = stored::name(stored::kForward, relation),
                        backward = stored::name(stored::kBackward, relation);
      const auto sourceRows = raw.open(stored::name(stored::kRows, ends.first), stored::kRowsFlags);
      const auto targetRows = raw.open(stored::name(stored::kRows, ends.second), stored::kRowsFlags);
      const auto forwardDbi = raw.open(forward, kIdListFlags), backwardDbi = raw.open(backward, kIdListFlags);
      if (!sourceRows || !targetRows || !forwardDbi || !backwardDbi) continue;
      const bool tableWhole = walked && !damagedLists.count("");
      const bool forwardWhole = tableWhole && !damagedLists.count(forward);
      const bool backwardWhole = tableWhole && !damagedLists.count(backward);
      const Sides& side = sides[relation];
      auto putPair = [&](std::uint64_t from, std::uint64_t to) {
        for (const auto& [dbi, key, value] :
             {std::tuple{*forwardDbi, from, to}, std::tuple{*backwardDbi, to, from}}) {
          MDB_val k{sizeof(key), const_cast<std::uint64_t*>(&key)},
              v{sizeof(value), const_cast<std::uint64_t*>(&value)};
          const int put = mdb_put(txn, dbi, &k, &v, MDB_NODUPDATA);
          if (put != 0 && put != MDB_KEYEXIST) fail(put, forward);
        }
      };
      auto stored = [&](MDB_dbi rows, std::uint32_t entity, std::uint64_t id) {
        MDB_val k{sizeof(id), &id}, v;
        const int rc = mdb_get(txn, rows, &k, &v);
        if (rc != 0 && rc != MDB_NOTFOUND) fail(rc, forward);
        if (rc == MDB_NOTFOUND)
          report.lostRows[entityById[entity]->name].insert(static_cast<std::int64_t>(id));
        return rc == 0;
      };
      std::set<std::pair<std::uint64_t, std::uint64_t>> pairs = side.forward;
      pairs.insert(side.backward.begin(), side.backward.end());
      for (const auto& [from, to] : pairs) {
        const bool agreed = side.forward.count({from, to}) && side.backward.count({from, to});
        if (!agreed && (side.forward.count({from, to}) ? backwardWhole : forwardWhole)) {
          putPair(from, kNoRow);
          putPair(kNoRow, to);
          continue;
        }
        stored(*sourceRows, ends.first, from);
        stored(*targetRows, ends.second, to);
        putPair(from, to);
      }
      if (forwardWhole || backwardWhole) continue;
      for (const auto& [rows, listed, isSource] :
           {std::tuple{*sourceRows, &side.sources, true}, std::tuple{*targetRows, &side.targets, false}}) {
        const detail::Cursor cursor(txn, rows);
        MDB_val k, v;
        std::vector<std::uint64_t> unlisted;
        for (int rc = mdb_cursor_get(cursor.get(), &k, &v, MDB_FIRST); rc == 0;
             rc = mdb_cursor_get(cursor.get(), &k, &v, MDB_NEXT)) {
          const std::uint64_t id = idOfBytes({static_cast<const std::uint8_t*>(k.mv_data), k.mv_size});
          if (k.mv_size == sizeof(std::uint64_t) && !listed->count(id)) unlisted.push_back(id);
        }
        for (const std::uint64_t id : unlisted) isSource ? putPair(id, kNoRow) : putPair(kNoRow, id);
      }
    }
    raw.commit();
  }

  // No new row may take the id of a lost one that a list still names.
  MDB_txn* txn = raw.begin();
  const auto meta = raw.open(std::string(stored::kMeta), 0);
  if (!meta) fail(MDB_NOTFOUND, "meta");
  for (const auto& [id, entity] : entityById) {
    const std::string key = stored::name(stored::kSequence, id);
    std::uint64_t value = std::max(sequences[id], highestListed[id]);
    MDB_val k{key.size(), const_cast<char*>(key.data())}, v;
    const int rc = mdb_get(txn, *meta, &k, &v);
    if (rc == 0 && v.mv_size == sizeof(std::uint64_t))
      value = std::max(value, idOfBytes({static_cast<const std::uint8_t*>(v.mv_data), v.mv_size}));
    if (value == 0) continue;
    // Without the stored sequences a lost row may have held any id above the highest found: leave
    // a wide gap rather than give a lost row's id to a new one.
    if (!sequencesRead) value += kIdGap;
    MDB_val data{sizeof(value), &value};
    if (int put = mdb_put(txn, *meta, &k, &data, 0); put != 0) fail(put, "meta");
  }
  raw.commit();
  raw.sync();
  if (options.progress) options.progress(1.0);
  return report;
}

}  // namespace qv::objectstore
