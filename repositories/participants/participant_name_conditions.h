#pragma once

#include <string_view>
#include <vector>

#include "platform/objectstore/condition.h"
#include "platform/objectstore/query_property.h"
#include "repositories/frame/column_condition.h"
#include "repositories/frame/grid_filter_condition.h"
#include "store/schema/entities.h"

namespace qv {

// The "name" column's conditions of a players or teams search on the participant's name, or an
// empty condition (every row of the owner) when the column gives none. A text search with empty
// text holds for every name, so it narrows nothing: it leaves no condition of its own, and a
// group it makes always true leaves no condition at all.
objectstore::Condition<PlayerModel> playerNameCondition(const FilterMap& filters);
objectstore::Condition<TeamModel> teamNameCondition(const FilterMap& filters);

namespace detail {

// The column's conditions with those that always hold folded away (same result, left to right).
// Empty with `alwaysTrue` set when the whole group always holds.
struct SearchConditions {
  std::vector<GridFilterCondition> conditions;
  bool alwaysTrue = false;
};
SearchConditions withoutEmptySearches(const FilterMap& filters, std::string_view column);

template <class T>
objectstore::Condition<T> searchCondition(const FilterMap& filters, std::string_view column,
                                          const objectstore::StringQueryProperty<T>& property) {
  SearchConditions kept = withoutEmptySearches(filters, column);
  if (kept.alwaysTrue || kept.conditions.empty()) return {};
  FilterMap one;
  one.set(std::string(column), std::move(kept.conditions));
  return columnCondition(one, column, property);
}

}  // namespace detail

}  // namespace qv
