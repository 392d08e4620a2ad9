/*
 * Checks how the filter conditions of one grid column become a single store condition. The fixture
 * runs the resulting condition against seven fixed notes and compares the ids found. The plain
 * tests cover filters that yield no condition at all, and the text form in which filter values are
 * compared.
 */
#include "repositories/frame/column_condition.h"

#include <gtest/gtest.h>

#include "tests/objectstore/test_entities.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

using Ids = std::vector<std::int64_t>;
using K = FilterKind;
constexpr auto kAnd = FilterOperator::and_;
constexpr auto kOr = FilterOperator::or_;

// op joins a condition to the result of those before it, so on the first usable condition it has
// nothing to join.
GridFilterCondition cond(K kind, FilterValue value, FilterOperator op = kAnd, bool caseSensitive = false) {
  return {kind, std::move(value), caseSensitive, op};
}

FilterMap nameFilter(std::vector<GridFilterCondition> conditions) {
  return FilterMap{{"name", std::move(conditions)}};
}

class ColumnConditionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<Note> notes;
    // The expected ids follow this order, from Anna as 1 to Bobby as 7; the title "5" has id 6.
    // Inserting or moving a title shifts them.
    for (const char* title : {"Anna", "anne", "Bob", "xan", "ANNA x", "5", "Bobby"}) {
      Note n;
      n.title = title;
      notes.push_back(n);
    }
    store->box<Note>().putMany(notes);
  }
  std::unique_ptr<objectstore::Store> store = openTestStore(makeTempDir("column"));
};

TEST_F(ColumnConditionTest, TurnsAColumnsConditionsIntoOneStoreCondition) {
  struct Case {
    const char* name;
    FilterMap filters;
    Ids expected;
  };
  // First case in steps: "an" finds 1, 2, 4 and 5, "or Bob" adds 3, "and x" leaves 4 and 5. If
  // "and" bound tighter than "or", 1 and 2 would stay in the result.
  const std::vector<Case> cases = {
      {"joined strictly left to right: (an or Bob) and x",
       nameFilter({cond(K::contains, "an"), cond(K::equals, "Bob", kOr), cond(K::contains, "x", kAnd)}),
       {4, 5}},
      {"and then or: (an and x) or Bobby",
       nameFilter({cond(K::contains, "an"), cond(K::contains, "x", kAnd), cond(K::equals, "bobby", kOr)}),
       {4, 5, 7}},
      {"contains ignores case unless asked", nameFilter({cond(K::contains, "ann")}), {1, 2, 5}},
      {"contains with case", nameFilter({cond(K::contains, "ann", kAnd, true)}), {2}},
      {"a number is compared as its text", nameFilter({cond(K::equals, std::int64_t{5})}), {6}},
      {"begins with", nameFilter({cond(K::beginsWith, "BOB")}), {3, 7}},
      {"ends with", nameFilter({cond(K::endsWith, "E")}), {2}},
      {"not equal", nameFilter({cond(K::notEqual, "bob"), cond(K::contains, "b", kAnd)}), {7}},
      {"text order",
       nameFilter({cond(K::greaterThan, "b"), cond(K::lessThanOrEqual, "bobby", kAnd)}),
       {3, 7}},
      {"text order, the other bounds",
       nameFilter({cond(K::greaterThanOrEqual, "bob"), cond(K::lessThan, "bobby", kAnd)}),
       {3}},
      {"a skipped kind takes its operator with it",
       nameFilter(
           {cond(K::doesNotContain, "x"), cond(K::beginsWith, "bob", kOr), cond(K::endsWith, "y", kAnd)}),
       {7}},
  };
  for (const auto& c : cases) {
    const auto condition = columnCondition(c.filters, "name", NoteQuery::title());
    ASSERT_FALSE(condition.empty()) << c.name;
    EXPECT_EQ(store->box<Note>().query(condition).build().findIds(), c.expected) << c.name;
  }
}

TEST(ColumnConditionNone, NoUsableConditionGivesNone) {
  struct Case {
    const char* name;
    FilterMap filters;
  };
  // Three reasons for no condition: nothing was given, all kinds are ones that get skipped, or the
  // key is not exactly "name".
  const std::vector<Case> cases = {
      {"empty map", FilterMap{}},
      {"empty list", nameFilter({})},
      {"only negated kinds", nameFilter({cond(K::doesNotContain, "a"), cond(K::doesNotBeginWith, "b"),
                                         cond(K::doesNotEndWith, "c")})},
      {"key differs in case", FilterMap{{"Name", {cond(K::contains, "a")}}}},
      {"another column", FilterMap{{"status", {cond(K::contains, "a")}}}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(columnCondition(c.filters, "name", NoteQuery::title()).empty()) << c.name;
  }
}

TEST(FilterValueText, ValuesCompareAsTheirText) {
  EXPECT_EQ(filterValueText(std::string("fin")), "fin");
  EXPECT_EQ(filterValueText(std::int64_t{-5}), "-5");
  EXPECT_EQ(filterValueText(2.5), "2.5");
  // A whole double keeps its decimal place, so 5.0 would not equal the title "5", whereas the
  // integer 5 does.
  EXPECT_EQ(filterValueText(5.0), "5.0");
  EXPECT_EQ(filterValueText(true), "true");
  EXPECT_EQ(filterValueText(FilterValue{}), "null");
}

}  // namespace
}  // namespace qv::testing
