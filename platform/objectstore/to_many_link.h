#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objectstore/errors.h"
#include "platform/objectstore/link_base.h"
#include "platform/objectstore/store.h"

namespace qv::objectstore {

// A to-many member of an entity holding objects of U: a standalone relation or a backlink (see
// RelationInfo). A list read from the store loads on first access (in ascending id) and keeps the
// objects it loaded. add/remove/clear record pending changes, written when the owner is put (or by
// applyToDb): for a backlink of a to-one, an added object gets its to-one set to the owner and is put
// (unless it is already stored pointing there), a removed one that still exists gets it cleared and is
// put; for a standalone relation (either side) an added object without id is put first and then
// linked, a removed one is unlinked. A list of a new object (never attached) simply holds what was
// added. Used by one thread at a time; copies share the held objects.
template <class U>
class ToManyLink : public ToManyLinkBase {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = U;
    using difference_type = std::ptrdiff_t;
    using pointer = U*;
    using reference = U&;
    iterator() = default;
    explicit iterator(typename std::vector<std::shared_ptr<U>>::iterator it) : it_(it) {}
    U& operator*() const { return **it_; }
    U* operator->() const { return it_->get(); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    iterator operator++(int) { return iterator(it_++); }
    iterator& operator--() {
      --it_;
      return *this;
    }
    iterator& operator+=(difference_type n) {
      it_ += n;
      return *this;
    }
    iterator operator+(difference_type n) const { return iterator(it_ + n); }
    difference_type operator-(const iterator& o) const { return it_ - o.it_; }
    U& operator[](difference_type n) const { return *it_[n]; }
    friend bool operator==(const iterator& a, const iterator& b) { return a.it_ == b.it_; }
    friend auto operator<=>(const iterator& a, const iterator& b) { return a.it_ <=> b.it_; }

   private:
    typename std::vector<std::shared_ptr<U>>::iterator it_;
  };

  ToManyLink() = default;

  std::size_t size() { return items().size(); }
  bool empty() { return items().empty(); }
  U& operator[](std::size_t i) { return *items()[i]; }
  U& at(std::size_t i) { return *items().at(i); }
  iterator begin() { return iterator(items().begin()); }
  iterator end() { return iterator(items().end()); }
  // The held objects themselves (shared with whoever else holds them).
  const std::vector<std::shared_ptr<U>>& objects() { return items(); }

  void add(U object) { add(std::make_shared<U>(std::move(object))); }
  void add(std::shared_ptr<U> object) {
    items().push_back(object);
    added_.push_back(std::move(object));
  }
  void addAll(std::vector<U> objects) {
    for (auto& o : objects) add(std::move(o));
  }

  void removeAt(std::size_t i) {
    auto& list = items();
    auto object = list.at(i);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    forget(object);
  }
  template <class Pred>
  std::size_t removeWhere(Pred pred) {
    auto& list = items();
    std::size_t removed = 0;
    for (std::size_t i = 0; i < list.size();) {
      if (pred(*list[i])) {
        auto object = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        forget(object);
        ++removed;
      } else {
        ++i;
      }
    }
    return removed;
  }
  void clear() {
    auto& list = items();
    for (auto& object : list) forget(object);
    list.clear();
  }

  bool hasPendingChanges() const override { return !added_.empty() || !removed_.empty(); }

  // Writes the pending changes now, without putting the owner (which must be stored and attached).
  void applyToDb() {
    if (store_ == nullptr || !info_ || info_->ownerId == 0) {
      throw StateError("ToMany relation is not attached to a stored owner");
    }
    Store& store = *store_;
    store.runInTransaction(TxMode::write, [&] { applyPendingChanges(store); });
  }

  void attach(const RelationInfo& info, Store& store) override {
    checkStore(store);
    store_ = &store;
    info_ = info;
  }

  void applyPendingChanges(Store& store) override {
    checkStore(store);
    if (!info_) throw StateError("ToMany relation applied before it was attached");
    const std::int64_t owner = info_->ownerId;
    if (owner == 0) throw StateError("ToMany relation applied for an owner without id");
    auto& box = store.box<U>();
    switch (info_->kind) {
      case RelationKind::toOneBacklink: {
        const int slot = static_cast<int>(info_->propertyOrRelationId) - 1;
        for (auto& object : removed_) {
          const std::int64_t id = static_cast<std::int64_t>(object->id);
          // A row already removed from the store is not brought back by unlinking it.
          if (id == 0 || store.storedInt64(box.entityId(), id, slot) != owner) continue;
          info_->toOneGetter(object.get()).setTargetId(0);
          box.putInTransaction(*object, PutMode::put);
        }
        for (auto& object : added_) {
          ToOneLinkBase& link = info_->toOneGetter(object.get());
          const std::int64_t id = static_cast<std::int64_t>(object->id);
          const bool alreadyLinked =
              link.targetId() == owner && id != 0 && store.storedInt64(box.entityId(), id, slot) == owner;
          link.setTargetId(owner);
          if (!alreadyLinked) box.putInTransaction(*object, PutMode::put);
        }
        break;
      }
      case RelationKind::toMany:
      case RelationKind::toManyBacklink: {
        const bool ownerIsSource = info_->kind == RelationKind::toMany;
        const auto relation = info_->propertyOrRelationId;
        for (auto& object : removed_) {
          const std::int64_t id = static_cast<std::int64_t>(object->id);
          if (id == 0) continue;
          if (ownerIsSource) {
            store.removeRelation(relation, owner, id);
          } else {
            store.removeRelation(relation, id, owner);
          }
        }
        for (auto& object : added_) {
          if (object->id == 0) box.putInTransaction(*object, PutMode::put);
          const std::int64_t id = static_cast<std::int64_t>(object->id);
          if (ownerIsSource) {
            store.addRelation(relation, owner, id);
          } else {
            store.addRelation(relation, id, owner);
          }
        }
        break;
      }
    }
    added_.clear();
    removed_.clear();
  }

 private:
  std::vector<std::shared_ptr<U>>& items() {
    if (!loaded_) {
      loaded_ = true;
      if (store_ != nullptr && info_ && info_->ownerId != 0) load();
    }
    return items_;
  }

  void load() {
    Store& store = *store_;
    // The key fields only: copying the whole RelationInfo would copy its getter on every list load.
    const RelationKind kind = info_->kind;
    const std::uint32_t relation = info_->propertyOrRelationId;
    const std::int64_t owner = info_->ownerId;
    store.runInTransaction(TxMode::read, [&] {
      auto& box = store.box<U>();
      std::vector<std::int64_t> ids;
      switch (kind) {
        case RelationKind::toOneBacklink:
          ids = store.backlinkIds(box.entityId(), relation, owner);
          break;
        case RelationKind::toMany:
          ids = store.relationTargets(relation, owner);
          break;
        case RelationKind::toManyBacklink:
          ids = store.relationSources(relation, owner);
          break;
      }
      std::vector<std::shared_ptr<U>> loaded;
      loaded.reserve(ids.size() + items_.size());
      for (std::int64_t id : ids) {
        auto object = box.readInTransaction(id);
        // The store drops an object from its indexes and relations when it removes it, so an id
        // listed here without an object is damage: never read as a shorter list.
        if (!object)
          throw FormatError("a stored list names object " + std::to_string(id) + ", which is not stored");
        loaded.push_back(std::make_shared<U>(std::move(*object)));
      }
      // Objects added before the first access stay in the list after the stored ones.
      loaded.insert(loaded.end(), items_.begin(), items_.end());
      items_ = std::move(loaded);
    });
  }

  void forget(const std::shared_ptr<U>& object) {
    auto it = std::find(added_.begin(), added_.end(), object);
    if (it != added_.end()) {
      added_.erase(it);
    } else {
      removed_.push_back(object);
    }
  }

  std::vector<std::shared_ptr<U>> items_;
  std::vector<std::shared_ptr<U>> added_;
  std::vector<std::shared_ptr<U>> removed_;
  std::optional<RelationInfo> info_;
  bool loaded_ = false;
};

}  // namespace qv::objectstore
