#include "statistics/x01_day_figures.h"

namespace qv {

MinAvgMaxSum dayMinAvgMax(std::span<const X01Statistics> games, X01MinAvgMaxField field) {
  MinAvgMaxSum sum;
  for (const auto& game : games) sum.merge(MinAvgMaxSum::of(game.data().*field));
  return sum.averaged(static_cast<std::int64_t>(games.size()));
}

MinAvgMaxSum meanOfDays(std::span<const MinAvgMaxSum> days) {
  MinAvgMaxSum sum;
  for (const auto& day : days) sum.merge(day);
  return sum.averaged(static_cast<std::int64_t>(days.size()));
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
  if (count == 0) return std::nullopt;
  return sum / count;
}

}  // namespace qv
