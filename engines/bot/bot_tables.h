#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <utility>

#include "domain/enums.h"

namespace qv {

// The chance that a Cricket or Around-the-clock bot of a level hits what it aims at.
struct BotHitChanceRow {
  int level = 0;
  double hitChance = 0;
};

// Levels 1 to 20 in order.
extern const std::array<BotHitChanceRow, 20> botHitChanceByLevel;

// Throws std::out_of_range for a level outside 1 to 20.
double botHitChance(int level);

// The pause each bot dart takes at a scoring speed, read from botScoringDelayMilliseconds.
std::chrono::milliseconds botDartDelay(BotScoringAnimationSpeed speed);

}  // namespace qv
