#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/objectstore/entity_binding.h"
#include "platform/objectstore/store_schema.h"

namespace qv::objectstore {

// An index the store keeps beside the schema's own: the ids of `entity`'s objects ordered by the
// values of `properties` (integer, date, relation or text; texts compared folded), then by id. It
// names no schema id or uid; a store opened without it is built on open, in the open's write.
struct IndexDefinition {
  std::string entity;
  std::vector<std::string> properties;
};

// What a store is opened with: the stored schema, the store's own indexes and one EntityBinding per
// entity class, keyed by the class. Built once before the store opens and owned by the store afterwards;
// immutable from then on.
struct StoreModel {
  struct AnyBinding {
    std::uint32_t entityId = 0;
    std::shared_ptr<const void> binding;  // an EntityBinding<T> of the keyed class
  };

  StoreSchema schema;
  std::vector<IndexDefinition> indexes;
  std::unordered_map<std::type_index, AnyBinding> bindings;

  template <class T>
  void addBinding(EntityBinding<T> binding) {
    const std::uint32_t entityId = binding.model.id.id;
    bindings[std::type_index(typeid(T))] = {entityId,
                                            std::make_shared<const EntityBinding<T>>(std::move(binding))};
  }

  template <class T>
  const EntityBinding<T>* binding() const {
    auto it = bindings.find(std::type_index(typeid(T)));
    return it == bindings.end() ? nullptr : static_cast<const EntityBinding<T>*>(it->second.binding.get());
  }
};

}  // namespace qv::objectstore
