#pragma once

#include <algorithm>
#include <cstdint>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/objectstore/store.h"

namespace qv {

// Ids of rows to remove, gathered per entity class and removed with one remove-many per class, in
// the order the classes were first met. Used inside one write transaction; ids naming no row are
// skipped by the store.
class EntityIdLists {
 public:
  template <class T>
  void add(std::int64_t id) {
    if (id != 0) listOf<T>().push_back(id);
  }

  void removeAll(objectstore::Store& store) const {
    for (const auto& list : lists_) list.remove(store, list.ids);
  }

  // Removes the gathered ids that `kept` does not hold.
  void removeAllExcept(objectstore::Store& store, const EntityIdLists& kept) const {
    for (const auto& list : lists_) {
      const List* keep = kept.find(list.type);
      if (keep == nullptr) {
        list.remove(store, list.ids);
        continue;
      }
      std::vector<std::int64_t> keepIds = keep->ids;
      std::sort(keepIds.begin(), keepIds.end());
      std::vector<std::int64_t> gone;
      for (std::int64_t id : list.ids) {
        if (!std::binary_search(keepIds.begin(), keepIds.end(), id)) gone.push_back(id);
      }
      list.remove(store, gone);
    }
  }

  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& list : lists_) n += list.ids.size();
    return n;
  }

 private:
  struct List {
    std::type_index type;
    void (*remove)(objectstore::Store&, const std::vector<std::int64_t>&);
    std::vector<std::int64_t> ids;
  };

  const List* find(std::type_index type) const {
    for (const auto& list : lists_) {
      if (list.type == type) return &list;
    }
    return nullptr;
  }

  template <class T>
  std::vector<std::int64_t>& listOf() {
    const std::type_index type(typeid(T));
    for (auto& list : lists_) {
      if (list.type == type) return list.ids;
    }
    lists_.push_back(
        {type,
         [](objectstore::Store& s, const std::vector<std::int64_t>& ids) { s.box<T>().removeMany(ids); },
         {}});
    return lists_.back().ids;
  }

  std::vector<List> lists_;
};

}  // namespace qv
