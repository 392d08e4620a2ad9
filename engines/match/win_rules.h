#pragma once

#include <cstdint>

#include "domain/enums.h"

namespace qv {

// The win targets of legs, sets and matches, shared by every game family. Pure functions.

// How a first-to target is met. X01 counts a set as won once the legs reach the target (a
// two-legs difference can carry a set past it); Cricket and Around the clock, and X01's match,
// want the count to equal it.
enum class FirstToTest { reaches, equals };

// The count that wins: N for first to N; for best of N, N / 2 rounded up (best of 5: 3, best of 4: 2).
std::int64_t winThreshold(WinType winType, std::int64_t target);

// Whether `won` legs (or sets) meet the target. Best-of always compares with "at least".
bool meetsWinTarget(WinType winType, std::int64_t target, std::int64_t won, FirstToTest firstTo);

// The set test of a family: how first-to is met and whether a lead of two legs is required.
struct SetWinTest {
  FirstToTest firstTo = FirstToTest::equals;
  bool twoLegsDifference = false;
};

}  // namespace qv
