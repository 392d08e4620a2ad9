#pragma once

#include <string_view>

#include "platform/objectstore/condition.h"
#include "platform/objectstore/query_property.h"
#include "repositories/frame/grid_filter_condition.h"

namespace qv {

// The store condition that one grid column's filter conditions make on a text property of T, or
// an empty condition when the column has no usable condition. Only the entry whose key equals
// `column` exactly is read. Conditions join strictly left to right by their own operator (the
// first one's operator is unused), so a, or b, and c gives (a or b) and c. Negated kinds are
// skipped. The value is compared as its text; case-insensitive unless the condition says so.
template <class T>
objectstore::Condition<T> columnCondition(const FilterMap& filters, std::string_view column,
                                          const objectstore::StringQueryProperty<T>& property) {
  objectstore::Condition<T> result;
  const auto* conditions = filters.get(std::string(column));
  if (conditions == nullptr) return result;
  for (const GridFilterCondition& c : *conditions) {
    const std::string text = filterValueText(c.value);
    const bool cs = c.caseSensitive;
    objectstore::Condition<T> made;
    switch (c.kind) {
      case FilterKind::equals:
        made = property.equals(text, cs);
        break;
      case FilterKind::notEqual:
        made = property.notEquals(text, cs);
        break;
      case FilterKind::lessThan:
        made = property.lessThan(text, cs);
        break;
      case FilterKind::lessThanOrEqual:
        made = property.lessOrEqual(text, cs);
        break;
      case FilterKind::greaterThan:
        made = property.greaterThan(text, cs);
        break;
      case FilterKind::greaterThanOrEqual:
        made = property.greaterOrEqual(text, cs);
        break;
      case FilterKind::beginsWith:
        made = property.startsWith(text, cs);
        break;
      case FilterKind::endsWith:
        made = property.endsWith(text, cs);
        break;
      case FilterKind::contains:
        made = property.contains(text, cs);
        break;
      case FilterKind::doesNotBeginWith:
      case FilterKind::doesNotEndWith:
      case FilterKind::doesNotContain:
        continue;
    }
    if (result.empty()) {
      result = made;
    } else {
      result = c.op == FilterOperator::and_ ? (result & made) : (result | made);
    }
  }
  return result;
}

}  // namespace qv
