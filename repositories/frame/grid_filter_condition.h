#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "domain/value/ordered_map.h"

namespace qv {

// The kinds of filter condition a data-grid column offers. The negated text kinds have no store
// condition and are skipped when conditions are built.
enum class FilterKind {
  equals,
  notEqual,
  lessThan,
  lessThanOrEqual,
  greaterThan,
  greaterThanOrEqual,
  beginsWith,
  endsWith,
  contains,
  doesNotBeginWith,
  doesNotEndWith,
  doesNotContain,
};

// How a condition joins the ones before it in its column.
enum class FilterOperator { and_, or_ };

// A filter value as the grid hands it over: usually text, sometimes a number or a flag.
using FilterValue = std::variant<std::monostate, std::string, std::int64_t, double, bool>;

// The text a value is compared as: text unchanged, 5 as "5", 2.5 as "2.5", 5.0 as "5.0", flags as
// "true"/"false", no value as "null".
std::string filterValueText(const FilterValue& value);

// One filter condition of a data-grid column. A plain value; any thread.
struct GridFilterCondition {
  FilterKind kind = FilterKind::contains;
  FilterValue value;
  bool caseSensitive = false;
  FilterOperator op = FilterOperator::and_;
};

// Column name -> that column's conditions in the grid's order. An empty map means no filter.
using FilterMap = OrderedMap<std::string, std::vector<GridFilterCondition>>;

}  // namespace qv
