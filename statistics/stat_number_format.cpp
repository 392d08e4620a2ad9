/*
 * Rounds statistic figures and turns them into display text. The percent helpers build on the
 * other two: a hit rate goes through the rounding, a percent text through the plain formatter.
 */
#include "statistics/stat_number_format.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace qv {

double roundToDecimals(int decimals, double value) {
  if (!std::isfinite(value)) return value;
  static constexpr std::array<double, 4> kExactFactors = {1.0, 10.0, 100.0, 1000.0};
  // The table spares the usual places a pow call; a negative count reaches pow, so -1 rounds 45 to
  // 50.
  const double factor = decimals >= 0 && decimals < static_cast<int>(kExactFactors.size())
                            ? kExactFactors[static_cast<std::size_t>(decimals)]
                            : std::pow(10.0, decimals);
  return std::round(value * factor) / factor;
}

std::string formatStatValue(std::optional<double> value) {
  const double v = value.value_or(0.0);
  std::array<char, 64> text{};
  const bool whole = std::isfinite(v) && std::fmod(v, 1.0) == 0.0;
  std::snprintf(text.data(), text.size(), whole ? "%.0f" : "%.2f", v);
  return text.data();
}

std::string formatPercentValue(std::optional<double> value) { return formatStatValue(value) + " %"; }

double hitRatePercent(int hit, int attempts) {
  if (attempts == 0) return 0.0;
  return roundToDecimals(1, static_cast<double>(hit) / attempts * 100.0);
}

}  // namespace qv
