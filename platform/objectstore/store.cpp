/*
 * Stores typed rows in an LMDB environment: a table of rows per entity, an index per relation
 * property and a forward and backward id list per standalone relation. Opening checks the model,
 * merges it with the one stored in the meta database and opens the databases in a single write
 * transaction. Afterwards a TxScope puts a transaction on a thread-local stack, and the raw reads
 * and writes find it there, so they throw without a scope on the same thread. Id sequences are
 * cached in the transaction and reach disk when it commits. Posted tasks run in order on one
 * worker thread, which the destructor drains.
 */
#include "platform/objectstore/store.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include <lmdb.h>
#include <sys/stat.h>

#include "platform/objectstore/table_reader.h"
#include "platform/objectstore/text_fold.h"

namespace qv::objectstore {
namespace {

const char* const kModelFailed = "Model building failed";
// Codes carried by ModelError: 1 when the given model breaks a rule by itself, 2 when it is sound
// but disagrees with what the directory was written with.
constexpr int kInvalidModel = 1;
constexpr int kContradictsStored = 2;

// Turns an LMDB return code into a StorageError that keeps both the code and its text. The detail,
// when given, goes before the text, as in "e3: <LMDB text>".
[[noreturn]] void lmdbFail(const char* what, int rc, const std::string& detail = {}) {
  throw StorageError(what, rc, detail.empty() ? mdb_strerror(rc) : detail + ": " + mdb_strerror(rc));
}

// Names of stored databases and meta keys; they must never change. (Built by append: GCC 12 at -O3
// warns falsely on "literal" + std::to_string(n).)
std::string storedName(const char* prefix, std::uint32_t id) { return std::string(prefix).append(std::to_string(id)); }

// The result points at v itself, so v must live until the LMDB call is over. Keys are 8 bytes in
// native order, as MDB_INTEGERKEY expects; a key of another width must not be mixed into the same
// database.
MDB_val keyOf(const std::uint64_t& v) { return MDB_val{sizeof(v), const_cast<std::uint64_t*>(&v)}; }

// Copies instead of casting the pointer, because data inside LMDB pages need not be aligned for a
// 64-bit read.
std::uint64_t loadU64(const void* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// One LMDB environment per directory and process, shared by every store opened on it.
struct Env {
  MDB_env* env = nullptr;
  ~Env() {
    // LMDB wants the handle closed even after a failed mdb_env_open, and the throw in openEnv gets
    // here through the shared_ptr. The pointer is null only when no handle was made.
    if (env) mdb_env_close(env);
  }
};

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
// Holds weak pointers, so the registry does not keep an environment open: it closes with the last
// store that shares it. Access needs registryMutex.
std::map<std::string, std::weak_ptr<Env>>& registry() {
  static std::map<std::string, std::weak_ptr<Env>> r;
  return r;
}

// LMDB must not have the same environment open twice in one process, so the lookup and the opening
// happen under one lock. The directory must exist already, since canonical throws otherwise.
std::shared_ptr<Env> openEnv(const std::filesystem::path& dir, std::uint64_t maxSizeKb) {
  std::lock_guard lock(registryMutex());
  // Resolves links and relative parts, so that two spellings of one directory find the same
  // environment.
  const std::string key = std::filesystem::canonical(dir).string();
  // An environment already open is returned as it is; maxSizeKb then has no effect.
  if (auto existing = registry()[key].lock()) return existing;
  auto env = std::make_shared<Env>();
  int rc = mdb_env_create(&env->env);
  if (rc != 0) lmdbFail("store open failed", rc);
  // The limit is given in KiB: 2048 becomes 2097152 bytes. The limits on databases and readers
  // below have to be set before mdb_env_open.
  if ((rc = mdb_env_set_mapsize(env->env, static_cast<std::size_t>(maxSizeKb) * 1024)) != 0) lmdbFail("store open failed", rc);
  // Named databases add up quickly: one for meta, one per entity, one per relation property and
  // two per standalone relation.
  if ((rc = mdb_env_set_maxdbs(env->env, 4096)) != 0) lmdbFail("store open failed", rc);
  if ((rc = mdb_env_set_maxreaders(env->env, 254)) != 0) lmdbFail("store open failed", rc);
  // MDB_NOTLS: read transactions belong to their transaction object, not to the thread, so a thread
  // may hold several and the worker and callers never share reader slots. Default sync: a commit is
  // on disk when it returns.
  if ((rc = mdb_env_open(env->env, key.c_str(), MDB_NOTLS, 0600)) != 0) lmdbFail("store open failed", rc, key);
  // The mode given to mdb_env_open counts only for files it creates; this also narrows files that
  // were there before. A failure is ignored.
  for (const char* file : {"data.mdb", "lock.mdb"}) ::chmod((std::filesystem::path(key) / file).c_str(), 0600);
  // Registered only after the open succeeded, so a failed attempt leaves no entry that a later
  // caller could pick up.
  registry()[key] = env;
  return env;
}

// A transaction of one store on one thread.
struct Txn {
  MDB_txn* txn = nullptr;
  TxMode mode = TxMode::read;
  // Once set, the transaction can no longer commit: TxScope::commit aborts it and rethrows this.
  std::exception_ptr failure;
  // By entity id. Dirty entries are written to meta at commit, so ids handed out in a transaction
  // that rolls back are not used up.
  std::unordered_map<std::uint32_t, std::pair<std::uint64_t, bool>> seq;  // value, dirty
  std::unique_ptr<FlatBufferBuilder> builder;
  std::vector<std::pair<MDB_dbi, MDB_cursor*>> cursors;  // reused for relation and index lookups

  // Read-only cursors outlive their transaction unless closed; write ones close with it.
  void closeCursors() {
    if (mode == TxMode::read) {
      for (auto& c : cursors) mdb_cursor_close(c.second);
    }
    cursors.clear();
  }
};

// Links a store to the transaction this thread has open on it. The stack holds at most one frame
// per store, because an inner scope on the same store joins the outer one; frames of several
// stores can coexist.
struct Frame {
  const Store* store;
  Txn* txn;
};
thread_local std::vector<Frame> tlsFrames;

// Returns null when this thread has no transaction on the store, even if another thread has one.
Txn* findFrame(const Store* store) {
  for (auto it = tlsFrames.rbegin(); it != tlsFrames.rend(); ++it) {
    if (it->store == store) return it->txn;
  }
  return nullptr;
}

// Searches by transaction instead of popping the top, since scopes on two stores may end in
// another order than they began.
void popFrame(Txn* txn) {
  for (auto it = tlsFrames.end(); it != tlsFrames.begin();) {
    --it;
    if (it->txn == txn) {
      tlsFrames.erase(it);
      return;
    }
  }
}

// A relation property of an entity. The slot is its position in the row's table, always the
// property id less one: property 5 is slot 4. The index maps a target id to the ids of the rows
// that point at it.
struct RelProp {
  std::uint32_t propertyId = 0;
  int slot = 0;
  MDB_dbi index = 0;
};

// What the raw operations need to know of an entity, worked out once in open. An entry with
// present false is a gap in the entity ids.
struct EntityInfo {
  bool present = false;
  // Points into the model held by Impl, which therefore must stay where it is and unchanged while
  // the store lives.
  const EntitySchema* schema = nullptr;
  MDB_dbi dbi = 0;
  std::vector<RelProp> relProps;
  // Relations declared by this entity, whereas targetRelations lists those that point to it. A
  // relation from an entity to itself is in both, and removal walks both.
  std::vector<std::uint32_t> ownedRelations;
  std::vector<std::uint32_t> targetRelations;
  bool hasToOne = false;
  bool hasToMany = false;
  std::string seqKey;
};

// A standalone relation is stored twice, once per direction, so that either side can be looked up
// by key. The two lists must change together in one transaction.
struct RelationStore {
  bool present = false;
  std::uint32_t source = 0;
  std::uint32_t target = 0;
  MDB_dbi forward = 0;   // source id -> target ids
  MDB_dbi backward = 0;  // target id -> source ids
};

// ---- model checks ----

[[noreturn]] void invalidModel(const std::string& detail) { throw ModelError(kModelFailed, kInvalidModel, detail); }

// Checks the model by itself, before any disk access. The first loop checks ids, uids and names
// and fills byName; the second resolves references, which needs the complete set of names because
// an entity may refer to one declared after it.
void validateModel(const StoreSchema& schema) {
  if (schema.entities.empty()) throw ModelError("failed to create model", 0, "the model has no entities");
  std::set<std::uint32_t> entityIds;
  std::set<std::uint64_t> uids;
  std::map<std::string, const EntitySchema*> byName;
  // One set serves entities, properties, indexes and relations, so a uid may not recur even
  // between different kinds. The upper bound keeps uids within a signed 64-bit value.
  auto uniqueUid = [&](std::uint64_t uid, const std::string& what) {
    if (uid == 0 || uid > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      invalidModel(what + ": uid out of range");
    }
    if (!uids.insert(uid).second) invalidModel(what + ": uid " + std::to_string(uid) + " used twice");
  };
  // Declared outside the loop because index and relation ids are unique in the whole model, while
  // property ids are unique only within their entity.
  std::set<std::uint32_t> indexIds, relationIds;
  for (const auto& e : schema.entities) {
    if (e.id.id == 0 || e.id.id > schema.lastEntityId.id) invalidModel(e.name + ": entity id out of range");
    if (!entityIds.insert(e.id.id).second) invalidModel(e.name + ": entity id used twice");
    if (e.name.empty() || !byName.emplace(e.name, &e).second) invalidModel("entity name empty or used twice: " + e.name);
    uniqueUid(e.id.uid, e.name);
    std::uint32_t previous = 0;
    for (const auto& p : e.properties) {
      const std::string what = e.name + "." + p.name;
      // Ids must rise strictly but may have gaps: 1, 2, 5 passes, while 1, 2, 2 fails at the
      // third. As previous starts at 0, id 0 fails too.
      if (p.id.id <= previous || p.id.id > e.lastPropertyId.id) invalidModel(what + ": property id out of order or above lastPropertyId");
      previous = p.id.id;
      uniqueUid(p.id.uid, what);
      if (p.type == PropertyType::relation) {
        // Later code dereferences relationTarget and indexId without asking again; it depends on
        // this check.
        if (!p.relationTarget || !p.indexId) invalidModel(what + ": relation without target or index");
        // The insert comes last in the condition, so an id is recorded only once it is known to be
        // in range.
        if (p.indexId->id == 0 || p.indexId->id > schema.lastIndexId.id || !indexIds.insert(p.indexId->id).second) {
          invalidModel(what + ": index id out of range or used twice");
        }
        uniqueUid(p.indexId->uid, what + " index");
      }
    }
    const PropertySchema* id = e.property(1);
    if (!id || id->type != PropertyType::int64 || (id->flags & PropertyFlags::id) == 0) {
      invalidModel(e.name + ": property 1 must be the long id with the id flag");
    }
    for (const auto& r : e.relations) {
      if (r.id.id == 0 || r.id.id > schema.lastRelationId.id || !relationIds.insert(r.id.id).second) {
        invalidModel(e.name + "." + r.name + ": relation id out of range or used twice");
      }
      uniqueUid(r.id.uid, e.name + "." + r.name);
    }
  }
  for (const auto& e : schema.entities) {
    for (const auto& p : e.properties) {
      if (p.type == PropertyType::relation && !byName.count(*p.relationTarget)) {
        invalidModel(e.name + "." + p.name + ": unknown target " + *p.relationTarget);
      }
    }
    for (const auto& r : e.relations) {
      // Standalone relations name their target by id, unlike relation properties, which name it by
      // entity name.
      auto t = std::find_if(schema.entities.begin(), schema.entities.end(), [&](const EntitySchema& x) { return x.id == r.targetId; });
      if (t == schema.entities.end()) invalidModel(e.name + "." + r.name + ": unknown target entity");
    }
    // A backlink stores nothing of its own; it only has to name a field of the source entity that
    // leads back here.
    for (const auto& b : e.backlinks) {
      auto s = byName.find(b.sourceEntity);
      if (s == byName.end()) invalidModel(e.name + "." + b.name + ": unknown source " + b.sourceEntity);
      const auto& src = *s->second;
      // A to-one field is stored as a property with "Id" added: the source field "owner" is looked
      // for as "ownerId". A standalone relation has to match the name as it is.
      const bool viaToOne = std::any_of(src.properties.begin(), src.properties.end(), [&](const PropertySchema& p) {
        return p.type == PropertyType::relation && p.name == b.sourceField + "Id" && *p.relationTarget == e.name;
      });
      const bool viaRelation = std::any_of(src.relations.begin(), src.relations.end(), [&](const RelationSchema& r) {
        return r.name == b.sourceField && r.targetId == e.id;
      });
      if (!viaToOne && !viaRelation) invalidModel(e.name + "." + b.name + ": no source field " + b.sourceField);
    }
  }
}

// The stored model: what existing data on disk was written with, one element per line.
struct StoredModel {
  // Entity id to uid.
  std::map<std::uint32_t, std::uint64_t> entities;
  // Entity id and property id to uid and type number.
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::pair<std::uint64_t, int>> properties;
  // Relation id to uid and target entity id.
  std::map<std::uint32_t, std::pair<std::uint64_t, std::uint32_t>> relations;

  // Reads tokens separated by white space and ignores a word that is not E, P or R. Empty text
  // gives an empty model, which is also the starting point of a new store.
  static StoredModel parse(std::string_view text) {
    StoredModel m;
    std::istringstream in{std::string(text)};
    std::string kind;
    while (in >> kind) {
      if (kind == "E") {
        std::uint32_t id;
        std::uint64_t uid;
        in >> id >> uid;
        m.entities[id] = uid;
      } else if (kind == "P") {
        std::uint32_t e, p;
        std::uint64_t uid;
        int type;
        in >> e >> p >> uid >> type;
        // Keyed by entity and property id: "P 3 2 77 6" becomes {3, 2} with uid 77 and type 6.
        m.properties[{e, p}] = {uid, type};
      } else if (kind == "R") {
        std::uint32_t id, target;
        std::uint64_t uid;
        in >> id >> uid >> target;
        m.relations[id] = {uid, target};
      }
    }
    return m;
  }

  // The maps are ordered, so equal models give the same text. The fields must stay in the order in
  // which parse reads them.
  std::string serialize() const {
    std::ostringstream out;
    for (const auto& [id, uid] : entities) out << "E " << id << ' ' << uid << '\n';
    for (const auto& [k, v] : properties) out << "P " << k.first << ' ' << k.second << ' ' << v.first << ' ' << v.second << '\n';
    for (const auto& [id, v] : relations) out << "R " << id << ' ' << v.first << ' ' << v.second << '\n';
    return out.str();
  }

  // Adds the given schema; raises ModelError when an id is already stored with another uid or type.
  void merge(const StoreSchema& schema) {
    // Elements that are stored but missing from the schema are kept. An id dropped from the model
    // therefore stays tied to its uid and cannot come back later with another meaning. After a
    // throw the model may be partly merged, and open discards it.
    auto contradiction = [](const std::string& detail) { throw ModelError(kModelFailed, kContradictsStored, detail); };
    for (const auto& e : schema.entities) {
      auto it = entities.find(e.id.id);
      if (it != entities.end() && it->second != e.id.uid) {
        contradiction("entity id " + std::to_string(e.id.id) + " (" + e.name + ") is stored with another uid");
      }
      entities[e.id.id] = e.id.uid;
      for (const auto& p : e.properties) {
        const auto key = std::make_pair(e.id.id, p.id.id);
        // The type is compared and stored as its number, so the values of PropertyType are part of
        // the disk format and must not be renumbered.
        const std::pair<std::uint64_t, int> value{p.id.uid, static_cast<int>(p.type)};
        auto pit = properties.find(key);
        if (pit != properties.end() && pit->second != value) {
          contradiction(e.name + "." + p.name + " (id " + std::to_string(p.id.id) + ") is stored with another uid or type");
        }
        properties[key] = value;
      }
      for (const auto& r : e.relations) {
        // The target belongs to a relation's identity: the stored id pairs would mean something
        // else if it changed.
        const std::pair<std::uint64_t, std::uint32_t> value{r.id.uid, r.targetId.id};
        auto rit = relations.find(r.id.id);
        if (rit != relations.end() && rit->second != value) {
          contradiction("relation id " + std::to_string(r.id.id) + " (" + r.name + ") is stored with another uid or target");
        }
        relations[r.id.id] = value;
      }
    }
  }
};

}  // namespace

// The state behind a store. The worker thread keeps a plain pointer to it, so it may be freed only
// after that thread has been joined.
struct Store::Impl {
  StoreModel model;
  std::filesystem::path directory;
  std::shared_ptr<Env> env;
  // Holds the model text under "model" and an id sequence under "seq:<entity id>".
  MDB_dbi meta = 0;
  std::vector<EntityInfo> entities;     // by entity id
  std::vector<RelationStore> relations;  // by relation id

  // Guards boxes, but not boxCache, whose atomics are read without a lock.
  std::mutex boxesMutex;
  std::unordered_map<std::type_index, std::shared_ptr<void>> boxes;
  std::array<std::atomic<void*>, 1024> boxCache{};

  // Guards the queue, the stop flag and the start of the thread.
  std::mutex workerMutex;
  std::condition_variable workerCv;
  std::deque<std::function<void()>> workerQueue;
  std::thread worker;
  bool workerStop = false;

  // The vector is indexed by id and has gaps. With entities 1 and 4 it has five entries, and 0, 2
  // and 3 are not present, so both the bound and the flag have to be checked.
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

// ---- opening ----

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Validates first, so a bad model creates no directory. Databases and model text are then written
// in one transaction: an open that fails there leaves the stored data as it was.
std::unique_ptr<Store> Store::open(StoreModel model, const StoreOptions& options) {
  validateModel(model.schema);
  if (options.directory.empty()) throw ArgumentError("directory", "no store directory given");
  std::filesystem::create_directories(options.directory);
  // Replaces the permissions of a directory that existed before as well, leaving access to its
  // owner alone.
  std::filesystem::permissions(options.directory, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);

  auto impl = std::make_unique<Impl>();
  impl->model = std::move(model);
  impl->directory = options.directory;
  impl->env = openEnv(options.directory, options.maxSizeKb);
  // Taken from impl after the move, because EntityInfo::schema keeps pointers into this copy.
  const StoreSchema& schema = impl->model.schema;

  MDB_txn* txn = nullptr;
  // A write transaction begun directly on LMDB, since there is no Store yet for a TxScope. It
  // waits while another writer is active on the environment.
  int rc = mdb_txn_begin(impl->env->env, nullptr, 0, &txn);
  if (rc != 0) lmdbFail("store open failed", rc);
  try {
    if ((rc = mdb_dbi_open(txn, "meta", MDB_CREATE, &impl->meta)) != 0) lmdbFail("store open failed", rc);
    StoredModel stored;
    std::string modelKey = "model";
    MDB_val k{modelKey.size(), modelKey.data()}, v;
    rc = mdb_get(txn, impl->meta, &k, &v);
    if (rc == 0) {
      // The value points into the map and is valid only until the next write, so parse copies it
      // out.
      stored = StoredModel::parse(std::string_view(static_cast<const char*>(v.mv_data), v.mv_size));
    } else if (rc != MDB_NOTFOUND) {
      lmdbFail("store open failed", rc);
    }
    stored.merge(schema);

    std::uint32_t maxEntity = 0, maxRelation = 0;
    for (const auto& e : schema.entities) {
      maxEntity = std::max(maxEntity, e.id.id);
      for (const auto& r : e.relations) maxRelation = std::max(maxRelation, r.id.id);
    }
    // One more than the highest id, so that an id is its own index. Sized before the loop below,
    // which holds references to the elements.
    impl->entities.resize(maxEntity + 1);
    impl->relations.resize(maxRelation + 1);
    std::map<std::string, std::uint32_t> idByName;
    for (const auto& e : schema.entities) idByName[e.name] = e.id.id;

    auto openDb = [&](const std::string& name, unsigned flags) {
      // The handle becomes usable by other transactions when this one commits; LMDB closes it
      // again if the transaction aborts.
      MDB_dbi dbi;
      int r = mdb_dbi_open(txn, name.c_str(), flags | MDB_CREATE, &dbi);
      if (r != 0) lmdbFail("store open failed", r, name);
      return dbi;
    };
    // Sorted lists of 8-byte integers under an 8-byte key. MDB_DUPFIXED is what allows dupIds to
    // read them a page at a time. Flags of a database that has data must not change.
    const unsigned idList = MDB_INTEGERKEY | MDB_DUPSORT | MDB_DUPFIXED | MDB_INTEGERDUP;
    for (const auto& e : schema.entities) {
      EntityInfo& info = impl->entities[e.id.id];
      info.present = true;
      info.schema = &e;
      info.dbi = openDb(storedName("e", e.id.id), MDB_INTEGERKEY);
      info.seqKey = storedName("seq:", e.id.id);
      for (const auto& p : e.properties) {
        if (p.type != PropertyType::relation) continue;
        // Property 5 of entity 3 gets the index "i3.5". The dot keeps it apart from others: entity
        // 1 with property 23 and entity 12 with property 3 would both be "i123" without it.
        info.relProps.push_back({p.id.id, static_cast<int>(p.id.id) - 1,
                                 openDb(storedName("i", e.id.id).append(storedName(".", p.id.id)), idList)});
      }
      info.hasToOne = !info.relProps.empty();
      // Backlinks count as to-many even though this entity stores nothing for them.
      info.hasToMany = !e.relations.empty() || !e.backlinks.empty();
      for (const auto& r : e.relations) {
        RelationStore& rs = impl->relations[r.id.id];
        rs.present = true;
        rs.source = e.id.id;
        rs.target = r.targetId.id;
        rs.forward = openDb(storedName("r", r.id.id), idList);
        rs.backward = openDb(storedName("b", r.id.id), idList);
        info.ownedRelations.push_back(r.id.id);
      }
    }
    // Lists relations under their target entity as well, so that removing a target finds the pairs
    // that name it.
    for (std::uint32_t r = 0; r < impl->relations.size(); ++r) {
      if (impl->relations[r].present) impl->entities[impl->relations[r].target].targetRelations.push_back(r);
    }

    // Holds the merged model, including elements the present schema no longer has.
    std::string text = stored.serialize();
    MDB_val data{text.size(), text.data()};
    if ((rc = mdb_put(txn, impl->meta, &k, &data, 0)) != 0) lmdbFail("store open failed", rc);
    if ((rc = mdb_txn_commit(txn)) != 0) {
      // LMDB frees the transaction even when the commit fails; the null keeps the handler below
      // from aborting it a second time.
      txn = nullptr;
      lmdbFail("store open failed", rc);
    }
  } catch (...) {
    if (txn) mdb_txn_abort(txn);
    throw;
  }
  return std::unique_ptr<Store>(new Store(std::move(impl)));
}

// Tasks still queued are run before the join returns, because the worker stops only once its queue
// is empty. The store must not be destroyed from one of its own tasks, as a thread cannot join
// itself.
Store::~Store() {
  {
    std::lock_guard lock(impl_->workerMutex);
    impl_->workerStop = true;
  }
  impl_->workerCv.notify_all();
  if (impl_->worker.joinable()) impl_->worker.join();
  // Dropped only after the worker has ended, so that no task can still be using a box, and while
  // impl_ is still there.
  impl_->boxes.clear();
}

const StoreSchema& Store::schema() const { return impl_->model.schema; }
const std::filesystem::path& Store::directory() const { return impl_->directory; }

std::uint32_t Store::entityIdOf(std::type_index type) const {
  auto it = impl_->model.bindings.find(type);
  if (it == impl_->model.bindings.end()) throw ArgumentError("entity", std::string("no binding for ") + type.name());
  return it->second.entityId;
}

const void* Store::bindingOf(std::type_index type) const {
  auto it = impl_->model.bindings.find(type);
  if (it == impl_->model.bindings.end()) throw ArgumentError("entity", std::string("no binding for ") + type.name());
  // Called for its check alone: it throws when the binding names an entity that the model lacks.
  impl_->entity(it->second.entityId);
  return it->second.binding.get();
}

const EntitySchema& Store::entitySchema(std::uint32_t entityId) const { return *impl_->entity(entityId).schema; }
bool Store::entityHasToOne(std::uint32_t entityId) const { return impl_->entity(entityId).hasToOne; }
bool Store::entityHasToMany(std::uint32_t entityId) const { return impl_->entity(entityId).hasToMany; }

// Makes the box on the first request for a type and keeps it until the store closes. The lock is
// held while make runs, so make must not call boxSlot on the same store. If make throws, the entry
// stays empty and the next call tries again.
void* Store::boxSlot(std::type_index type, const std::function<std::shared_ptr<void>()>& make) {
  std::lock_guard lock(impl_->boxesMutex);
  auto& slot = impl_->boxes[type];
  if (!slot) slot = make();
  return slot.get();
}

// Counts for the whole process, not per store: a number stands for the same slot in the cache of
// every store.
std::size_t Store::nextTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}

// A lookup without the lock. Null means not cached, either not yet or because the slot is 1024 or
// higher; it does not mean that the box does not exist.
void* Store::cachedBox(std::size_t slot) const {
  return slot < impl_->boxCache.size() ? impl_->boxCache[slot].load(std::memory_order_acquire) : nullptr;
}

// The release store pairs with the acquire load in cachedBox, so a thread that sees the pointer
// also sees the finished box. Slots beyond the array are ignored.
void Store::cacheBox(std::size_t slot, void* box) {
  if (slot < impl_->boxCache.size()) impl_->boxCache[slot].store(box, std::memory_order_release);
}

// ---- transactions ----

bool Store::inTransaction() const { return findFrame(this) != nullptr; }

bool Store::inWriteTransaction() const {
  Txn* t = findFrame(this);
  return t && t->mode == TxMode::write;
}

// Joins the transaction this thread already has on the store, or begins one and owns it. A read
// inside a write joins and sees its uncommitted changes. The exception count is kept so that the
// destructor can tell an exception thrown within the scope from one already under way.
Store::TxScope::TxScope(Store& store, TxMode mode) : store_(store), mode_(mode), uncaught_(std::uncaught_exceptions()) {
  if (Txn* current = findFrame(&store)) {
    // LMDB cannot turn a read transaction into a write one.
    if (mode == TxMode::write && current->mode == TxMode::read) {
      throw StateError("Cannot start a write transaction inside a read transaction");
    }
    txn_ = current;
    return;
  }
  auto txn = std::make_unique<Txn>();
  txn->mode = mode;
  const int rc = mdb_txn_begin(store.impl_->env->env, nullptr, mode == TxMode::read ? MDB_RDONLY : 0, &txn->txn);
  if (rc != 0) lmdbFail("transaction begin failed", rc);
  tlsFrames.push_back({&store, txn.get()});
  txn_ = txn.release();
  owner_ = true;
}

Store::TxScope::~TxScope() {
  auto* txn = static_cast<Txn*>(txn_);
  if (!owner_) {
    // A joined write that failed leaves the whole transaction to roll back.
    if (mode_ == TxMode::write && std::uncaught_exceptions() > uncaught_ && !txn->failure) {
      // Only marks the transaction, since the outer scope owns it. Its commit fails even if the
      // exception is caught in between. An earlier failure is kept, being the cause.
      txn->failure = std::make_exception_ptr(StateError("a nested write transaction failed"));
    }
    return;
  }
  // After commit the Txn is already freed and must not be touched. An owned scope that was not
  // committed rolls back below.
  if (done_) return;
  popFrame(txn);
  txn->closeCursors();
  mdb_txn_abort(txn->txn);
  delete txn;
}

// Does nothing in a joined scope: the changes become durable only when the outermost scope
// commits.
void Store::TxScope::commit() {
  if (!owner_ || done_) return;
  // Set before anything that can throw, so that the destructor leaves the Txn alone, whichever way
  // this method ends.
  done_ = true;
  std::unique_ptr<Txn> txn(static_cast<Txn*>(txn_));
  popFrame(txn.get());
  txn->closeCursors();
  // A read transaction has nothing to write, so aborting is its normal end. A marked write is
  // rolled back and its first failure is raised here.
  if (txn->failure || txn->mode == TxMode::read) {
    mdb_txn_abort(txn->txn);
    if (txn->failure) std::rethrow_exception(txn->failure);
    return;
  }
  // Sequences go in with the rows of the same commit, so a stored sequence cannot fall behind the
  // ids it handed out. Entries that were only read are skipped.
  for (auto& [entityId, entry] : txn->seq) {
    if (!entry.second) continue;
    const std::string& key = store_.impl_->entity(entityId).seqKey;
    MDB_val k{key.size(), const_cast<char*>(key.data())};
    MDB_val v{sizeof(entry.first), &entry.first};
    if (int rc = mdb_put(txn->txn, store_.impl_->meta, &k, &v, 0); rc != 0) {
      // The unique_ptr frees only the Txn object; the LMDB transaction has to be ended by hand.
      mdb_txn_abort(txn->txn);
      lmdbFail("transaction commit failed", rc);
    }
  }
  // No abort on failure, because LMDB has freed the transaction by then.
  if (int rc = mdb_txn_commit(txn->txn); rc != 0) lmdbFail("transaction commit failed", rc);
}

namespace {

Txn& currentTxn(const Store* store) {
  Txn* t = findFrame(store);
  if (!t) throw StateError("No transaction is active on this thread");
  return *t;
}

Txn& currentWriteTxn(const Store* store) {
  Txn& t = currentTxn(store);
  if (t.mode != TxMode::write) throw StateError("A write needs a write transaction");
  return t;
}

// Opens a cursor per database once and reuses it for the rest of the transaction. Its position is
// shared, so a caller must finish with it before anything else looks up the same database.
MDB_cursor* cursorFor(Txn& t, MDB_dbi dbi) {
  for (auto& [d, c] : t.cursors) {
    if (d == dbi) return c;
  }
  MDB_cursor* cursor = nullptr;
  if (int rc = mdb_cursor_open(t.txn, dbi, &cursor); rc != 0) lmdbFail("read failed", rc);
  t.cursors.emplace_back(dbi, cursor);
  return cursor;
}

// Returns the ids stored under a key in ascending order, or none when the key is absent. The
// result is a copy, so callers such as removeRaw may change the same lists while walking it.
std::vector<std::int64_t> dupIds(Txn& t, MDB_dbi dbi, std::uint64_t key) {
  std::vector<std::int64_t> out;
  MDB_cursor* cursor = cursorFor(t, dbi);
  MDB_val k = keyOf(key), v;
  int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET);
  // MDB_SET only finds the key; this fetches its first page of ids, and MDB_NEXT_MULTIPLE fetches
  // the others until MDB_NOTFOUND ends the list. A value of 24 bytes holds 3 ids.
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
  // MDB_NODUPDATA reports a pair that is already there as MDB_KEYEXIST. That counts as done, so
  // adding a pair twice changes nothing.
  int rc = mdb_put(txn, dbi, &k, &v, MDB_NODUPDATA);
  if (rc != 0 && rc != MDB_KEYEXIST) lmdbFail("object put failed", rc, "index");
}

void delDup(MDB_txn* txn, MDB_dbi dbi, std::uint64_t key, std::uint64_t value) {
  MDB_val k = keyOf(key), v = keyOf(value);
  // With a value given, LMDB deletes just this pair and not the whole list of the key. A missing
  // pair is no error.
  int rc = mdb_del(txn, dbi, &k, &v);
  if (rc != 0 && rc != MDB_NOTFOUND) lmdbFail("object put failed", rc, "index");
}

// Ids start at 1; zero stands for no target in relation values, so it cannot be the id of a stored
// object.
std::uint64_t checkedId(std::int64_t id) {
  if (id <= 0) throw ArgumentError("id", "object id must be positive, was " + std::to_string(id));
  return static_cast<std::uint64_t>(id);
}

}  // namespace

// Made on first use and shared by the whole transaction. It is handed out as it was left, and the
// reference dies with the transaction.
FlatBufferBuilder& Store::builder() {
  Txn& t = currentWriteTxn(this);
  if (!t.builder) t.builder = std::make_unique<FlatBufferBuilder>();
  return *t.builder;
}

// Lets the caller go on, but dooms the transaction: commit will roll back and raise this error.
// Without a write transaction on this thread it does nothing, and a failure recorded earlier
// stays.
void Store::failCurrentTransaction(std::exception_ptr error) {
  Txn* t = findFrame(this);
  if (t && t->mode == TxMode::write && !t->failure) t->failure = std::move(error);
}

// ---- raw objects ----

std::optional<std::span<const std::uint8_t>> Store::getRaw(std::uint32_t entityId, std::int64_t id) {
  Txn& t = currentTxn(this);
  const EntityInfo& info = impl_->entity(entityId);
  // After the entity lookup, so an unknown entity throws even when the id could not exist.
  if (id <= 0) return std::nullopt;
  const std::uint64_t key = static_cast<std::uint64_t>(id);
  MDB_val k = keyOf(key), v;
  const int rc = mdb_get(t.txn, info.dbi, &k, &v);
  if (rc == MDB_NOTFOUND) return std::nullopt;
  if (rc != 0) lmdbFail("read failed", rc, info.schema->name);
  // The bytes are not copied. They lie in LMDB's map and are valid until the transaction ends or
  // writes again.
  return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(v.mv_data), v.mv_size);
}

namespace {

// The entity's id sequence in this transaction: value and dirty flag, read from meta on first use.
std::pair<std::uint64_t, bool>& sequenceOf(Txn& t, MDB_dbi meta, const EntityInfo& info, std::uint32_t entityId) {
  auto it = t.seq.find(entityId);
  if (it == t.seq.end()) {
    std::uint64_t value = 0;
    MDB_val k{info.seqKey.size(), const_cast<char*>(info.seqKey.data())}, v;
    const int rc = mdb_get(t.txn, meta, &k, &v);
    if (rc == 0 && v.mv_size == sizeof(value)) {
      value = loadU64(v.mv_data);
    } else if (rc != 0 && rc != MDB_NOTFOUND) {
      lmdbFail("id-for-put failed", rc, info.schema->name);
    }
    // A missing sequence starts at 0, so the first id is 1. The reference stays valid when other
    // entities are added, as an unordered_map does not move its elements.
    it = t.seq.emplace(entityId, std::make_pair(value, false)).first;
  }
  return it->second;
}

}  // namespace

// Takes the next id without storing a row. With 41 stored, the first call returns 42 and the
// commit writes 42 to meta; after a rollback 42 is handed out again.
std::int64_t Store::reserveId(std::uint32_t entityId) {
  Txn& t = currentWriteTxn(this);
  const EntityInfo& info = impl_->entity(entityId);
  auto& [seq, dirty] = sequenceOf(t, impl_->meta, info, entityId);
  // Ids are signed outside, so the sequence ends at the largest signed value rather than wrapping
  // to negative ids.
  if (seq >= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    throw StorageError("id-for-put failed", 0, info.schema->name + ": no ids left");
  }
  ++seq;
  dirty = true;
  return static_cast<std::int64_t>(seq);
}

// Stores a row and brings the relation indexes in line with it. With fresh the caller vouches that
// the id came from the sequence and has no row yet, which saves the lookup and the sequence
// update.
void Store::putRaw(std::uint32_t entityId, std::int64_t id, std::span<const std::uint8_t> bytes, PutMode mode, bool fresh) {
  Txn& t = currentWriteTxn(this);
  const EntityInfo& info = impl_->entity(entityId);
  const std::uint64_t key = checkedId(id);
  MDB_val k = keyOf(key), v;

  // Relation values before and after. Entities have few relation properties: keep them off the heap,
  // since a put runs this once per object.
  constexpr std::size_t kInline = 16;
  // Old values first, new ones right behind: with 3 relation properties, 0 to 2 are old and 3 to 5
  // are new. An entity with more than 16 uses the heap.
  std::array<std::int64_t, 2 * kInline> inlineValues{};
  std::vector<std::int64_t> heapValues;
  std::int64_t* oldValues = inlineValues.data();
  if (info.relProps.size() > kInline) {
    heapValues.assign(2 * info.relProps.size(), 0);
    oldValues = heapValues.data();
  }
  std::int64_t* newValues = oldValues + info.relProps.size();
  bool exists = false;
  // A plain put to an entity without relation properties needs nothing from the old row, so it is
  // not looked up. exists then stays false whether or not there is one, and nothing below depends
  // on it in that case.
  if (!fresh && (mode != PutMode::put || !info.relProps.empty())) {
    const int rc = mdb_get(t.txn, info.dbi, &k, &v);
    if (rc == 0) {
      exists = true;
      TableReader old(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(v.mv_data), v.mv_size));
      // Copied out now, because the put below may overwrite the page the old row lies in.
      for (std::size_t i = 0; i < info.relProps.size(); ++i) oldValues[i] = old.readInt64(info.relProps[i].slot);
    } else if (rc != MDB_NOTFOUND) {
      lmdbFail("object put failed", rc, info.schema->name);
    }
  }
  if (mode == PutMode::insert && exists) {
    throw StorageError("object put failed", MDB_KEYEXIST, info.schema->name + ": an object with id " + std::to_string(id) + " exists");
  }
  if (mode == PutMode::update && !exists) {
    throw StorageError("object put failed", MDB_NOTFOUND, info.schema->name + ": no object with id " + std::to_string(id));
  }
  if (!info.relProps.empty()) {
    TableReader written(bytes);
    for (std::size_t i = 0; i < info.relProps.size(); ++i) newValues[i] = written.readInt64(info.relProps[i].slot);
  }

  MDB_val data{bytes.size(), const_cast<std::uint8_t*>(bytes.data())};
  // New ids mostly come in ascending order: appending fills pages without splits. A cascade can
  // store a later id first, so fall back to a plain insert.
  int rc = mdb_put(t.txn, info.dbi, &k, &data, fresh ? MDB_APPEND : 0);
  // Appending fails for a key that is not above the last one. If 12 is the last row, 11 is
  // inserted by the second put, while 12 itself fails there with MDB_KEYEXIST instead of replacing
  // the row.
  if (fresh && rc == MDB_KEYEXIST) {
    data = {bytes.size(), const_cast<std::uint8_t*>(bytes.data())};
    rc = mdb_put(t.txn, info.dbi, &k, &data, MDB_NOOVERWRITE);
  }
  if (rc != 0) lmdbFail("object put failed", rc, info.schema->name + " id " + std::to_string(id));

  if (!fresh) {
    auto& [seq, dirty] = sequenceOf(t, impl_->meta, info, entityId);
    // An id chosen by the caller pushes the sequence past it: with the sequence at 10, storing id
    // 25 makes the next reserved id 26. A lower id leaves it alone.
    if (key > seq) {
      seq = key;
      dirty = true;
    }
  }
  for (std::size_t i = 0; i < info.relProps.size(); ++i) {
    // Without an old row each relation counts as having had no target.
    const std::int64_t before = exists ? oldValues[i] : 0;
    const std::int64_t after = newValues[i];
    // Example: a row moved from target 4 to target 9 loses its entry under 4 and gains one under
    // 9. An unchanged target costs no index write.
    if (before == after) continue;
    // Zero means no target and stays out of the index.
    if (before > 0) delDup(t.txn, info.relProps[i].index, static_cast<std::uint64_t>(before), key);
    if (after > 0) putDup(t.txn, info.relProps[i].index, static_cast<std::uint64_t>(after), key);
  }
}

// Removes a row with its index entries and its pairs in standalone relations; false when there is
// no such row. Rows elsewhere that name this id in a relation property are not changed, and the
// sequence does not go back.
bool Store::removeRaw(std::uint32_t entityId, std::int64_t id) {
  Txn& t = currentWriteTxn(this);
  const EntityInfo& info = impl_->entity(entityId);
  if (id <= 0) return false;
  const std::uint64_t key = static_cast<std::uint64_t>(id);
  MDB_val k = keyOf(key), v;
  int rc = mdb_get(t.txn, info.dbi, &k, &v);
  if (rc == MDB_NOTFOUND) return false;
  if (rc != 0) lmdbFail("remove failed", rc, info.schema->name);
  {
    // The index entries can be found only through the relation values in the old row, so this has
    // to come before the row is deleted.
    TableReader old(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(v.mv_data), v.mv_size));
    for (const auto& rp : info.relProps) {
      const std::int64_t target = old.readInt64(rp.slot);
      if (target > 0) delDup(t.txn, rp.index, static_cast<std::uint64_t>(target), key);
    }
  }
  if ((rc = mdb_del(t.txn, info.dbi, &k, nullptr)) != 0) lmdbFail("remove failed", rc, info.schema->name);
  // A removed object leaves every standalone relation, on both sides.
  for (std::uint32_t r : info.ownedRelations) {
    const RelationStore& rs = impl_->relation(r);
    // The forward list says which backward lists hold this id. It has to be read before it is
    // deleted below.
    for (std::int64_t target : dupIds(t, rs.forward, key)) delDup(t.txn, rs.backward, static_cast<std::uint64_t>(target), key);
    MDB_val fk = keyOf(key);
    // A null value deletes the key with its whole list.
    rc = mdb_del(t.txn, rs.forward, &fk, nullptr);
    if (rc != 0 && rc != MDB_NOTFOUND) lmdbFail("remove failed", rc, "relation");
  }
  // The same with the sides exchanged, for relations in which this object is the target.
  for (std::uint32_t r : info.targetRelations) {
    const RelationStore& rs = impl_->relation(r);
    for (std::int64_t source : dupIds(t, rs.backward, key)) delDup(t.txn, rs.forward, static_cast<std::uint64_t>(source), key);
    MDB_val bk = keyOf(key);
    rc = mdb_del(t.txn, rs.backward, &bk, nullptr);
    if (rc != 0 && rc != MDB_NOTFOUND) lmdbFail("remove failed", rc, "relation");
  }
  return true;
}

// Returns how many rows there were. The id sequence is not reset, so later objects do not get the
// ids of removed ones.
std::size_t Store::removeAllRaw(std::uint32_t entityId) {
  Txn& t = currentWriteTxn(this);
  const EntityInfo& info = impl_->entity(entityId);
  // Taken first, since the count is gone once the table is emptied.
  MDB_stat stat;
  if (int rc = mdb_stat(t.txn, info.dbi, &stat); rc != 0) lmdbFail("remove failed", rc, info.schema->name);
  auto empty = [&](MDB_dbi dbi) {
    // The 0 empties the database but keeps it and its handle, which Impl goes on using.
    if (int rc = mdb_drop(t.txn, dbi, 0); rc != 0) lmdbFail("remove failed", rc, info.schema->name);
  };
  empty(info.dbi);
  for (const auto& rp : info.relProps) empty(rp.index);
  for (std::uint32_t r : info.ownedRelations) {
    // Both directions can be emptied whole: each pair of the relation has a removed object on its
    // source side, or on its target side in the loop below.
    empty(impl_->relation(r).forward);
    empty(impl_->relation(r).backward);
  }
  for (std::uint32_t r : info.targetRelations) {
    empty(impl_->relation(r).forward);
    empty(impl_->relation(r).backward);
  }
  return stat.ms_entries;
}

std::size_t Store::countRaw(std::uint32_t entityId) {
  Txn& t = currentTxn(this);
  const EntityInfo& info = impl_->entity(entityId);
  MDB_stat stat;
  if (int rc = mdb_stat(t.txn, info.dbi, &stat); rc != 0) lmdbFail("read failed", rc, info.schema->name);
  // LMDB keeps this number itself, so no rows are read. Entity tables have one value per key,
  // which makes entries equal to rows.
  return stat.ms_entries;
}

// Calls fn in ascending order of id until it returns false.
void Store::visitAllRaw(std::uint32_t entityId,
                        const std::function<bool(std::int64_t, std::span<const std::uint8_t>)>& fn) {
  Txn& t = currentTxn(this);
  const EntityInfo& info = impl_->entity(entityId);
  // A cursor of its own and not one from cursorFor, whose position a lookup made by fn could move.
  MDB_cursor* cursor = nullptr;
  if (int rc = mdb_cursor_open(t.txn, info.dbi, &cursor); rc != 0) lmdbFail("read failed", rc);
  // Closes the cursor on an early return or when fn throws as well; in a read transaction nothing
  // else would close it.
  struct Closer {
    MDB_cursor* c;
    ~Closer() { mdb_cursor_close(c); }
  } closer{cursor};
  MDB_val k, v;
  int rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST);
  while (rc == 0) {
    const auto id = static_cast<std::int64_t>(loadU64(k.mv_data));
    if (!fn(id, std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(v.mv_data), v.mv_size))) return;
    rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT);
  }
  if (rc != MDB_NOTFOUND) lmdbFail("read failed", rc, info.schema->name);
}

std::optional<std::int64_t> Store::storedInt64(std::uint32_t entityId, std::int64_t id, int slot) {
  auto bytes = getRaw(entityId, id);
  if (!bytes) return std::nullopt;
  return TableReader(*bytes).readOptionalInt64(slot);
}

// ---- relations ----

std::vector<std::int64_t> Store::backlinkIds(std::uint32_t sourceEntityId, std::uint32_t propertyId, std::int64_t targetId) {
  Txn& t = currentTxn(this);
  const EntityInfo& info = impl_->entity(sourceEntityId);
  // Answered before the property is looked up, so an unknown property id raises no error together
  // with a target of zero or less.
  if (targetId <= 0) return {};
  for (const auto& rp : info.relProps) {
    if (rp.propertyId == propertyId) return dupIds(t, rp.index, static_cast<std::uint64_t>(targetId));
  }
  throw ArgumentError("propertyId", info.schema->name + " has no relation property " + std::to_string(propertyId));
}

// Lists the distinct targets that at least one source row points at, in ascending order.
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
      // Jumps to the next key past the remaining duplicates: the entries 4:1, 4:2 and 9:3 give 4
      // and 9.
      rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT_NODUP);
    }
    // Closed before the check, as lmdbFail throws.
    mdb_cursor_close(cursor);
    if (rc != MDB_NOTFOUND) lmdbFail("read failed", rc);
    return out;
  }
  throw ArgumentError("propertyId", info.schema->name + " has no relation property " + std::to_string(propertyId));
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
  // Both ids are checked before the first write, so a bad one cannot leave half a pair. Whether
  // the two objects exist is not checked.
  const std::uint64_t s = checkedId(sourceId), g = checkedId(targetId);
  putDup(t.txn, rs.forward, s, g);
  putDup(t.txn, rs.backward, g, s);
}

void Store::removeRelation(std::uint32_t relationId, std::int64_t sourceId, std::int64_t targetId) {
  Txn& t = currentWriteTxn(this);
  const RelationStore& rs = impl_->relation(relationId);
  // Unlike addRelation this does not throw: such an id cannot be in a pair, so there is nothing to
  // remove.
  if (sourceId <= 0 || targetId <= 0) return;
  delDup(t.txn, rs.forward, static_cast<std::uint64_t>(sourceId), static_cast<std::uint64_t>(targetId));
  delDup(t.txn, rs.backward, static_cast<std::uint64_t>(targetId), static_cast<std::uint64_t>(sourceId));
}

// ---- worker ----

void Store::post(std::function<void()> task) {
  std::lock_guard lock(impl_->workerMutex);
  // Checked under the lock, so a task that was accepted is queued before the worker can see the
  // stop flag and an empty queue.
  if (impl_->workerStop) throw StateError("The store is closing");
  // The thread starts with the first task; a store that posts none has none. It waits for the
  // mutex until this call has queued the task.
  if (!impl_->worker.joinable()) {
    impl_->worker = std::thread([impl = impl_.get()] {
      std::unique_lock guard(impl->workerMutex);
      for (;;) {
        impl->workerCv.wait(guard, [&] { return impl->workerStop || !impl->workerQueue.empty(); });
        // Reached with an empty queue only when stopping. With tasks left it carries on, even
        // after the stop flag is set.
        if (impl->workerQueue.empty()) return;
        auto next = std::move(impl->workerQueue.front());
        impl->workerQueue.pop_front();
        // Released while the task runs, so that other threads, and the task itself, can post. A
        // task must handle its own exceptions: one that got out of the thread would end the
        // process.
        guard.unlock();
        next();
        guard.lock();
      }
    });
  }
  impl_->workerQueue.push_back(std::move(task));
  impl_->workerCv.notify_one();
}

}  // namespace qv::objectstore
