/*
 * Reads and updates the record of legs and sets won, returning changed copies and leaving the
 * input as it was. Winning a leg and winning a set are recorded by separate calls, while one call
 * can take both back.
 */
#include "engines/match/legs_and_sets.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace qv {

std::string legsAndSetsKey(std::int64_t number) { return std::to_string(number); }

std::int64_t legsWonIn(const LegsAndSetsWins& wins, std::int64_t set) {
  const auto* legs = wins->legs.get(legsAndSetsKey(set));
  return legs ? static_cast<std::int64_t>(legs->size()) : 0;
}

LegsAndSetsWins withLegResult(const LegsAndSetsWins& wins, std::int64_t set, std::int64_t leg, bool legWon) {
  const std::string key = legsAndSetsKey(set);
  auto legs = wins->legs;
  std::vector<std::int64_t> won;
  if (const auto* existing = legs.get(key)) won = *existing;
  // Duplicates are not filtered and legsWonIn counts entries, so a won leg must be recorded once.
  if (legWon) won.push_back(leg);
  legs.set(key, std::move(won));
  return wins.copyWith({.legs = std::move(legs)});
}

LegsAndSetsWins withSetWon(const LegsAndSetsWins& wins, std::int64_t set) {
  auto sets = wins->sets;
  sets.push_back(set);
  return wins.copyWith({.sets = std::move(sets)});
}

bool hasWonLeg(const LegsAndSetsWins& wins, std::int64_t set, std::int64_t leg) {
  const auto* legs = wins->legs.get(legsAndSetsKey(set));
  return legs && std::find(legs->begin(), legs->end(), leg) != legs->end();
}

LegsAndSetsWins withoutLegWin(const LegsAndSetsWins& wins, std::int64_t set, std::int64_t leg, bool setToo) {
  const std::string key = legsAndSetsKey(set);
  auto legs = wins->legs;
  if (const auto* won = legs.get(key)) {
    std::vector<std::int64_t> kept;
    std::copy_if(won->begin(), won->end(), std::back_inserter(kept),
                 [&](std::int64_t l) { return l != leg; });
    if (kept.empty()) {
      legs.remove(key);
    } else {
      legs.set(key, std::move(kept));
    }
  }
  auto sets = wins->sets;
  // Removes each occurrence of the set number, and does nothing when it is absent.
  if (setToo) std::erase(sets, set);
  return wins.copyWith({.sets = std::move(sets), .legs = std::move(legs)});
}

LegAndSet legAndSetAfter(LegAndSet current, bool legWon, bool setWon, bool matchWon) {
  LegAndSet next = current;
  // From set 2, leg 3, a won leg gives set 2, leg 4; winning the set too gives set 3, leg 1;
  // winning the match as well gives set 1, leg 1.
  if (legWon) next.leg = setWon ? 1 : current.leg + 1;
  if (setWon) next.set = matchWon ? 1 : current.set + 1;
  return next;
}

}  // namespace qv
