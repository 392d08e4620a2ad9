#pragma once

#include <optional>
#include <span>

#include "domain/x01_statistics.h"
#include "statistics/min_avg_max_sum.h"

namespace qv {

// Selects one min/avg/max figure of an X01 record: &X01StatisticsData::roundScore, dartsPerLeg, checkout.
using X01MinAvgMaxField = MinAvgMax X01StatisticsData::*;

// One day's figure: the games' records merged in order and averaged by the number of games that hold a
// value for the figure. Empty when no game has a value.
MinAvgMaxSum dayMinAvgMax(std::span<const X01Statistics> games, X01MinAvgMaxField field);

// The mean over days of their figures: merged in order and averaged by the number of days whose figure
// holds a value. Empty when no day has a value.
MinAvgMaxSum meanOfDays(std::span<const MinAvgMaxSum> days);

// The mean of the games' first-nine averages that are present, not rounded; none when no game has one.
std::optional<double> meanFirst9(std::span<const X01Statistics> games);

}  // namespace qv
