// Internals shared by the store's sources: the LMDB environment, transactions on the calling thread,
// the opened entities and relations. Not part of the store's interface.
#pragma once

#include <lmdb.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/objectstore/flat_buffer_builder.h"
#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/store.h"

namespace qv::objectstore {
namespace detail {

[[noreturn]] inline void lmdbFail(const char* what, int rc, const std::string& detail = {}) {
  throw StorageError(what, rc, detail.empty() ? mdb_strerror(rc) : detail + ": " + mdb_strerror(rc));
}

inline MDB_val keyOf(const std::uint64_t& v) { return MDB_val{sizeof(v), const_cast<std::uint64_t*>(&v)}; }

inline std::span<const std::uint8_t> rowOf(const MDB_val& v) {
  return {static_cast<const std::uint8_t*>(v.mv_data), v.mv_size};
}

inline std::uint64_t loadU64(const void* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// One LMDB environment per directory and process, shared by every store opened on it.
struct Env {
  MDB_env* env = nullptr;
  int countsFd = -1;     // the file of row counts beside the data file
  std::string identity;  // of the data file, kept in it; set by the first open, under countsMutex
  // Held from a write's commit until its row counts are written, so that they are written in the
  // order of the commits.
  std::mutex countsMutex;
  ~Env() {
    if (env) mdb_env_close(env);
    if (countsFd >= 0) ::close(countsFd);
  }
};

// The environment of a directory, opened on first use and shared while any store holds it;
// `beforeOpening` (may be empty) looks at the folder, by its canonical path, before LMDB does.
std::shared_ptr<Env> openEnv(const std::filesystem::path& dir, std::uint64_t maxSizeKb, bool syncCommits,
                             const std::function<void(const std::string&)>& beforeOpening);

// An LMDB cursor, closed when it goes. It must go before its transaction ends: LMDB frees a write
// transaction's cursors itself at the end.
class Cursor {
 public:
  Cursor() = default;
  Cursor(MDB_txn* txn, MDB_dbi dbi, const char* failure = "read failed") {
    if (int rc = mdb_cursor_open(txn, dbi, &cursor_); rc != 0) lmdbFail(failure, rc);
  }
  ~Cursor() {
    if (cursor_) mdb_cursor_close(cursor_);
  }
  Cursor(Cursor&& other) noexcept : cursor_(std::exchange(other.cursor_, nullptr)) {}
  Cursor& operator=(Cursor&& other) noexcept {
    if (this != &other) {
      if (cursor_) mdb_cursor_close(cursor_);
      cursor_ = std::exchange(other.cursor_, nullptr);
    }
    return *this;
  }
  MDB_cursor* get() const { return cursor_; }

 private:
  MDB_cursor* cursor_ = nullptr;
};

// A transaction of one store on one thread.
struct Txn {
  MDB_txn* txn = nullptr;
  MDB_dbi meta = 0;  // the store's meta keys
  TxMode mode = TxMode::read;
  std::exception_ptr failure;
  std::unordered_map<std::uint32_t, std::pair<std::uint64_t, bool>> seq;  // value, dirty
  std::unique_ptr<FlatBufferBuilder> builder;
  // One cursor per database, by its handle, kept for the transaction: a cursor that stays where it
  // last was finds a neighbouring key without walking down from the root again.
  std::vector<Cursor> cursors;

  // Called before the transaction ends.
  void closeCursors() { cursors.clear(); }
};

// The calling thread's innermost transaction on `store`, or null; frames are pushed by TxScope.
Txn* findFrame(const Store* store);
// StateError without a transaction (or without a write one).
Txn& currentTxn(const Store* store);
Txn& currentWriteTxn(const Store* store);
// A cursor on `dbi` kept open for the rest of the transaction.
MDB_cursor* cursorFor(Txn& t, MDB_dbi dbi);

// Calls each(key, value) for every entry of `dbi` in key order until it returns false.
template <class Each>
void forEachEntry(MDB_txn* txn, MDB_dbi dbi, const char* failure, const std::string& what, Each&& each) {
  const Cursor cursor(txn, dbi, failure);
  MDB_val k, v;
  int rc = mdb_cursor_get(cursor.get(), &k, &v, MDB_FIRST);
  for (; rc == 0; rc = mdb_cursor_get(cursor.get(), &k, &v, MDB_NEXT)) {
    if (!each(k, v)) return;
  }
  if (rc != MDB_NOTFOUND) lmdbFail(failure, rc, what);
}

struct RelProp {
  std::uint32_t propertyId = 0;
  int slot = 0;
  MDB_dbi index = 0;
};

// One of the store's own indexes (see IndexDefinition): keys made by indexKey, ids as sorted duplicates.
struct SecondaryIndex {
  std::string name;
  std::vector<int> slots;
  std::vector<bool> text;  // per slot: a text, else an integer
  MDB_dbi dbi = 0;
};

// Index key parts. An integer is 8 big-endian bytes with the sign bit flipped, so that bytes order
// as numbers; a text is folded, cut at kIndexTextBytes and closed by a 0 byte. Lookups treat a cut
// text as a prefix, so an index may list more rows than match, never fewer.
inline constexpr std::size_t kIndexTextBytes = 200;
void appendIndexInt(std::string& key, std::int64_t value);
// False when the text was cut (nothing after it can narrow a lookup).
bool appendIndexText(std::string& key, std::string_view folded);
// The key of a stored table (absent values as 0 or ""), into `key`; `scratch` is reused for folding.
void indexKey(const SecondaryIndex& index, std::span<const std::uint8_t> table, std::string& key,
              std::string& scratch);

struct EntityInfo {
  bool present = false;
  const EntitySchema* schema = nullptr;
  MDB_dbi dbi = 0;
  std::vector<RelProp> relProps;
  std::vector<SecondaryIndex> indexes;
  std::vector<std::uint32_t> ownedRelations;
  std::vector<std::uint32_t> targetRelations;
  bool hasToOne = false;
  bool hasToMany = false;
  std::string seqKey;
};

// Calls each(id, table) for every row of the entity in id order until it returns false. A damaged
// key or row raises FormatError.
template <class Each>
void forEachRow(MDB_txn* txn, const EntityInfo& info, Each&& each) {
  forEachEntry(txn, info.dbi, "read failed", info.schema->name, [&](const MDB_val& k, const MDB_val& v) {
    if (k.mv_size != sizeof(std::uint64_t))
      throw FormatError(info.schema->name + ": a stored key is damaged");
    const auto id = static_cast<std::int64_t>(loadU64(k.mv_data));
    return each(id, checkedRow(info.schema->id.id, id, rowOf(v)));
  });
}

// The stored row of `id` in the entity's table through the transaction's cursor, its check not yet
// verified; std::nullopt when there is none.
std::optional<std::span<const std::uint8_t>> storedRow(Txn& t, const EntityInfo& info, std::int64_t id);

struct RelationStore {
  bool present = false;
  std::uint32_t source = 0;
  std::uint32_t target = 0;
  MDB_dbi forward = 0;   // source id -> target ids
  MDB_dbi backward = 0;  // target id -> source ids
};

// Raises ModelError when the schema is not a valid model.
void validateModel(const StoreSchema& schema);

// The stored model: what existing data on disk was written with, one element per line.
struct StoredModel {
  std::map<std::uint32_t, std::uint64_t> entities;
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<std::uint64_t, int>> properties;
  std::map<std::uint32_t, std::pair<std::uint64_t, std::uint32_t>> relations;

  static StoredModel parse(std::string_view text);
  std::string serialize() const;
  // Adds the given schema; raises ModelError when an id is already stored with another uid or type.
  void merge(const StoreSchema& schema);
};

// Ids stored under one key of an id list (an index or one side of a relation), ascending.
std::vector<std::int64_t> dupIds(Txn& t, MDB_dbi dbi, std::uint64_t key);
void putDup(Txn& t, MDB_dbi dbi, std::uint64_t key, std::uint64_t value);
void delDup(MDB_txn* txn, MDB_dbi dbi, std::uint64_t key, std::uint64_t value);
// Opens the model's own indexes in the open's write transaction, building those the file lacks.
// ModelError for an index naming an unknown entity or property, or one of a type it cannot key.
void openIndexes(MDB_txn* txn, const std::vector<IndexDefinition>& definitions,
                 std::vector<EntityInfo>& entities, const std::filesystem::path& directory);
// Keeps the entity's own indexes in step with one row: `before` and `after` are the stored tables
// (empty when there is none).
void updateIndexes(Txn& t, const EntityInfo& info, std::int64_t id, std::span<const std::uint8_t> before,
                   std::span<const std::uint8_t> after);
// ArgumentError unless the id is positive.
std::uint64_t checkedId(std::int64_t id);

}  // namespace detail

struct Store::Impl {
  using Env = detail::Env;
  using EntityInfo = detail::EntityInfo;
  using RelationStore = detail::RelationStore;

  StoreModel model;
  std::filesystem::path directory;
  std::shared_ptr<Env> env;
  MDB_dbi meta = 0;
  std::vector<EntityInfo> entities;      // by entity id
  std::vector<RelationStore> relations;  // by relation id

  std::mutex boxesMutex;
  std::unordered_map<std::type_index, std::shared_ptr<void>> boxes;
  std::array<std::atomic<void*>, 1024> boxCache{};

  std::mutex workerMutex;
  std::condition_variable workerCv;
  std::deque<std::function<void()>> workerQueue;
  std::thread worker;
  bool workerStop = false;

  const EntityInfo& entity(std::uint32_t id) const {
    if (id >= entities.size() || !entities[id].present) {
      throw ArgumentError("entityId", "no entity with id " + std::to_string(id) + " in the model");
    }
    return entities[id];
  }
  const RelationStore& relation(std::uint32_t id) const {
    if (id >= relations.size() || !relations[id].present) {
      throw ArgumentError("relationId", "no relation with id " + std::to_string(id) + " in the model");
    }
    return relations[id];
  }
};

}  // namespace qv::objectstore
