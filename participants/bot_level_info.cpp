/*
 * Turns a bot level's figures from the engine tables into the rows the level picker shows, with
 * the values already formatted as text.
 */
#include "participants/bot_level_info.h"

#include <cstdio>

#include "engines/bot/bot_tables.h"
#include "engines/bot/x01_bot_skill.h"

namespace qv {
namespace {

// The cast drops the fraction instead of rounding: 0.58 * 100.0 falls just below 58 as a double,
// hence 57%.
std::string wholePercent(double chance) { return std::to_string(static_cast<long>(chance * 100.0)) + "%"; }

}  // namespace

std::vector<BotLevelInfoRow> x01BotLevelInfoRows(int level) {
  const X01BotSkill& skill = x01BotSkill(level);
  char average[32];
  std::snprintf(average, sizeof average, "%.1f", skill.expectedAverage);
  return {{.labelKey = "average", .value = average, .icon = "bullseye"},
          {.label = "Checkout %", .value = wholePercent(skill.doubleHitChance), .icon = "checkCircle"}};
}

std::vector<BotLevelInfoRow> atcBotLevelInfoRows(int level) {
  return {{.labelKey = "hitPercent", .value = wholePercent(botHitChance(level)), .icon = "bullseye"}};
}

}  // namespace qv
