#include "participants/row_drop.h"

#include <gtest/gtest.h>

#include <QVariantList>
#include <optional>
#include <vector>

namespace qv {
namespace {

// Rows 74 apart (a 64 high row and the list's gap of 10), their middles at 32, 106, 180, 254.
TEST(RowDropTest, ARowGoesToTheRowWhoseMiddleIsNearestWhereItIsLetGo) {
  const std::vector<std::optional<double>> middles{32, 106, 180, 254};
  struct Case {
    double at;
    int expected;
  };
  const Case cases[] = {
      {32, 0},  {-500, 0},  // above the list: its first place
      {68, 0},  {70, 1},    // across the gap, past half the way to the next row
      {140, 1}, {216, 2},  {1000, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(dropIndex(middles, c.at, 2), c.expected) << "at " << c.at;
}

TEST(RowDropTest, RowsNotLaidOutAreSkippedAndNoneLeavesTheRowWhereItWas) {
  const std::vector<std::optional<double>> scrolled{std::nullopt, std::nullopt, 180, 254};
  EXPECT_EQ(dropIndex(scrolled, 20, 3), 2);
  EXPECT_EQ(dropIndex(std::vector<std::optional<double>>{}, 20, 1), 1);
  EXPECT_EQ(dropIndex(std::vector<std::optional<double>>{std::nullopt}, 20, 0), 0);
}

// What the screens pass: a JavaScript array, its unset places (a list view's rows out of sight)
// arriving as nothing.
TEST(RowDropTest, TheScreensListTakesNumbersAndSkipsTheRest) {
  const RowDrop drop;
  EXPECT_EQ(drop.dropIndex(QVariantList{QVariant(), QVariant(106.0), QVariant(180)}, 0, 2), 1);
  EXPECT_EQ(drop.dropIndex(QVariantList{QVariant(32.0), QVariant("row"), QVariant(180.0)}, 100, 0), 0);
  EXPECT_EQ(drop.dropIndex(QVariantList{}, 100, 4), 4);
}

}  // namespace
}  // namespace qv
