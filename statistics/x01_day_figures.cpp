/*
 * Condenses X01 records into a day's figure and day figures into a range's figure, each time by
 * adding to a running mean and reading it once at the end.
 */
#include "statistics/x01_day_figures.h"

namespace qv {

MinAvgMaxSum dayMinAvgMax(std::span<const X01Statistics> games, X01MinAvgMaxField field) {
  MinAvgMaxMean day;
  for (const auto& game : games) day.add(MinAvgMaxSum::of(game.data().*field));
  return day.mean();
}

MinAvgMaxSum meanOfDays(std::span<const MinAvgMaxSum> days) {
  MinAvgMaxMean range;
  for (const auto& day : days) range.add(day);
  return range.mean();
}

std::optional<double> meanFirst9(std::span<const X01Statistics> games) {
  double sum = 0.0;
  int count = 0;
  for (const auto& game : games) {
    if (const auto& value = game->first9dartsAvg) {
      sum += *value;
      ++count;
    }
  }
  // Games without an average don't enter the divisor: 60, none and 50 give 55.
  if (count == 0) return std::nullopt;
  return sum / count;
}

}  // namespace qv
