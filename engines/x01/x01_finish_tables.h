#pragma once

#include <optional>

namespace qv {

// Keyed by the remaining score before a visit, 2 to 170; no entry for any other score.
// The fewest darts that could have finished the score on a double or the bull (3 also for the seven
// scores no three darts finish).
std::optional<int> minDartsToFinishByRemaining(int remaining);
// The most darts of a finishing visit that can have been thrown at a double or the bull; 0 for the seven
// scores no three darts finish.
std::optional<int> maxDartsAtDoubleByRemaining(int remaining);

// Whether three darts, the last a double or the bull, can finish the score exactly.
bool isThreeDartFinish(int remaining);
// Whether some three darts (any ring, misses allowed) can total the score.
bool isThreeDartTotal(int total);

}  // namespace qv
