#include "statistics/chart_value_axis.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Labels run from 0 by a round step to a share's 100 % or past a tenth over the highest value (at least
// 1); a line chart's axis runs on a twenty-fifth of that past 0, and past a share's 100 %, where a point's
// marker would be cut by the plot's edge; columns stand on 0.
TEST(ChartValueAxis, LabelsStartAtZeroAndTheEndsLeaveRoomForMarkersOnThem) {
  const struct {
    const char* what;
    double highest;
    bool percent;
    bool markers;
    ValueAxisScale scale;
  } cases[] = {
      {"a share of 100 % on a line", 100, true, true, {.min = -4, .max = 104, .step = 20, .top = 100}},
      {"no share on a line", 0, true, true, {.min = -4, .max = 104, .step = 20, .top = 100}},
      {"a share in columns", 100, true, false, {.min = 0, .max = 100, .step = 20, .top = 100}},
      {"50 on a line", 50, false, true, {.min = -2.4, .max = 60, .step = 20, .top = 60}},
      {"180 on a line", 180, false, true, {.min = -8, .max = 200, .step = 50, .top = 200}},
      {"nothing on a line", 0, false, true, {.min = -0.04, .max = 1, .step = 0.2, .top = 1}},
      {"half in columns, at least 1", 0.5, false, false, {.min = 0, .max = 1, .step = 0.2, .top = 1}},
      {"20 in columns", 20, false, false, {.min = 0, .max = 30, .step = 10, .top = 30}},
      {"3 in columns", 3, false, false, {.min = 0, .max = 4, .step = 1, .top = 4}},
  };
  for (const auto& c : cases) {
    const ValueAxisScale scale = valueAxisScale(c.highest, c.percent, c.markers);
    EXPECT_DOUBLE_EQ(scale.min, c.scale.min) << c.what;
    EXPECT_DOUBLE_EQ(scale.max, c.scale.max) << c.what;
    EXPECT_DOUBLE_EQ(scale.step, c.scale.step) << c.what;
    EXPECT_DOUBLE_EQ(scale.top, c.scale.top) << c.what;
  }
}

}  // namespace
}  // namespace qv
