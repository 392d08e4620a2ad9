#pragma once

#include <cstdint>
#include <cstring>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/objectstore/entity_binding.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/table_reader.h"

namespace qv::objectstore {

template <class T>
class QueryBuilder;
template <class T>
class Condition;

// The objects of one entity class T in a store. Made by Store::box and kept for the store's lifetime;
// thread-safe (each call runs in the calling thread's transaction, or in one of its own).
// put: 1) an entity with to-one links and id 0 gets a reserved id first; 2) link targets held but not
// stored are put first, in the same transaction; 3) the table is written, under a new id when the
// writer gave 0 (that id is written into the stored table as well); 4) the id is set on the object;
// 5) pending changes of the to-many members are applied. Putting an entity that has relations needs a
// write transaction (StateError otherwise); any failure fails the put and rolls the transaction back.
// An object put with a non-zero id that names no object is inserted under that id.
template <class T>
class Box {
 public:
  Box(Store& store, const EntityBinding<T>& binding)
      : store_(store),
        binding_(binding),
        entityId_(binding.model.id.id),
        hasToOne_(store.entityHasToOne(entityId_)),
        hasToMany_(store.entityHasToMany(entityId_)) {}

  Store& store() const { return store_; }
  const EntityBinding<T>& binding() const { return binding_; }
  std::uint32_t entityId() const { return entityId_; }

  std::optional<T> get(std::int64_t id) {
    return store_.runInTransaction(TxMode::read, [&]() -> std::optional<T> { return readInTransaction(id); });
  }

  // One entry per id, std::nullopt where no object has it.
  std::vector<std::optional<T>> getMany(std::span<const std::int64_t> ids) {
    return store_.runInTransaction(TxMode::read, [&] {
      std::vector<std::optional<T>> out;
      out.reserve(ids.size());
      for (std::int64_t id : ids) out.push_back(readInTransaction(id));
      return out;
    });
  }

  std::vector<T> getAll() {
    return store_.runInTransaction(TxMode::read, [&] {
      std::vector<T> out;
      out.reserve(store_.countRaw(entityId_));
      store_.visitAllRaw(entityId_, [&](std::int64_t, std::span<const std::uint8_t> bytes) {
        out.push_back(binding_.readObject(store_, bytes));
        return true;
      });
      return out;
    });
  }

  std::int64_t put(T& object, PutMode mode = PutMode::put) {
    if ((hasToOne_ || hasToMany_) && !store_.inWriteTransaction()) {
      throw StateError("Putting a " + binding_.model.name +
                       " (an entity with relations) needs a write transaction");
    }
    return store_.runInTransaction(TxMode::write, [&] { return putInTransaction(object, mode); });
  }

  // Ids in list order, all in one write transaction (joined with the caller's).
  std::vector<std::int64_t> putMany(std::span<T> objects, PutMode mode = PutMode::put) {
    if (objects.empty()) return {};
    return store_.runInTransaction(TxMode::write, [&] {
      std::vector<std::int64_t> ids;
      ids.reserve(objects.size());
      for (T& object : objects) ids.push_back(putInTransaction(object, mode));
      return ids;
    });
  }

  bool remove(std::int64_t id) {
    return store_.runInTransaction(TxMode::write,
                                   [&] { return guarded([&] { return store_.removeRaw(entityId_, id); }); });
  }

  // Ids that name no object are skipped. Returns the number removed.
  std::size_t removeMany(std::span<const std::int64_t> ids) {
    if (ids.empty()) return 0;
    return store_.runInTransaction(TxMode::write, [&] {
      return guarded([&] {
        std::size_t removed = 0;
        for (std::int64_t id : ids) removed += store_.removeRaw(entityId_, id) ? 1 : 0;
        return removed;
      });
    });
  }

  std::size_t removeAll() {
    return store_.runInTransaction(TxMode::write,
                                   [&] { return guarded([&] { return store_.removeAllRaw(entityId_); }); });
  }

  // removeAll on the store's worker.
  std::future<std::size_t> removeAllAsync() {
    return store_.runInWorkerTransaction(TxMode::write, [](Store& s) { return s.box<T>().removeAll(); });
  }

  std::size_t count() {
    return store_.runInTransaction(TxMode::read, [&] { return store_.countRaw(entityId_); });
  }

  bool contains(std::int64_t id) {
    return store_.runInTransaction(TxMode::read, [&] { return store_.getRaw(entityId_, id).has_value(); });
  }

  QueryBuilder<T> query(Condition<T> condition = {});

  // The put steps, for a caller that already runs a write transaction.
  std::int64_t putInTransaction(T& object, PutMode mode) {
    return guarded([&] { return putSteps(object, mode); });
  }

  // Reads one object in the current transaction.
  std::optional<T> readInTransaction(std::int64_t id) {
    auto bytes = store_.getRaw(entityId_, id);
    if (!bytes) return std::nullopt;
    return binding_.readObject(store_, *bytes);
  }

 private:
  template <class F>
  auto guarded(F&& fn) -> decltype(fn()) {
    try {
      return fn();
    } catch (...) {
      store_.failCurrentTransaction(std::current_exception());
      throw;
    }
  }

  std::int64_t putSteps(T& object, PutMode mode) {
    std::int64_t id = binding_.getId(object);
    if (id < 0) throw ArgumentError("id", binding_.model.name + ": negative id " + std::to_string(id));
    bool fresh = false;
    if (hasToOne_) {
      if (id == 0) {
        if (mode == PutMode::update)
          throw StorageError("object put failed", 0,
                             binding_.model.name + ": update of an object without id");
        id = store_.reserveId(entityId_);
        binding_.setId(object, id);
        fresh = true;
      }
      if (binding_.toOneLinks) {
        for (ToOneLinkBase* link : binding_.toOneLinks(object)) {
          if (link->hasUnstoredTarget()) link->putTarget(store_);
        }
      }
    }
    FlatBufferBuilder& fbb = store_.builder();
    fbb.clear();
    const std::int64_t written = binding_.writeObject(object, fbb);
    if (written == 0) {
      if (mode == PutMode::update)
        throw StorageError("object put failed", 0, binding_.model.name + ": update of an object without id");
      id = store_.reserveId(entityId_);
      writeIdSlot(fbb.mutableBytes(), id);
      store_.putRaw(entityId_, id, fbb.bytes(), PutMode::insert, true);
      binding_.setId(object, id);
    } else {
      id = written;
      store_.putRaw(entityId_, id, fbb.bytes(), mode, fresh);
    }
    if (hasToMany_ && binding_.toManyLinks) {
      for (auto& [info, link] : binding_.toManyLinks(object)) {
        link->attach(info, store_);
        link->applyPendingChanges(store_);
      }
    }
    return id;
  }

  // A new object's table was written with id 0; the stored table must hold its real id.
  void writeIdSlot(std::span<std::uint8_t> bytes, std::int64_t id) {
    const std::size_t pos = TableReader(bytes).fieldPosition(0);
    if (pos == 0 || pos + sizeof(id) > bytes.size()) {
      throw StorageError("object put failed", 0, binding_.model.name + ": the written table has no id field");
    }
    std::memcpy(bytes.data() + pos, &id, sizeof(id));
  }

  Store& store_;
  const EntityBinding<T>& binding_;
  std::uint32_t entityId_;
  bool hasToOne_;
  bool hasToMany_;
};

template <class T>
Box<T>& Store::box() {
  static const std::size_t typeSlot = nextTypeSlot();
  if (void* cached = cachedBox(typeSlot)) return *static_cast<Box<T>*>(cached);
  void* slot = boxSlot(std::type_index(typeid(T)), [this]() -> std::shared_ptr<void> {
    const auto* binding = static_cast<const EntityBinding<T>*>(bindingOf(std::type_index(typeid(T))));
    return std::make_shared<Box<T>>(*this, *binding);
  });
  cacheBox(typeSlot, slot);
  return *static_cast<Box<T>*>(slot);
}

}  // namespace qv::objectstore

#include "platform/objectstore/query.h"

namespace qv::objectstore {

template <class T>
QueryBuilder<T> Box<T>::query(Condition<T> condition) {
  return QueryBuilder<T>(*this, std::move(condition));
}

}  // namespace qv::objectstore
