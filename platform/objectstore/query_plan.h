#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/objectstore/condition.h"
#include "platform/objectstore/store_schema.h"

namespace qv::objectstore::detail {

struct QueryPlan;

// A link of a query to another entity, with a condition on that entity's objects.
struct QueryLink {
  enum class Kind {
    toOne,     // a to-one property of the queried entity; sub is on the target entity
    backlink,  // a to-one property of sub's entity that points at the queried entity
    toMany,    // a standalone relation of the queried entity; sub is on the target entity
  };
  Kind kind = Kind::toOne;
  std::uint32_t propertyOrRelationId = 0;
  std::shared_ptr<const QueryPlan> sub;
};

struct QueryOrder {
  int slot = 0;
  PropertyType type = PropertyType::int64;
  int flags = 0;
};

// One property held equal to a value, for the store's own indexes: an integer, or a text compared
// folded (`text` set, `folded` its folded value).
struct IndexEquality {
  int slot = 0;
  bool text = false;
  std::int64_t number = 0;
  std::string folded;
};

// A typeless query: what QueryBuilder<T> hands to the store's query engine.
struct QueryPlan {
  std::uint32_t entityId = 0;
  ConditionPtr condition;
  std::vector<QueryLink> links;
  std::vector<QueryOrder> orders;
  std::uint64_t offset = 0;
  std::uint64_t limit = 0;  // 0 = no limit
};

}  // namespace qv::objectstore::detail
