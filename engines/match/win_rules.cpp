/*
 * Decides whether a count of wins meets its target.
 */
#include "engines/match/win_rules.h"

namespace qv {

std::int64_t winThreshold(WinType winType, std::int64_t target) {
  return winType == WinType::firstTo ? target : target / 2 + target % 2;
}

bool meetsWinTarget(WinType winType, std::int64_t target, std::int64_t won, FirstToTest firstTo) {
  // Under `equals` a count past the target fails: 4 against a target of 3 is no win.
  if (winType == WinType::firstTo && firstTo == FirstToTest::equals) return won == target;
  return won >= winThreshold(winType, target);
}

}  // namespace qv
