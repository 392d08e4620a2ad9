/*
 * Picks where the computer player aims and where its dart lands. chooseTarget looks up the
 * remaining score in the checkout table, lets bestRoute rate the routes by the skill's hit
 * chances, and falls back to a high-scoring target when no route helps. The chosen text then goes
 * to throwAt, which draws against hitChance and, on a miss, has missFrom and pickWeighted choose a
 * nearby place. No score or visit is kept here: the caller passes both in.
 */
#include "engines/bot/x01_dart_thrower.h"

#include <array>
#include <charconv>

#include "domain/value/random_source.h"

namespace qv {
namespace {

constexpr std::string_view kMiss = "MISS";
constexpr std::string_view kBull = "Bull";

// Reads 20 from "T20" or "20"; 0 stands for text that is not wholly a number from 1 to 20, such as
// "25" or "MISS".
int boardNumberOf(std::string_view text) {
  if (!text.empty() && (text.front() == 'T' || text.front() == 'D')) text.remove_prefix(1);
  int number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc{} || end != text.data() + text.size() || number < 1 || number > 20) return 0;
  return number;
}

bool targetsDoubleOrBull(std::string_view target) {
  return target == kBull || (!target.empty() && target.front() == 'D');
}

}  // namespace

X01DartThrower::X01DartThrower(DartTextScorer scorer, RandomSource& random)
    : scorer_(scorer), random_(random) {}

std::string X01DartThrower::chooseTarget(const X01BotSkill& skill, int remaining, int dartsThrown,
                                         bool doubleOut) const {
  // With straight out one dart finishes these scores, so the table is passed over: 20 is aimed at
  // as "20", not as the table's D10.
  if (!doubleOut) {
    if (remaining >= 1 && remaining <= 20) return std::to_string(remaining);
    if (remaining == 25) return "25";
    if (remaining == 50) return std::string(kBull);
  }
  const CheckoutEntry* entry = checkoutRoutes(remaining);
  if (auto target = bestRoute(entry, 3 - dartsThrown, skill)) return *target;
  // No finish fits the darts left: set up the table's first checkout instead of risking a non-double
  // finish or a bust (a bust costs the whole visit).
  if (doubleOut && entry) {
    // 164 with two darts left: both checkouts need three, so the aim is T20, the first dart of the
    // first one. 168 holds set-up routes alone and goes on to fallbackTarget.
    for (const auto& route : entry->routes) {
      if (!route.isSetUp()) return route.darts.front();
    }
  }
  return fallbackTarget(remaining, doubleOut);
}

std::string X01DartThrower::throwAt(const X01BotSkill& skill, std::string_view target) const {
  if (random_.nextDouble() < hitChance(skill, target)) return std::string(target);
  return missFrom(skill, target);
}

double X01DartThrower::hitChance(const X01BotSkill& skill, std::string_view target) const {
  if (target == kBull) return skill.bullHitChance;
  if (!target.empty() && target.front() == 'D') return skill.doubleHitChance;
  if (!target.empty() && target.front() == 'T') return skill.trebleHitChance;
  return skill.singleHitChance;
}

std::string X01DartThrower::missFrom(const X01BotSkill& skill, std::string_view target) const {
  const X01BotMissWeights& w = skill.missWeights;
  if (target == kBull || target == "25") {
    return pickWeighted({{"25", w.sameNumberSingle},
                         {"20", w.neighbourSingle},
                         {"3", w.neighbourSingle},
                         {"17", w.neighbourSingle},
                         {"2", w.neighbourSingle},
                         {std::string(kMiss), w.miss}});
  }
  const int number = boardNumberOf(target);
  // Also keeps target.front() below valid, since an empty target gives 0.
  if (number == 0) return std::string(kMiss);
  const auto [left, right] = boardNeighbours(number);
  const std::string single = std::to_string(number);
  const char ring = target.front();
  if (ring == 'T' || ring == 'D') {
    // A miss at T20 can give 20, T5, T1, 5, 1 or MISS.
    return pickWeighted({{single, w.sameNumberSingle},
                         {ring + std::to_string(left), w.neighbourSameRing},
                         {ring + std::to_string(right), w.neighbourSameRing},
                         {std::to_string(left), w.neighbourSingle},
                         {std::to_string(right), w.neighbourSingle},
                         {std::string(kMiss), w.miss}});
  }
  return pickWeighted({{single, w.sameNumberSingle},
                       {std::to_string(left), w.neighbourSingle},
                       {std::to_string(right), w.neighbourSingle},
                       {std::string(kMiss), w.miss}});
}

std::optional<std::string> X01DartThrower::bestRoute(const CheckoutEntry* entry, int dartsLeft,
                                                     const X01BotSkill& skill) const {
  if (!entry || entry->routes.empty() || dartsLeft <= 0) return std::nullopt;
  if (!entry->isList) {
    const auto& route = entry->routes.front();
    if (route.elementCount() <= dartsLeft) return route.darts.front();
    return std::nullopt;
  }
  const CheckoutRoute* best = nullptr;
  // Lies below any product of chances, so a route rated 0 can still be chosen; the strict
  // comparison below keeps the earlier of two equal routes.
  double bestChance = -1.0;
  for (const auto& route : entry->routes) {
    if (route.elementCount() > dartsLeft) continue;
    double chance = 1.0;
    // With chances of 0.3 for a treble, 0.4 for a double and 0.2 for the bull, 100 rates T20 D20
    // at 0.12 and Bull Bull at 0.04.
    for (const auto& dart : route.darts) chance *= hitChance(skill, dart);
    if (chance > bestChance) {
      best = &route;
      bestChance = chance;
    }
  }
  if (!best) return std::nullopt;
  return best->darts.front();
}

std::string X01DartThrower::fallbackTarget(int remaining, bool doubleOut) const {
  for (std::string_view target : {"T20", "T19", "T18", "Bull"}) {
    const int left = remaining - scorer_.points(target);
    if (left < 0) continue;
    // With double-out a score of 1 cannot be finished: at 61, T20 would leave 1, so T19 is taken
    // and leaves 4.
    if (doubleOut && (left == 1 || (left == 0 && !targetsDoubleOrBull(target)))) continue;
    return std::string(target);
  }
  return "T20";
}

std::string X01DartThrower::pickWeighted(const std::vector<WeightedDartOutcome>& outcomes) const {
  double total = 0;
  for (const auto& outcome : outcomes) total += outcome.weight;
  if (total <= 0 || outcomes.empty()) return std::string(kMiss);
  // Weights 3, 1, 1 and a draw of 0.7 give r = 3.5; taking off 3 leaves 0.5, taking off 1 goes
  // below zero, so the second outcome is picked.
  double r = random_.nextDouble() * total;
  for (const auto& outcome : outcomes) {
    r -= outcome.weight;
    if (r <= 0) return outcome.text;
  }
  // Rounding in the subtractions can leave r just above zero after the last weight.
  return outcomes.back().text;
}

}  // namespace qv
