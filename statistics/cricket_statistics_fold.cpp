/*
 * Sums Cricket records in two ways that have to agree: a pairwise step, which builds a new domain
 * value each time, and a fold over a span, which collects plain integers and builds domain values
 * only for its result. Both add the seven counters through CounterSum. A change to what is summed
 * in one, such as a new counter or a new kind of win, has to be made in the other too.
 */
#include "statistics/cricket_statistics_fold.h"

#include <utility>
#include <vector>

namespace qv {
namespace {

// The seven counters as plain sums: a fold builds each CricketTargetNumber once, at the end.
struct CounterSum {
  std::int64_t score = 0;
  std::int64_t darts = 0;
  std::int64_t total = 0;
  std::int64_t totalToScore = 0;
  std::int64_t singles = 0;
  std::int64_t doubles = 0;
  std::int64_t trebles = 0;

  void add(const CricketTargetNumber& c) {
    score += c->score;
    darts += c->darts;
    total += c->total;
    totalToScore += c->totalToScore;
    singles += c->singles;
    doubles += c->doubles;
    trebles += c->trebles;
  }
  CricketTargetNumber value() const {
    return CricketTargetNumber(CricketTargetNumber::Args{.score = score,
                                                         .darts = darts,
                                                         .total = total,
                                                         .totalToScore = totalToScore,
                                                         .singles = singles,
                                                         .doubles = doubles,
                                                         .trebles = trebles});
  }
};

}  // namespace

CricketTargetNumber addCricketTargetNumbers(const CricketTargetNumber& a, const CricketTargetNumber& b) {
  CounterSum sum;
  sum.add(a);
  sum.add(b);
  return sum.value();
}

CricketStatistics addCricketStatistics(const CricketStatistics& total, const CricketStatistics& record) {
  // Works on a copy of the total's map, so neither argument changes.
  auto numbers = total->singlesDoublesTrebles;
  for (const auto& [number, counters] : record->singlesDoublesTrebles) {
    const CricketTargetNumber* existing = numbers.get(number);
    // With 3 darts at 20 in the total and 2 in the record, 20 ends with 5; a number that only the
    // record holds takes over its counters as they are.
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

// The same sums, numbers in the same order, as adding the records one by one to a fresh record.
CricketStatistics foldCricketStatistics(std::span<const CricketStatistics> records) {
  if (records.empty()) return CricketStatistics();
  std::vector<std::pair<std::int64_t, CounterSum>> numbers;
  // Finds the sum of a number, or appends a zero one, by a linear search that keeps the numbers in
  // the order first met. The reference holds only until the next append, which may move the
  // vector's elements, so it is used at once and not kept.
  const auto sumOf = [&numbers](std::int64_t number) -> CounterSum& {
    for (auto& [key, sum] : numbers) {
      if (key == number) return sum;
    }
    return numbers.emplace_back(number, CounterSum()).second;
  };
  // Called only for its side effect: the numbers of the zero counters take their places first and
  // so appear in the result even where no record has hit them. Other numbers follow in the order
  // the records bring them.
  for (const auto& [number, zero] : zeroCricketTargetCounters()) sumOf(number);
  CounterSum total;
  std::int64_t rounds = 0;
  std::int64_t legsWon = 0;
  std::int64_t setsWon = 0;
  std::int64_t matchesWon = 0;
  for (const CricketStatistics& record : records) {
    rounds += record->rounds;
    legsWon += record->legsWon;
    setsWon += record->setsWon;
    matchesWon += record->matchesWon;
    total.add(record->singlesDoublesTreblesTotal);
    for (const auto& [number, counters] : record->singlesDoublesTrebles) sumOf(number).add(counters);
  }
  OrderedMap<std::int64_t, CricketTargetNumber> perNumber;
  for (const auto& [number, sum] : numbers) perNumber.set(number, sum.value());
  return CricketStatistics(CricketStatistics::Args{.rounds = rounds,
                                                   .legsWon = legsWon,
                                                   .setsWon = setsWon,
                                                   .matchesWon = matchesWon,
                                                   .singlesDoublesTreblesTotal = total.value(),
                                                   .singlesDoublesTrebles = std::move(perNumber)});
}

}  // namespace qv
