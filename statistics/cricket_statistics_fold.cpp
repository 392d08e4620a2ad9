#include "statistics/cricket_statistics_fold.h"

namespace qv {

CricketTargetNumber addCricketTargetNumbers(const CricketTargetNumber& a, const CricketTargetNumber& b) {
  return CricketTargetNumber(CricketTargetNumber::Args{.score = a->score + b->score,
                                                       .darts = a->darts + b->darts,
                                                       .total = a->total + b->total,
                                                       .totalToScore = a->totalToScore + b->totalToScore,
                                                       .singles = a->singles + b->singles,
                                                       .doubles = a->doubles + b->doubles,
                                                       .trebles = a->trebles + b->trebles});
}

CricketStatistics addCricketStatistics(const CricketStatistics& total, const CricketStatistics& record) {
  auto numbers = total->singlesDoublesTrebles;
  for (const auto& [number, counters] : record->singlesDoublesTrebles) {
    const CricketTargetNumber* existing = numbers.get(number);
    numbers.set(number, existing ? addCricketTargetNumbers(*existing, counters) : counters);
  }
  return total.copyWith({
      .rounds = total->rounds + record->rounds,
      .legsWon = total->legsWon + record->legsWon,
      .setsWon = total->setsWon + record->setsWon,
      .matchesWon = total->matchesWon + record->matchesWon,
      .singlesDoublesTreblesTotal =
          addCricketTargetNumbers(total->singlesDoublesTreblesTotal, record->singlesDoublesTreblesTotal),
      .singlesDoublesTrebles = std::move(numbers),
  });
}

CricketStatistics foldCricketStatistics(std::span<const CricketStatistics> records) {
  CricketStatistics total;
  for (const auto& record : records) total = addCricketStatistics(total, record);
  return total;
}

}  // namespace qv
