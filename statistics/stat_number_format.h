#pragma once

#include <optional>
#include <string>

namespace qv {

// value rounded to `decimals` places, halves away from zero (45.25 -> 45.3 at one place). Every statistic
// figure goes through this, so the rounded sums of the folds are reproducible. Non-finite values pass
// through.
double roundToDecimals(int decimals, double value);

// A figure as shown: whole values without decimals ("60"), others with exactly two ("45.50"); absent is "0".
std::string formatStatValue(std::optional<double> value);

// formatStatValue followed by " %".
std::string formatPercentValue(std::optional<double> value);

// Hits per attempt in percent to one place; 0 without attempts.
double hitRatePercent(int hit, int attempts);

}  // namespace qv
