#pragma once

#include <algorithm>
#include <cstdint>

namespace qv {

// The fewest and most sets or legs a match can be set up with. The set-up screens and every read of
// stored settings keep the counts inside these bounds: a stored count outside them reads as the
// nearest bound, never as a default.
inline constexpr std::int64_t kFewestSetsOrLegs = 1;
inline constexpr std::int64_t kMostSetsOrLegs = 99;

constexpr std::int64_t clampSetsOrLegs(std::int64_t count) {
  return std::clamp(count, kFewestSetsOrLegs, kMostSetsOrLegs);
}

}  // namespace qv
