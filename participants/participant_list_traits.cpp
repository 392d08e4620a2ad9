/*
 * Mirrors, for names held in memory, how the store filters and orders players and teams. Both the
 * filter and the sort key fold case through the same helper, so a paged list can place an entry by
 * the same rules.
 */
#include "participants/participant_list_traits.h"

#include <algorithm>
#include <cctype>

namespace qv {
namespace {

std::string lowered(std::string text) {
  // The unsigned char parameter matters: std::tolower has undefined behaviour for negative values
  // other than EOF, which bytes above 127 can be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

bool holds(const std::string& name, const GridFilterCondition& condition) {
  std::string value = filterValueText(condition.value);
  std::string text = name;
  if (!condition.caseSensitive) {
    value = lowered(value);
    text = lowered(text);
  }
  // An empty value makes all three true. The ordering cases below compare byte by byte as text, so
  // "10" is less than "9".
  const bool begins = text.starts_with(value);
  const bool ends = text.ends_with(value);
  const bool contains = text.find(value) != std::string::npos;
  switch (condition.kind) {
    case FilterKind::equals:
      return text == value;
    case FilterKind::notEqual:
      return text != value;
    case FilterKind::lessThan:
      return text < value;
    case FilterKind::lessThanOrEqual:
      return text <= value;
    case FilterKind::greaterThan:
      return text > value;
    case FilterKind::greaterThanOrEqual:
      return text >= value;
    case FilterKind::beginsWith:
      return begins;
    case FilterKind::endsWith:
      return ends;
    case FilterKind::contains:
      return contains;
    case FilterKind::doesNotBeginWith:
    case FilterKind::doesNotEndWith:
    case FilterKind::doesNotContain:
      return true;  // no store condition is made of these
  }
  return true;
}

}  // namespace

bool nameMatches(const std::string& name, const FilterMap& filters) {
  const auto* conditions = filters.get("name");
  if (!conditions || conditions->empty()) return true;
  bool result = holds(name, conditions->front());
  // Conditions fold from left to right without "and" binding tighter, and the first one's operator
  // is not read. For "Bob", begins with b, or contains x, and ends with z gives (true or false)
  // and false, so the name fails.
  for (std::size_t i = 1; i < conditions->size(); ++i) {
    const GridFilterCondition& c = (*conditions)[i];
    result = c.op == FilterOperator::and_ ? result && holds(name, c) : result || holds(name, c);
  }
  return result;
}

std::pair<std::string, std::int64_t> nameOrderKey(const std::string& name, std::int64_t id) {
  // Pairs compare by name first, so "Ann" with id 7 sorts after "ann" with id 3.
  return {lowered(name), id};
}

}  // namespace qv
