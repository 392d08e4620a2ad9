#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/objectstore/condition.h"
#include "platform/objectstore/store_schema.h"
#include "platform/objectstore/text_fold.h"

namespace qv::objectstore {

// Query properties: typed handles on one stored property of entity T, made once from the schema
// record (entity, property) and kept; immutable, so any thread may use them. Conditions and orderings
// made through a handle reach the store with the property's id.

// Common part of every property handle; also what QueryBuilder::order takes.
template <class T>
class QueryProperty {
 public:
  QueryProperty(const EntitySchema& entity, const PropertySchema& property)
      : entityId_(entity.id.id), property_(property) {}
  std::uint32_t entityId() const { return entityId_; }
  const PropertySchema& property() const { return property_; }
  int slot() const { return static_cast<int>(property_.id.id) - 1; }

 private:
  std::uint32_t entityId_;
  PropertySchema property_;
};

// A text property. Every condition compares ignoring case (ICU case folding) unless caseSensitive.
template <class T>
class StringQueryProperty : public QueryProperty<T> {
 public:
  using QueryProperty<T>::QueryProperty;

  Condition<T> equals(const std::string& v, bool caseSensitive = false) const {
    return make(detail::StringOp::equal, v, caseSensitive);
  }
  Condition<T> notEquals(const std::string& v, bool caseSensitive = false) const {
    return make(detail::StringOp::notEqual, v, caseSensitive);
  }
  Condition<T> greaterThan(const std::string& v, bool caseSensitive = false) const {
    return make(detail::StringOp::greater, v, caseSensitive);
  }
  Condition<T> greaterOrEqual(const std::string& v, bool caseSensitive = false) const {
    return make(detail::StringOp::greaterOrEqual, v, caseSensitive);
  }
  Condition<T> lessThan(const std::string& v, bool caseSensitive = false) const {
    return make(detail::StringOp::less, v, caseSensitive);
  }
  Condition<T> lessOrEqual(const std::string& v, bool caseSensitive = false) const {
    return make(detail::StringOp::lessOrEqual, v, caseSensitive);
  }
  Condition<T> contains(const std::string& v, bool caseSensitive = false) const {
    return make(detail::StringOp::contains, v, caseSensitive);
  }
  Condition<T> startsWith(const std::string& v, bool caseSensitive = false) const {
    return make(detail::StringOp::startsWith, v, caseSensitive);
  }
  Condition<T> endsWith(const std::string& v, bool caseSensitive = false) const {
    return make(detail::StringOp::endsWith, v, caseSensitive);
  }

 private:
  Condition<T> make(detail::StringOp op, const std::string& v, bool caseSensitive) const {
    auto node = std::make_shared<detail::ConditionNode>();
    node->kind = detail::ConditionNode::Kind::string;
    node->slot = this->slot();
    node->op = op;
    node->caseSensitive = caseSensitive;
    node->value = caseSensitive ? v : foldCase(v);
    return Condition<T>(std::move(node));
  }
};

// A 64-bit integer property (the id included): equality and, on any integer, one-of a list.
template <class T>
class IntegerQueryProperty : public QueryProperty<T> {
 public:
  using QueryProperty<T>::QueryProperty;

  Condition<T> equals(std::int64_t v) const {
    auto node = std::make_shared<detail::ConditionNode>();
    node->kind = detail::ConditionNode::Kind::intEqual;
    node->slot = this->slot();
    node->intValue = v;
    return Condition<T>(std::move(node));
  }
  Condition<T> oneOf(std::vector<std::int64_t> values) const {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    auto node = std::make_shared<detail::ConditionNode>();
    node->kind = detail::ConditionNode::Kind::intIn;
    node->slot = this->slot();
    node->intValues = std::move(values);
    return Condition<T>(std::move(node));
  }
};

// A date property (stored milliseconds): for ordering.
template <class T>
class DateQueryProperty : public QueryProperty<T> {
 public:
  using QueryProperty<T>::QueryProperty;
};

// A to-one relation property of T pointing at Target: for QueryBuilder::link and ::backlink.
template <class T, class Target>
class ToOneQueryProperty : public QueryProperty<T> {
 public:
  using QueryProperty<T>::QueryProperty;
};

// A standalone to-many relation of T to Target: for QueryBuilder::link.
template <class T, class Target>
class ToManyQueryProperty {
 public:
  ToManyQueryProperty(const EntitySchema& entity, const RelationSchema& relation)
      : entityId_(entity.id.id), relation_(relation) {}
  std::uint32_t entityId() const { return entityId_; }
  const RelationSchema& relation() const { return relation_; }

 private:
  std::uint32_t entityId_;
  RelationSchema relation_;
};

}  // namespace qv::objectstore
