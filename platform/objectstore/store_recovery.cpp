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
#include "platform/objectstore/store.h"
#include "platform/objectstore/table_reader.h"

namespace qv::objectstore {
namespace {

constexpr std::size_t kBatchBytes = 8u << 20;
constexpr std::size_t kBatchEntries = 200'000;
// The flags of the stored lists; they must match what the store opens them with.
constexpr unsigned kIdList = MDB_INTEGERKEY | MDB_DUPSORT | MDB_DUPFIXED | MDB_INTEGERDUP;
constexpr unsigned kIndexList = MDB_DUPSORT | MDB_DUPFIXED | MDB_INTEGERDUP;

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
  // The main tree names every other tree with its root: without it no page can be told apart.
  std::size_t trees = 0;
  detail::SalvageVisitor catalog;
  catalog.wanted = [&trees](const std::string&) {
    ++trees;
    return false;
  };
  detail::salvageDataFile(damaged, catalog);
  if (trees == 0)
    throw StorageError("store recovery failed", MDB_CORRUPTED,
                       damaged.string() + ": the file's table of its trees is lost, nothing can be told apart");
  const StoreSchema schema = model.schema;
  RecoveryReport report;
  auto progressFrom = [&options](double from, double share) {
    return [&options, from, share](std::uint64_t done, std::uint64_t total) {
      if (options.progress && total > 0)
        options.progress(from + share * std::min(1.0, static_cast<double>(done) / static_cast<double>(total)));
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
    if (auto e = numberAfter(name, "i"); e && entityById.count(*e)) {
      const auto dot = name.find('.');
      std::uint32_t p = 0;
      if (dot == std::string::npos || std::from_chars(name.data() + dot + 1, name.data() + name.size(), p).ec != std::errc())
        return std::nullopt;
      const PropertySchema* property = entityById[*e]->property(p);
      if (!property || property->type != PropertyType::relation) return std::nullopt;
      const bool fromRows = property->relationTarget && rowsOnly.count(*property->relationTarget) > 0;
      return ListKind{*e, kIdList, false, !fromRows};
    }
    if (auto e = numberAfter(name, "x"); e && entityById.count(*e)) return ListKind{*e, kIndexList, false, false};
    if (auto r = numberAfter(name, "r"); r && relationEnds.count(*r) && name.find('.') == std::string::npos)
      return ListKind{relationEnds[*r].second, kIdList, true, true};
    if (auto r = numberAfter(name, "b"); r && relationEnds.count(*r) && name.find('.') == std::string::npos)
      return ListKind{relationEnds[*r].first, kIdList, true, true};
    return std::nullopt;
  };

  // Rows first, through the store, which makes their links' lists and its indexes anew.
  std::map<std::uint32_t, std::uint64_t> sequences;
  {
    std::unique_ptr<Store> store = Store::open(std::move(model), {.directory = target, .syncCommits = false});
    std::vector<std::tuple<std::uint32_t, std::int64_t, std::vector<std::uint8_t>>> rows;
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
      if (name == "meta") return true;
      const auto e = numberAfter(name, "e");
      return e && entityById.count(*e) > 0 && name.find('.') == std::string::npos;
    };
    visitor.progress = progressFrom(0.0, 0.6);
    visitor.entry = [&](const detail::SalvagedEntry& found) {
      if (found.database == "meta") {
        const std::string_view key(reinterpret_cast<const char*>(found.key.data()), found.key.size());
        if (found.value.size() != sizeof(std::uint64_t)) return;
        if (const auto e = numberAfter(key, "seq:"))
          sequences[*e] = std::max(sequences[*e], idOfBytes(found.value));
        return;
      }
      const std::uint32_t entity = *numberAfter(found.database, "e");
      const auto id = static_cast<std::int64_t>(idOfBytes(found.key));
      if (found.key.size() != sizeof(std::uint64_t) || id <= 0) return;
      const EntitySchema& e = *entityById[entity];
      try {
        const auto table = checkedRow(id, found.value);
        // What a put reads of the row must be readable: a row written before the check has none.
        const TableReader reader(table);
        for (const PropertySchema& p : e.properties) {
          if (p.type == PropertyType::relation) reader.readInt64(static_cast<int>(p.id.id) - 1);
        }
        rows.emplace_back(entity, id, std::vector<std::uint8_t>(table.begin(), table.end()));
        rowBytes += table.size();
      } catch (const StoreError&) {
        ++report.damagedRows;
        return;
      }
      if (rowBytes >= kBatchBytes) putRows();
    };
    report.pagesNotRead = detail::salvageDataFile(damaged, visitor).pagesNotRead;
    putRows();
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
      const auto rowsDbi = dbiOf("e" + std::to_string(kind.valueEntity), MDB_INTEGERKEY);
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
  detail::SalvageVisitor visitor;
  visitor.wanted = [&](const std::string& name) { return listKind(name).has_value(); };
  visitor.progress = progressFrom(0.6, 0.4);
  visitor.entry = [&](const detail::SalvagedEntry& found) {
    const std::string name(found.database);
    const std::uint64_t value = idOfBytes(found.value);
    if (found.value.size() != sizeof(std::uint64_t) || value == 0 || value > (std::uint64_t{1} << 62)) return;
    const ListKind kind = *listKind(name);
    highestListed[kind.valueEntity] = std::max(highestListed[kind.valueEntity], value);
    entries.emplace_back(name, std::string(reinterpret_cast<const char*>(found.key.data()), found.key.size()), value,
                         kind);
    if (entries.size() >= kBatchEntries) putEntries();
  };
  detail::salvageDataFile(damaged, visitor);
  putEntries();

  // No new row may take the id of a lost one that a list still names.
  MDB_txn* txn = raw.begin();
  const auto meta = raw.open("meta", 0);
  if (!meta) fail(MDB_NOTFOUND, "meta");
  for (const auto& [id, entity] : entityById) {
    const std::string key = "seq:" + std::to_string(id);
    std::uint64_t value = std::max(sequences[id], highestListed[id]);
    MDB_val k{key.size(), const_cast<char*>(key.data())}, v;
    const int rc = mdb_get(txn, *meta, &k, &v);
    if (rc == 0 && v.mv_size == sizeof(std::uint64_t)) value = std::max(value, idOfBytes({static_cast<const std::uint8_t*>(v.mv_data), v.mv_size}));
    if (value == 0) continue;
    MDB_val data{sizeof(value), &value};
    if (int put = mdb_put(txn, *meta, &k, &data, 0); put != 0) fail(put, "meta");
  }
  raw.commit();
  raw.sync();
  if (options.progress) options.progress(1.0);
  return report;
}

}  // namespace qv::objectstore
