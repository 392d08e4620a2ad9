/*
 * Produces a bot's visit as hit flags, replaying a stored plan before drawing random darts.
 */
#include "engines/bot/play_atc_bot_darts.h"

#include <cmath>

#include "domain/value/random_source.h"
#include "engines/bot/bot_tables.h"

namespace qv {

bool AtcDartThrower::throwDart(int level) const { return random_.nextDouble() < botHitChance(level); }

PlayAtcBotDartsResult PlayAtcBotDarts::call(const IAtcParticipant& bot, const AtcBotPlans& plans) const {
  PlayAtcBotDartsResult result{{}, plans};
  const AtcBot* computer = bot.bot();
  if (!computer) {
    result.hits = {false, false, false};
    return result;
  }
  if (const auto* stored = result.plans.get(bot.uid()); stored && !stored->empty()) {
    // The shortened list is stored even when empty, hence the check for emptiness above.
    auto remaining = *stored;
    result.hits = remaining.back();
    remaining.pop_back();
    result.plans.set(bot.uid(), std::move(remaining));
    return result;
  }
  const int level = static_cast<int>((*computer)->level);
  for (int i = 0; i < 3; ++i) result.hits.push_back(thrower_.throwDart(level));
  return result;
}

std::string atcBotHitChanceText(int level) {
  // Floored, not rounded: 0.58 * 100.0 falls just below 58 in floating point and shows as 57.
  return std::to_string(static_cast<int>(std::floor(botHitChance(level) * 100.0))) + "%";
}

}  // namespace qv
