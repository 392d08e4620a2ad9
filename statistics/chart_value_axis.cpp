#include "statistics/chart_value_axis.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr double kHeadroom = 1.1;
constexpr int kSteps = 4;

// 1, 2, 5 or 10 times the power of ten at or below `x`: the nearest above it with `ceiling`, else the
// nearest one.
double roundNumber(double x, bool ceiling) {
  const double power = std::pow(10.0, std::floor(std::log10(x)));
  const double q = x / power;
  if (ceiling) return power * (q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10);
  return power * (q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10);
}

}  // namespace

ValueAxisScale valueAxisScale(double highest, bool percent, bool markers) {
  ValueAxisScale scale{.top = 100};
  if (percent) {
    scale.step = 20;
  } else {
    const double wanted = std::max(1.0, highest * kHeadroom);
    scale.step = roundNumber(roundNumber(wanted, true) / kSteps, false);
    // A quotient a rounding error over a whole number of steps takes no step more.
    scale.top = std::ceil(wanted / scale.step - 1e-9) * scale.step;
  }
  const double room = markers ? scale.top / kChartMarkerRoomShare : 0;
  scale.min = -room;
  // Other values' headroom keeps their points off the top.
  scale.max = scale.top + (percent ? room : 0);
  return scale;
}

}  // namespace qv
