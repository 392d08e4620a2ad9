#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/objectstore/errors.h"
#include "platform/objectstore/query_plan.h"
#include "platform/objectstore/store_model.h"

namespace qv::objectstore {

template <class T>
class Box;

enum class TxMode { read, write };

// put: insert when the id is 0 or names no object, else overwrite; insert: fail when an object with
// the id exists; update: fail when none exists.
enum class PutMode { put, insert, update };

struct StoreOptions {
  std::filesystem::path directory;  // created (owner-only) when missing
  std::uint64_t maxSizeKb = 4194304;
  // False: commits are not flushed to disk, so a crash of the machine may lose or damage what they
  // wrote (for benchmarks that measure the work, not the disk). Stores opened on the same directory
  // share the choice of the first one.
  bool syncCommits = true;
};

// The outcome of a worker transaction handed to a completion callback: the value, or the exception
// exactly as thrown.
template <class R>
struct WorkerOutcome {
  std::optional<R> value;
  std::exception_ptr error;
};
template <>
struct WorkerOutcome<void> {
  std::exception_ptr error;
};

// The object store: an LMDB environment holding one FlatBuffers table per object, opened with a
// StoreModel. Thread-safe: any number of threads may read and run transactions at once; writes are
// serialised (one writer at a time) and never block readers. One LMDB environment is shared by all
// stores opened on the same directory in the process.
// Transactions are synchronous on the calling thread; one started while the thread already runs one
// on this store joins it (a write inside a read raises StateError). A write transaction commits when
// its function returns and rolls back when it throws; after a failed put or remove inside it, it
// rolls back even if the failure was caught, and its commit rethrows that failure.
// The worker runs one transaction at a time, in submission order, on its own thread, and hands the
// result or the exception (same type) back through a future or a completion callback. Never wait on a
// worker future from inside a worker transaction.
// Failures: ModelError when opening, StorageError from LMDB, StateError for misuse.
class Store {
 public:
  static std::unique_ptr<Store> open(StoreModel model, const StoreOptions& options);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // One box per entity class, made on first request and kept. ArgumentError for an unbound class.
  template <class T>
  Box<T>& box();

  const StoreSchema& schema() const;
  const std::filesystem::path& directory() const;

  template <class F>
  auto runInTransaction(TxMode mode, F&& fn) -> std::invoke_result_t<F&>;

  // fn(Store&) -> R, run in one transaction of the given mode on the worker.
  template <class F>
  auto runInWorkerTransaction(TxMode mode, F fn) -> std::future<std::invoke_result_t<F&, Store&>>;
  // fn(Store&, const Args&) -> R with an argument record copied to the worker.
  template <class F, class Args>
  auto runInWorkerTransaction(TxMode mode, F fn, Args args)
      -> std::future<std::invoke_result_t<F&, Store&, const Args&>>;
  // Same as the first form, reporting through done(WorkerOutcome<R>), called on the worker thread.
  template <class F, class Done>
  void submitWorkerTransaction(TxMode mode, F fn, Done done);

  bool inTransaction() const;
  bool inWriteTransaction() const;
  // Starts the calling thread's read transaction afresh on the newest snapshot, so that reading can
  // go on after a failure that ended it (LMDB fails every later read of a transaction that met a
  // damaged page). StateError outside a read transaction.
  void renewReadTransaction();

  // Joins the calling thread's transaction on this store or begins one; ends it on destruction
  // (rollback unless committed). Used by runInTransaction and the typed templates.
  class TxScope {
   public:
    TxScope(Store& store, TxMode mode);
    ~TxScope();
    TxScope(const TxScope&) = delete;
    TxScope& operator=(const TxScope&) = delete;
    void commit();

   private:
    Store& store_;
    TxMode mode_;
    void* txn_ = nullptr;
    bool owner_ = false;
    bool done_ = false;
    int uncaught_ = 0;
  };

  // --- Low-level operations for the typed templates (Box, links, queries). Each needs a current
  // transaction on the calling thread (a write one for changes) and raises StateError otherwise.
  std::uint32_t entityIdOf(std::type_index type) const;
  const void* bindingOf(std::type_index type) const;
  const EntitySchema& entitySchema(std::uint32_t entityId) const;
  bool entityHasToOne(std::uint32_t entityId) const;
  bool entityHasToMany(std::uint32_t entityId) const;

  std::optional<std::span<const std::uint8_t>> getRaw(std::uint32_t entityId, std::int64_t id);
  std::int64_t reserveId(std::uint32_t entityId);
  void putRaw(std::uint32_t entityId, std::int64_t id, std::span<const std::uint8_t> bytes, PutMode mode,
              bool fresh);
  // A row that fails its check is removed too; its index entries are found by walking the indexes.
  bool removeRaw(std::uint32_t entityId, std::int64_t id);
  std::size_t removeAllRaw(std::uint32_t entityId);
  std::size_t countRaw(std::uint32_t entityId);
  // The ids of every stored row of the entity, ascending, from the table's keys alone: a row that
  // fails its check is among them. FormatError for a damaged key.
  std::vector<std::int64_t> idsRaw(std::uint32_t entityId);
  void visitAllRaw(std::uint32_t entityId,
                   const std::function<bool(std::int64_t, std::span<const std::uint8_t>)>& fn);
  std::optional<std::int64_t> storedInt64(std::uint32_t entityId, std::int64_t id, int slot);

  std::vector<std::int64_t> backlinkIds(std::uint32_t sourceEntityId, std::uint32_t propertyId,
                                        std::int64_t targetId);
  // Distinct non-zero targets held by a to-one property over all objects of the source entity.
  std::vector<std::int64_t> backlinkTargets(std::uint32_t sourceEntityId, std::uint32_t propertyId);
  // The number of source objects whose to-one property points at the target, read from its index.
  std::size_t backlinkCount(std::uint32_t sourceEntityId, std::uint32_t propertyId, std::int64_t targetId);
  std::vector<std::int64_t> relationTargets(std::uint32_t relationId, std::int64_t sourceId);
  std::vector<std::int64_t> relationSources(std::uint32_t relationId, std::int64_t targetId);
  void addRelation(std::uint32_t relationId, std::int64_t sourceId, std::int64_t targetId);
  void removeRelation(std::uint32_t relationId, std::int64_t sourceId, std::int64_t targetId);

  // Matching ids in the query's order with offset and limit applied (ascending id without an order).
  std::vector<std::int64_t> queryIds(const detail::QueryPlan& plan, bool ordered);
  std::size_t queryCount(const detail::QueryPlan& plan);
  // Matching objects in ascending id until fn returns false (orders, offset and limit not applied).
  void queryVisit(const detail::QueryPlan& plan,
                  const std::function<bool(std::int64_t, std::span<const std::uint8_t>)>& fn);

  // From the entity's own index whose leading properties the equalities cover best: the ids of the
  // objects they may select, ascending (a cut text can let in more; callers check the rows).
  // std::nullopt when no index leads with any of them.
  std::optional<std::vector<std::int64_t>> indexedIds(std::uint32_t entityId,
                                                      const std::vector<detail::IndexEquality>& equal);
  // The ids of the objects whose leading index values equal the integer equalities exactly, in the
  // order of the integer property at orderSlot (descending when asked; equal values by ascending
  // id), offset and limit (0: none) applied, read from an index of exactly those properties then
  // orderSlot. std::nullopt when the entity has no such index.
  std::optional<std::vector<std::int64_t>> indexOrderedIds(std::uint32_t entityId,
                                                           const std::vector<detail::IndexEquality>& equal,
                                                           int orderSlot, bool descending,
                                                           std::uint64_t offset, std::uint64_t limit);
  // Walks every index (the schema's relation indexes and the store's own) against the rows: one
  // text per entry that is missing or should not be there (at most 50). Empty when they agree.
  std::vector<std::string> indexDisagreements();

  FlatBufferBuilder& builder();
  // Marks the current write transaction failed: it will roll back, and its commit rethrows `error`.
  void failCurrentTransaction(std::exception_ptr error);

 private:
  struct Impl;
  explicit Store(std::unique_ptr<Impl> impl);
  void post(std::function<void()> task);
  void* boxSlot(std::type_index type, const std::function<std::shared_ptr<void>()>& make);
  // A lock-free cache of boxes by a process-wide slot per entity class (box() is on every list load).
  static std::size_t nextTypeSlot();
  void* cachedBox(std::size_t slot) const;
  void cacheBox(std::size_t slot, void* box);

  std::unique_ptr<Impl> impl_;
};

template <class F>
auto Store::runInTransaction(TxMode mode, F&& fn) -> std::invoke_result_t<F&> {
  TxScope scope(*this, mode);
  if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
    fn();
    scope.commit();
  } else {
    auto result = fn();
    scope.commit();
    return result;
  }
}

template <class F, class Done>
void Store::submitWorkerTransaction(TxMode mode, F fn, Done done) {
  using R = std::invoke_result_t<F&, Store&>;
  post([this, mode, fn = std::move(fn), done = std::move(done)]() mutable {
    WorkerOutcome<R> outcome;
    try {
      if constexpr (std::is_void_v<R>) {
        runInTransaction(mode, [&] { fn(*this); });
      } else {
        outcome.value.emplace(runInTransaction(mode, [&] { return fn(*this); }));
      }
    } catch (...) {
      outcome.error = std::current_exception();
    }
    done(std::move(outcome));
  });
}

template <class F>
auto Store::runInWorkerTransaction(TxMode mode, F fn) -> std::future<std::invoke_result_t<F&, Store&>> {
  using R = std::invoke_result_t<F&, Store&>;
  auto promise = std::make_shared<std::promise<R>>();
  auto future = promise->get_future();
  submitWorkerTransaction(mode, std::move(fn), [promise](WorkerOutcome<R> outcome) {
    if (outcome.error) {
      promise->set_exception(outcome.error);
    } else if constexpr (std::is_void_v<R>) {
      promise->set_value();
    } else {
      promise->set_value(std::move(*outcome.value));
    }
  });
  return future;
}

template <class F, class Args>
auto Store::runInWorkerTransaction(TxMode mode, F fn, Args args)
    -> std::future<std::invoke_result_t<F&, Store&, const Args&>> {
  return runInWorkerTransaction(mode, [fn = std::move(fn), args = std::move(args)](Store& store) mutable {
    return fn(store, std::as_const(args));
  });
}

}  // namespace qv::objectstore

#include "platform/objectstore/box.h"
