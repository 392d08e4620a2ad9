/*
 * Builds tables at compile time of the scores three darts can finish and the totals they can make,
 * both from the points a single dart can score. The functions below only check the range and look
 * up, giving nullopt or false outside it.
 */
#include "engines/x01/x01_finish_tables.h"

#include <array>

namespace qv {
namespace {

// 60 + 60 + 50, the highest score three darts can finish on a double or the bull.
constexpr int kMaxKey = 170;

// Points one dart can score, 0 (a miss) included.
constexpr std::array<bool, 61> kOneDart = [] {
  std::array<bool, 61> can{};
  can[0] = true;
  for (int n = 1; n <= 20; ++n) can[n] = can[2 * n] = can[3 * n] = true;
  can[25] = can[50] = true;
  return can;
}();

// Zero and negative points fail, so fewestFinishingDarts can subtract without checking for an
// overshoot.
constexpr bool isFinishingDart(int points) {
  return points == 50 || (points >= 2 && points <= 40 && points % 2 == 0);
}

// Fewest darts ending on a double or the bull that total the score; 0 when three cannot.
constexpr int fewestFinishingDarts(int remaining) {
  // Shorter finishes are tried first, so the first hit is the fewest: 40 gives 1, 41 gives 2 (1
  // and 40), 170 gives 3 and 169 gives 0.
  if (isFinishingDart(remaining)) return 1;
  for (int first = 1; first <= 60; ++first) {
    if (kOneDart[first] && isFinishingDart(remaining - first)) return 2;
  }
  for (int first = 1; first <= 60; ++first) {
    for (int second = 1; second <= 60; ++second) {
      if (kOneDart[first] && kOneDart[second] && isFinishingDart(remaining - first - second)) return 3;
    }
  }
  return 0;
}

constexpr std::array<int, kMaxKey + 1> kFewest = [] {
  std::array<int, kMaxKey + 1> fewest{};
  for (int r = 2; r <= kMaxKey; ++r) fewest[r] = fewestFinishingDarts(r);
  return fewest;
}();

constexpr std::array<bool, 181> kTotals = [] {
  std::array<bool, 181> can{};
  for (int a = 0; a <= 60; ++a) {
    for (int b = 0; b <= 60; ++b) {
      for (int c = 0; c <= 60; ++c) {
        if (kOneDart[a] && kOneDart[b] && kOneDart[c]) can[a + b + c] = true;
      }
    }
  }
  return can;
}();

bool hasKey(int remaining) { return remaining >= 2 && remaining <= kMaxKey; }

}  // namespace

std::optional<int> minDartsToFinishByRemaining(int remaining) {
  if (!hasKey(remaining)) return std::nullopt;
  const int fewest = kFewest[static_cast<std::size_t>(remaining)];
  return fewest == 0 ? 3 : fewest;
}

std::optional<int> maxDartsAtDoubleByRemaining(int remaining) {
  if (!hasKey(remaining)) return std::nullopt;
  const int fewest = kFewest[static_cast<std::size_t>(remaining)];
  // Darts not needed to set up the finish may all have been aimed at a double: 40 gives 3, 41
  // gives 2, 170 gives 1.
  return fewest == 0 ? 0 : 4 - fewest;
}

bool isThreeDartFinish(int remaining) {
  return hasKey(remaining) && kFewest[static_cast<std::size_t>(remaining)] != 0;
}

bool isThreeDartTotal(int total) {
  return total >= 0 && total <= 180 && kTotals[static_cast<std::size_t>(total)];
}

}  // namespace qv
