#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace qv::objectstore {

namespace detail {

enum class StringOp {
  equal,
  notEqual,
  greater,
  greaterOrEqual,
  less,
  lessOrEqual,
  contains,
  startsWith,
  endsWith
};

// One node of a condition tree, typeless; Condition<T> ties it to an entity class.
struct ConditionNode {
  enum class Kind { string, intEqual, intIn, all, any };
  Kind kind = Kind::all;
  int slot = 0;
  StringOp op = StringOp::equal;
  bool caseSensitive = false;
  std::string value;  // folded when !caseSensitive
  std::int64_t intValue = 0;
  std::vector<std::int64_t> intValues;  // sorted, unique
  std::vector<std::shared_ptr<const ConditionNode>> children;
};

using ConditionPtr = std::shared_ptr<const ConditionNode>;

// Joins two conditions into an all-of or any-of group; a group of the same kind on the left is extended.
ConditionPtr joinConditions(ConditionNode::Kind kind, const ConditionPtr& left, const ConditionPtr& right);

}  // namespace detail

// A condition on the properties of entity T, made by its query properties and joined with & (all of)
// and | (any of). Joining onto a group of the same kind extends that group, so a & b & c is one group.
// An empty condition matches every object. Immutable value; any thread.
template <class T>
class Condition {
 public:
  Condition() = default;
  explicit Condition(detail::ConditionPtr node) : node_(std::move(node)) {}

  bool empty() const { return node_ == nullptr; }
  const detail::ConditionPtr& node() const { return node_; }

  friend Condition operator&(const Condition& a, const Condition& b) {
    return Condition(detail::joinConditions(detail::ConditionNode::Kind::all, a.node_, b.node_));
  }
  friend Condition operator|(const Condition& a, const Condition& b) {
    return Condition(detail::joinConditions(detail::ConditionNode::Kind::any, a.node_, b.node_));
  }

  static Condition allOf(std::initializer_list<Condition> parts) {
    Condition result;
    for (const auto& p : parts) result = result & p;
    return result;
  }
  static Condition anyOf(std::initializer_list<Condition> parts) {
    Condition result;
    for (const auto& p : parts) result = result | p;
    return result;
  }

 private:
  detail::ConditionPtr node_;
};

}  // namespace qv::objectstore
