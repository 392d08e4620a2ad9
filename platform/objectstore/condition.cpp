/*
 * Merges condition nodes into groups without modifying either input.
 */
#include "platform/objectstore/condition.h"

namespace qv::objectstore::detail {

ConditionPtr joinConditions(ConditionNode::Kind kind, const ConditionPtr& left, const ConditionPtr& right) {
  if (!left) return right;
  if (!right) return left;
  auto group = std::make_shared<ConditionNode>();
  group->kind = kind;
  if (left->kind == kind) {
    // Copied because left may be shared: (a & b) & c yields a new group of three children.
    group->children = left->children;
  } else {
    group->children.push_back(left);
  }
  group->children.push_back(right);
  return group;
}

}  // namespace qv::objectstore::detail
