#include <sys/stat.h>

#include <algorithm>
#include <map>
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

}  // namespace

std::shared_ptr<Env> openEnv(const std::filesystem::path& dir, std::uint64_t maxSizeKb, bool syncCommits) {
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
  // MDB_NOTLS: read transactions belong to their transaction object, not to the thread, so a thread
  // may hold several and the worker and callers never share reader slots. Default sync: a commit is
  // on disk when it returns.
  checkDataFile(key);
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
  const StoreSchema& schema = impl->model.schema;
  try {
    impl->env = detail::openEnv(options.directory, options.maxSizeKb, options.syncCommits);
  } catch (const StorageError& e) {
    // Damage is offered to recover only where the file holds a row to bring back: a store cut just
    // after its headers has none.
    if (e.code() != MDB_CORRUPTED) throw;
    std::set<std::uint32_t> marks;
    for (const EntitySchema& entity : schema.entities) marks.insert(entityMark(entity.id.id));
    if (detail::holdsRows(options.directory, [&marks](std::uint32_t mark) { return marks.count(mark) > 0; }))
      throw;
    throw RowsLostError(e.detail() + "; no row is left in it");
  }

  MDB_txn* txn = nullptr;
  int rc = mdb_txn_begin(impl->env->env, nullptr, 0, &txn);
  if (rc != 0) detail::openFail(options.directory, rc);
  try {
    // A file that holds data but no model of ours is another program's: never ours to write into.
    MDB_dbi main = 0;
    MDB_stat mainStat{};
    if ((rc = mdb_dbi_open(txn, nullptr, 0, &main)) != 0 || (rc = mdb_stat(txn, main, &mainStat)) != 0)
      detail::openFail(options.directory, rc);
    const bool holdsData = mainStat.ms_entries > 0;
    auto notOurs = [&] { detail::foreignFileFail(options.directory, "it holds another program's data"); };
    rc = mdb_dbi_open(txn, std::string(detail::stored::kMeta).c_str(), holdsData ? 0 : MDB_CREATE,
                      &impl->meta);
    if (holdsData && (rc == MDB_NOTFOUND || rc == MDB_INCOMPATIBLE)) notOurs();
    if (rc != 0) detail::openFail(options.directory, rc);
    detail::StoredModel stored;
    std::string modelKey(detail::stored::kModel), copyKey(detail::stored::kModelCopy);
    MDB_val k{modelKey.size(), modelKey.data()}, v, ck{copyKey.size(), copyKey.data()}, cv;
    rc = mdb_get(txn, impl->meta, &k, &v);
    if (rc != 0 && rc != MDB_NOTFOUND) detail::openFail(options.directory, rc);
    const int copyRc = mdb_get(txn, impl->meta, &ck, &cv);
    if (copyRc != 0 && copyRc != MDB_NOTFOUND) detail::openFail(options.directory, copyRc);
    if (rc == 0 || copyRc == 0) {
      // Damage that leaves the model readable would make every start fail as a foreign model: a
      // model that fails its check, lost one copy or disagrees with the other is a damaged file.
      auto damagedModel = [&](const std::string& what) {
        detail::openFail(options.directory, MDB_CORRUPTED, "its stored model " + what);
      };
      if (rc != 0) damagedModel("is lost, only its copy is left");
      bool checked = false, copyChecked = false;
      const auto text = detail::checkedModel({static_cast<const char*>(v.mv_data), v.mv_size}, checked);
      if (!text) damagedModel("fails its check");
      if (copyRc == 0) {
        const auto copy =
            detail::checkedModel({static_cast<const char*>(cv.mv_data), cv.mv_size}, copyChecked);
        if (!copy || !copyChecked) damagedModel("copy fails its check");
        if (*copy != *text) damagedModel("and its copy disagree");
      } else if (checked) {
        damagedModel("copy is lost");
      }
      stored = detail::StoredModel::parse(*text);
    } else if (holdsData) {
      notOurs();  // our file holds its model from its first commit on
    }
    stored.merge(schema);

    std::uint32_t maxEntity = 0, maxRelation = 0;
    for (const auto& e : schema.entities) {
      maxEntity = std::max(maxEntity, e.id.id);
      for (const auto& r : e.relations) maxRelation = std::max(maxRelation, r.id.id);
    }
    impl->entities.resize(maxEntity + 1);
    impl->relations.resize(maxRelation + 1);
    std::map<std::string, std::uint32_t> idByName;
    for (const auto& e : schema.entities) idByName[e.name] = e.id.id;

    auto openDb = [&](const std::string& name, unsigned flags) {
      MDB_dbi dbi;
      int r = mdb_dbi_open(txn, name.c_str(), flags | MDB_CREATE, &dbi);
      if (r != 0) detail::openFail(options.directory, r, name);
      return dbi;
    };
    for (const auto& e : schema.entities) {
      detail::EntityInfo& info = impl->entities[e.id.id];
      info.present = true;
      info.schema = &e;
      info.dbi = openDb(detail::stored::name(detail::stored::kRows, e.id.id), detail::stored::kRowsFlags);
      info.seqKey = detail::stored::name(detail::stored::kSequence, e.id.id);
      for (const auto& p : e.properties) {
        if (p.type != PropertyType::relation) continue;
        info.relProps.push_back(
            {p.id.id, static_cast<int>(p.id.id) - 1,
             openDb(detail::stored::linkListName(e.id.id, p.id.id), detail::stored::kIdListFlags)});
      }
      info.hasToOne = !info.relProps.empty();
      info.hasToMany = !e.relations.empty() || !e.backlinks.empty();
      for (const auto& r : e.relations) {
        detail::RelationStore& rs = impl->relations[r.id.id];
        rs.present = true;
        rs.source = e.id.id;
        rs.target = r.targetId.id;
        rs.forward =
            openDb(detail::stored::name(detail::stored::kForward, r.id.id), detail::stored::kIdListFlags);
        rs.backward =
            openDb(detail::stored::name(detail::stored::kBackward, r.id.id), detail::stored::kIdListFlags);
        info.ownedRelations.push_back(r.id.id);
      }
    }
    for (std::uint32_t r = 0; r < impl->relations.size(); ++r) {
      if (impl->relations[r].present) impl->entities[impl->relations[r].target].targetRelations.push_back(r);
    }

    openIndexes(txn, impl->model.indexes, impl->entities, options.directory);

    std::string text = withCheck(stored.serialize());
    MDB_val data{text.size(), text.data()};
    if ((rc = mdb_put(txn, impl->meta, &k, &data, 0)) != 0) detail::openFail(options.directory, rc);
    data = {text.size(), text.data()};
    if ((rc = mdb_put(txn, impl->meta, &ck, &data, 0)) != 0) detail::openFail(options.directory, rc);
    detail::putIdentity(txn, impl->meta, *impl->env, options.directory);
    rc = commitRecordingCounts(*impl->env, std::exchange(txn, nullptr), impl->entities);
    if (rc != 0) detail::openFail(options.directory, rc);
  } catch (...) {
    if (txn) mdb_txn_abort(txn);
    throw;
  }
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
