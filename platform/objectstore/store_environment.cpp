#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "platform/objectstore/data_file_check.h"
#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/row_counts_file.h"
#include "platform/objectstore/store_internal.h"
#include "platform/objectstore/stored_names.h"

namespace qv::objectstore {
namespace detail {
namespace {

// The stored model is kept twice (stored::kModel and kModelCopy), each ending in its check line
// (withCheck); a store written before the check keeps one copy without it.

// A stored copy of the model: its text without the check line; std::nullopt when the check fails.
// `checked` tells whether it had one.
std::optional<std::string_view> checkedModel(std::string_view stored, bool& checked) {
  checked = false;
  const std::size_t line = stored.size() < 2 ? std::string_view::npos : stored.rfind('\n', stored.size() - 2);
  const std::size_t from = line == std::string_view::npos ? 0 : line + 1;
  if (stored.substr(from, 2) != "C ") return stored;
  checked = true;
  const std::string_view text = stored.substr(0, from);
  if (stored != withCheck(text)) return std::nullopt;
  return text;
}

// The data file's identity, which ties the row counts kept beside it to it; made by the first open
// of a build that keeps one.
void putIdentity(MDB_txn* txn, MDB_dbi meta, Env& env, const std::filesystem::path& directory) {
  std::string key(stored::kIdentity);
  MDB_val k{key.size(), key.data()}, v;
  int rc = mdb_get(txn, meta, &k, &v);
  std::string identity;
  if (rc == 0) {
    identity.assign(static_cast<const char*>(v.mv_data), v.mv_size);
  } else if (rc == MDB_NOTFOUND) {
    std::random_device random;
    constexpr const char* kDigits = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) identity += kDigits[random() % 16];
    MDB_val data{identity.size(), identity.data()};
    rc = mdb_put(txn, meta, &k, &data, 0);
  }
  if (rc != 0) openFail(directory, rc);
  std::lock_guard lock(env.countsMutex);
  env.identity = identity;
}

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::weak_ptr<Env>>& registry() {
  static std::map<std::string, std::weak_ptr<Env>> r;
  return r;
}

// What an open makes of the data file, for the store to keep.
struct OpenedFile {
  std::shared_ptr<Env> env;
  MDB_dbi meta = 0;
  std::vector<EntityInfo> entities;      // by entity id
  std::vector<RelationStore> relations;  // by relation id
};

// A new store is made in this folder inside its own and only then moved in whole.
constexpr const char* kNewStoreFolder = ".new-store";

// True when the folder holds a data file with bytes in it: an empty one, like none, is a new store.
bool holdsDataFile(const std::filesystem::path& directory) {
  std::error_code error;
  const auto size = std::filesystem::file_size(directory / "data.mdb", error);
  return !error && size > 0;
}

bool holdsRowsOf(const std::filesystem::path& directory, const StoreSchema& schema) {
  std::set<std::uint32_t> marks;
  for (const EntitySchema& entity : schema.entities) marks.insert(entityMark(entity.id.id));
  return holdsRows(directory, [&marks](std::uint32_t mark) { return marks.count(mark) > 0; });
}

// Tells the store's own data file from another program's by what it holds, before LMDB opens it
// (LMDB writes its lock file on opening): ours names the tables of the model's rows and keeps its
// model. One that lost its model is ours, damaged, where those tables hold rows of ours; any other
// is another program's, even one keeping a model under the same name.
void recogniseDataFile(const std::filesystem::path& directory, const StoreSchema& schema) {
  const DataFileContents contents = readDataFileContents(directory);
  std::uint64_t rows = 0;
  bool namesTables = false;
  for (const EntitySchema& entity : schema.entities) {
    const auto table = contents.databases.find(stored::name(stored::kRows, entity.id.id));
    if (table == contents.databases.end()) continue;
    namesTables = true;
    rows += table->second;
  }
  const bool keepsModel = contents.metaKeys.count(std::string(stored::kModel)) > 0 ||
                          contents.metaKeys.count(std::string(stored::kModelCopy)) > 0;
  if (namesTables && keepsModel) return;
  if (rows > 0 && holdsRowsOf(directory, schema))
    openFail(directory, MDB_CORRUPTED, "its stored model is lost");
  foreignFileFail(directory, contents.mainEntries == 0 ? "it holds nothing, and no store made it"
                                                       : "it holds another program's data");
}

// The stored model, checked: damage that leaves it readable would make every start fail as a
// foreign model, so a model that fails its check, lost one copy or disagrees with the other is a
// damaged file. std::nullopt when the file keeps neither copy.
std::optional<StoredModel> readStoredModel(MDB_txn* txn, MDB_dbi meta,
                                           const std::filesystem::path& directory) {
  std::string modelKey(stored::kModel), copyKey(stored::kModelCopy);
  MDB_val k{modelKey.size(), modelKey.data()}, v, ck{copyKey.size(), copyKey.data()}, cv;
  const int rc = mdb_get(txn, meta, &k, &v);
  if (rc != 0 && rc != MDB_NOTFOUND) openFail(directory, rc);
  const int copyRc = mdb_get(txn, meta, &ck, &cv);
  if (copyRc != 0 && copyRc != MDB_NOTFOUND) openFail(directory, copyRc);
  if (rc != 0 && copyRc != 0) return std::nullopt;
  auto damagedModel = [&](const std::string& what) {
    openFail(directory, MDB_CORRUPTED, "its stored model " + what);
  };
  if (rc != 0) damagedModel("is lost, only its copy is left");
  bool checked = false, copyChecked = false;
  const auto text = checkedModel({static_cast<const char*>(v.mv_data), v.mv_size}, checked);
  if (!text) damagedModel("fails its check");
  if (copyRc == 0) {
    const auto copy = checkedModel({static_cast<const char*>(cv.mv_data), cv.mv_size}, copyChecked);
    if (!copy || !copyChecked) damagedModel("copy fails its check");
    if (*copy != *text) damagedModel("and its copy disagree");
  } else if (checked) {
    damagedModel("copy is lost");
  }
  return StoredModel::parse(*text);
}

void putStoredModel(MDB_txn* txn, MDB_dbi meta, const StoredModel& model,
                    const std::filesystem::path& directory) {
  std::string text = withCheck(model.serialize());
  for (std::string_view name : {stored::kModel, stored::kModelCopy}) {
    std::string key(name);
    MDB_val k{key.size(), key.data()}, data{text.size(), text.data()}, current;
    // An open that changes nothing writes nothing: pages rewritten on every open would grow the file
    // until a later commit frees them.
    if (mdb_get(txn, meta, &k, &current) == 0 &&
        std::string_view(static_cast<const char*>(current.mv_data), current.mv_size) == text)
      continue;
    if (const int rc = mdb_put(txn, meta, &k, &data, 0); rc != 0) openFail(directory, rc);
  }
}

// The tables of every entity and relation of the schema, made where they are missing.
void openTables(MDB_txn* txn, const StoreSchema& schema, OpenedFile& opened,
                const std::filesystem::path& directory) {
  std::uint32_t maxEntity = 0, maxRelation = 0;
  for (const auto& e : schema.entities) {
    maxEntity = std::max(maxEntity, e.id.id);
    for (const auto& r : e.relations) maxRelation = std::max(maxRelation, r.id.id);
  }
  opened.entities.resize(maxEntity + 1);
  opened.relations.resize(maxRelation + 1);
  auto openDb = [&](const std::string& name, unsigned flags) {
    MDB_dbi dbi;
    int r = mdb_dbi_open(txn, name.c_str(), flags | MDB_CREATE, &dbi);
    if (r != 0) openFail(directory, r, name);
    return dbi;
  };
  for (const auto& e : schema.entities) {
    EntityInfo& info = opened.entities[e.id.id];
    info.present = true;
    info.schema = &e;
    info.dbi = openDb(stored::name(stored::kRows, e.id.id), stored::kRowsFlags);
    info.seqKey = stored::name(stored::kSequence, e.id.id);
    for (const auto& p : e.properties) {
      if (p.type != PropertyType::relation) continue;
      info.relProps.push_back({p.id.id, static_cast<int>(p.id.id) - 1,
                               openDb(stored::linkListName(e.id.id, p.id.id), stored::kIdListFlags)});
    }
    info.hasToOne = !info.relProps.empty();
    info.hasToMany = !e.relations.empty() || !e.backlinks.empty();
    for (const auto& r : e.relations) {
      RelationStore& rs = opened.relations[r.id.id];
      rs.present = true;
      rs.source = e.id.id;
      rs.target = r.targetId.id;
      rs.forward = openDb(stored::name(stored::kForward, r.id.id), stored::kIdListFlags);
      rs.backward = openDb(stored::name(stored::kBackward, r.id.id), stored::kIdListFlags);
      info.ownedRelations.push_back(r.id.id);
    }
  }
  for (std::uint32_t r = 0; r < opened.relations.size(); ++r) {
    if (opened.relations[r].present) opened.entities[opened.relations[r].target].targetRelations.push_back(r);
  }
}

// Opens the data file in `directory` and brings its model and tables up to `model` in one commit.
// `creating`: the folder is a new one of the store's own, and its file is made.
OpenedFile openDataFile(const StoreModel& model, const std::filesystem::path& directory,
                        const StoreOptions& options, bool creating) {
  const StoreSchema& schema = model.schema;
  OpenedFile opened;
  opened.env = openEnv(directory, options.maxSizeKb, options.syncCommits, [&](const std::string& folder) {
    // A file another process has open is not recognised: the model read below still tells.
    if (!creating) checkDataFile(folder, [&] { recogniseDataFile(folder, schema); });
  });
  MDB_txn* txn = nullptr;
  int rc = mdb_txn_begin(opened.env->env, nullptr, 0, &txn);
  if (rc != 0) openFail(directory, rc);
  try {
    rc = mdb_dbi_open(txn, std::string(stored::kMeta).c_str(), creating ? MDB_CREATE : 0, &opened.meta);
    if (rc == MDB_NOTFOUND || rc == MDB_INCOMPATIBLE)
      foreignFileFail(directory, "it holds another program's data");
    if (rc != 0) openFail(directory, rc);
    std::optional<StoredModel> stored = readStoredModel(txn, opened.meta, directory);
    // Our file keeps its model from its first commit on.
    if (!stored && !creating) foreignFileFail(directory, "it holds another program's data");
    if (!stored) stored.emplace();
    stored->merge(schema);
    openTables(txn, schema, opened, directory);
    openIndexes(txn, model.indexes, opened.entities, directory);
    putStoredModel(txn, opened.meta, *stored, directory);
    putIdentity(txn, opened.meta, *opened.env, directory);
    rc = commitRecordingCounts(*opened.env, std::exchange(txn, nullptr), opened.entities);
    if (rc != 0) openFail(directory, rc);
  } catch (...) {
    if (txn) mdb_txn_abort(txn);
    throw;
  }
  return opened;
}

// Makes a new store whole in a folder inside `options.directory` and then moves its data file and
// counts in: the folder never holds a data file without entries, so one that does is another
// program's.
void createDataFile(const StoreModel& model, const StoreOptions& options) {
  static std::mutex creating;
  std::lock_guard lock(creating);
  if (holdsDataFile(options.directory)) return;  // made meanwhile by another open in this process
  const std::filesystem::path made = options.directory / kNewStoreFolder;
  std::error_code ignored;
  std::filesystem::remove_all(made, ignored);
  try {
    std::filesystem::create_directory(made);
    {
      StoreOptions madeOptions = options;
      madeOptions.syncCommits = false;
      const OpenedFile file = openDataFile(model, made, madeOptions, true);
      if (const int rc = mdb_env_sync(file.env->env, 1); rc != 0) openFail(options.directory, rc);
    }
    // The counts go along: they are of the file's one commit, which an open that changes nothing
    // does not follow with another.
    std::filesystem::rename(rowCountsFileOf(made), rowCountsFileOf(options.directory));
    std::filesystem::rename(made / "data.mdb", options.directory / "data.mdb");
  } catch (const std::filesystem::filesystem_error& e) {
    std::filesystem::remove_all(made, ignored);
    openFail(options.directory, e.code().value());
  } catch (...) {
    std::filesystem::remove_all(made, ignored);
    throw;
  }
  std::filesystem::remove_all(made, ignored);
}

}  // namespace

std::shared_ptr<Env> openEnv(const std::filesystem::path& dir, std::uint64_t maxSizeKb, bool syncCommits,
                             const std::function<void(const std::string&)>& beforeOpening) {
  std::lock_guard lock(registryMutex());
  const std::string key = std::filesystem::canonical(dir).string();
  if (auto existing = registry()[key].lock()) return existing;
  auto env = std::make_shared<Env>();
  int rc = mdb_env_create(&env->env);
  if (rc != 0) lmdbFail("store open failed", rc);
  if ((rc = mdb_env_set_mapsize(env->env, static_cast<std::size_t>(maxSizeKb) * 1024)) != 0)
    lmdbFail("store open failed", rc);
  if ((rc = mdb_env_set_maxdbs(env->env, 4096)) != 0) lmdbFail("store open failed", rc);
  if ((rc = mdb_env_set_maxreaders(env->env, 254)) != 0) lmdbFail("store open failed", rc);
  if (beforeOpening) beforeOpening(key);
  // MDB_NOTLS: read transactions belong to their transaction object, not to the thread, so a thread
  // may hold several and the worker and callers never share reader slots. Default sync: a commit is
  // on disk when it returns.
  const unsigned flags = MDB_NOTLS | (syncCommits ? 0 : MDB_NOSYNC);
  if ((rc = mdb_env_open(env->env, key.c_str(), flags, 0600)) != 0) openFail(key, rc);
  for (const char* file : {"data.mdb", "lock.mdb"})
    ::chmod((std::filesystem::path(key) / file).c_str(), 0600);
  env->countsFd = openRowCountsFile(key);
  registry()[key] = env;
  return env;
}

}  // namespace detail

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<Store> Store::open(StoreModel model, const StoreOptions& options) {
  detail::validateModel(model.schema);
  if (options.directory.empty()) throw ArgumentError("directory", "no store directory given");
  try {
    std::filesystem::create_directories(options.directory);
  } catch (const std::filesystem::filesystem_error& e) {
    detail::openFail(options.directory, e.code().value());
  }

  auto impl = std::make_unique<Impl>();
  impl->model = std::move(model);
  impl->directory = options.directory;
  if (!detail::holdsDataFile(options.directory)) detail::createDataFile(impl->model, options);
  detail::OpenedFile opened;
  try {
    opened = detail::openDataFile(impl->model, options.directory, options, false);
  } catch (const StorageError& e) {
    // Damage is offered to recover only where the file holds a row to bring back: a store cut just
    // after its headers has none.
    if (e.code() != MDB_CORRUPTED || detail::holdsRowsOf(options.directory, impl->model.schema)) throw;
    throw RowsLostError(e.detail() + "; no row is left in it");
  }
  impl->env = std::move(opened.env);
  impl->meta = opened.meta;
  impl->entities = std::move(opened.entities);
  impl->relations = std::move(opened.relations);
  // Only a store that opened is made the owner's alone: a failed open leaves the folder as it found it.
  std::error_code ignored;
  std::filesystem::permissions(options.directory, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, ignored);
  return std::unique_ptr<Store>(new Store(std::move(impl)));
}

Store::~Store() {
  {
    std::lock_guard lock(impl_->workerMutex);
    impl_->workerStop = true;
  }
  impl_->workerCv.notify_all();
  if (impl_->worker.joinable()) impl_->worker.join();
  impl_->boxes.clear();
}

const StoreSchema& Store::schema() const { return impl_->model.schema; }
const std::filesystem::path& Store::directory() const { return impl_->directory; }

std::uint32_t Store::entityIdOf(std::type_index type) const {
  auto it = impl_->model.bindings.find(type);
  if (it == impl_->model.bindings.end())
    throw ArgumentError("entity", std::string("no binding for ") + type.name());
  return it->second.entityId;
}

const void* Store::bindingOf(std::type_index type) const {
  auto it = impl_->model.bindings.find(type);
  if (it == impl_->model.bindings.end())
    throw ArgumentError("entity", std::string("no binding for ") + type.name());
  impl_->entity(it->second.entityId);
  return it->second.binding.get();
}

const EntitySchema& Store::entitySchema(std::uint32_t entityId) const {
  return *impl_->entity(entityId).schema;
}
bool Store::entityHasToOne(std::uint32_t entityId) const { return impl_->entity(entityId).hasToOne; }
bool Store::entityHasToMany(std::uint32_t entityId) const { return impl_->entity(entityId).hasToMany; }

void* Store::boxSlot(std::type_index type, const std::function<std::shared_ptr<void>()>& make) {
  std::lock_guard lock(impl_->boxesMutex);
  auto& slot = impl_->boxes[type];
  if (!slot) slot = make();
  return slot.get();
}

std::size_t Store::nextTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}

void* Store::cachedBox(std::size_t slot) const {
  return slot < impl_->boxCache.size() ? impl_->boxCache[slot].load(std::memory_order_acquire) : nullptr;
}

void Store::cacheBox(std::size_t slot, void* box) {
  if (slot < impl_->boxCache.size()) impl_->boxCache[slot].store(box, std::memory_order_release);
}
}  // namespace qv::objectstore
