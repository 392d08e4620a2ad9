/*
 * Looks up a bot's hit chance in a fixed table and turns its scoring speed into a pause.
 */
#include "engines/bot/bot_tables.h"

#include <stdexcept>
#include <string>

namespace qv {

const std::array<BotHitChanceRow, 20> botHitChanceByLevel = {{
    {1, 0.1},   {2, 0.14},  {3, 0.17},  {4, 0.21},  {5, 0.25},  {6, 0.28},  {7, 0.32},
    {8, 0.36},  {9, 0.39},  {10, 0.43}, {11, 0.47}, {12, 0.51}, {13, 0.54}, {14, 0.58},
    {15, 0.62}, {16, 0.65}, {17, 0.69}, {18, 0.73}, {19, 0.76}, {20, 0.8},
}};

double botHitChance(int level) {
  if (level < 1 || level > static_cast<int>(botHitChanceByLevel.size())) {
    throw std::out_of_range("no bot level " + std::to_string(level));
  }
  // Rows are read by position, not searched: level 5 reads index 4, which is 0.25, so they must
  // stay in level order.
  return botHitChanceByLevel[static_cast<std::size_t>(level - 1)].hitChance;
}

std::chrono::milliseconds botDartDelay(BotScoringAnimationSpeed speed) {
  return std::chrono::milliseconds(botScoringDelayMilliseconds(speed));
}

}  // namespace qv
