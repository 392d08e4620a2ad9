/*
 * Checks the rounding of figures and their display text: whole numbers show no decimals, others
 * show two, and a missing value reads 0.
 */
#include "statistics/stat_number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TEST(StatNumberFormat, RoundsHalvesAwayFromZero) {
  struct Case {
    int decimals;
    double value;
    double rounded;
  };
  const std::vector<Case> cases = {
      {1, 45.25, 45.3},   {1, -45.25, -45.3}, {0, 2.5, 3.0},      {0, -2.5, -3.0}, {2, 33.3333, 33.33},
      {1, 105.25, 105.3}, {1, 1.35, 1.4},     {3, 0.0005, 0.001}, {1, 0.0, 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(roundToDecimals(c.decimals, c.value), c.rounded) << c.value;
  // NaN equals nothing, itself included, so it needs its own check outside the table.
  EXPECT_TRUE(std::isnan(roundToDecimals(1, std::nan(""))));
}

TEST(StatNumberFormat, FormatsFigures) {
  const std::vector<std::pair<std::optional<double>, std::string>> cases = {
      {60.0, "60"},        {45.666, "45.67"}, {45.5, "45.50"}, {33.333, "33.33"},
      {std::nullopt, "0"}, {0.0, "0"},        {-12.0, "-12"},  {1000000.0, "1000000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(formatStatValue(value), text) << text;
  // The rate is rounded to one decimal before it is formatted with two: 1 of 3 is 33.333, then
  // 33.3, then "33.30 %".
  EXPECT_EQ(formatPercentValue(hitRatePercent(1, 3)), "33.30 %");
  EXPECT_EQ(formatPercentValue(hitRatePercent(0, 0)), "0 %");
  EXPECT_DOUBLE_EQ(hitRatePercent(1, 3), 33.3);
  EXPECT_DOUBLE_EQ(hitRatePercent(2, 8), 25.0);
}

}  // namespace
}  // namespace qv
