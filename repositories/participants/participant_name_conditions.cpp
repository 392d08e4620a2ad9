#include "repositories/participants/participant_name_conditions.h"

#include "store/schema/query_properties.h"

namespace qv {

namespace detail {

namespace {

bool makesNoCondition(FilterKind kind) {
  return kind == FilterKind::doesNotBeginWith || kind == FilterKind::doesNotEndWith ||
         kind == FilterKind::doesNotContain;
}

bool alwaysHolds(const GridFilterCondition& c) {
  const bool search =
      c.kind == FilterKind::contains || c.kind == FilterKind::beginsWith || c.kind == FilterKind::endsWith;
  return search && filterValueText(c.value).empty();
}

}  // namespace

SearchConditions withoutEmptySearches(const FilterMap& filters, std::string_view column) {
  SearchConditions out;
  const auto* conditions = filters.get(std::string(column));
  if (conditions == nullptr) return out;
  for (const GridFilterCondition& c : *conditions) {
    if (makesNoCondition(c.kind)) continue;
    const bool first = out.conditions.empty() && !out.alwaysTrue;
    if (alwaysHolds(c)) {
      // x and true = x; x or true = true, and so is a group that starts with it.
      if (first || c.op == FilterOperator::or_) {
        out.conditions.clear();
        out.alwaysTrue = true;
      }
      continue;
    }
    if (out.alwaysTrue) {
      // true or x = true; true and x = x, which starts the group afresh.
      if (c.op == FilterOperator::or_) continue;
      out.alwaysTrue = false;
    }
    out.conditions.push_back(c);
  }
  return out;
}

}  // namespace detail

objectstore::Condition<PlayerModel> playerNameCondition(const FilterMap& filters) {
  return detail::searchCondition(filters, "name", PlayerModelQuery::name());
}

objectstore::Condition<TeamModel> teamNameCondition(const FilterMap& filters) {
  return detail::searchCondition(filters, "name", TeamModelQuery::name());
}

}  // namespace qv
