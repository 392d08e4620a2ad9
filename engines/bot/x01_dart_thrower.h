#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/bot/x01_bot_skill.h"
#include "engines/checkout/checkout_routes.h"
#include "engines/checkout/dart_text_scorer.h"

namespace qv {

class RandomSource;

// A place a missed dart can land, with its relative weight.
struct WeightedDartOutcome {
  std::string text;
  double weight = 0;
};

// Aims and throws single darts for the X01 computer opponent. Holds a reference to the injected random
// source, which must outlive it; not thread-safe beyond what the random source is.
class X01DartThrower {
 public:
  X01DartThrower(DartTextScorer scorer, RandomSource& random);

  // Where to aim with the remaining score and the darts already thrown in the visit. With double-out it
  // never aims to leave 0 with a dart that is not a double or the bull.
  std::string chooseTarget(const X01BotSkill& skill, int remaining, int dartsThrown, bool doubleOut) const;
  // Where the dart lands: the target on a hit, otherwise missFrom.
  std::string throwAt(const X01BotSkill& skill, std::string_view target) const;
  double hitChance(const X01BotSkill& skill, std::string_view target) const;
  std::string missFrom(const X01BotSkill& skill, std::string_view target) const;
  // The first dart of the most likely route with at most dartsLeft darts; none when no route fits.
  std::optional<std::string> bestRoute(const CheckoutEntry* entry, int dartsLeft,
                                       const X01BotSkill& skill) const;
  std::string fallbackTarget(int remaining, bool doubleOut) const;
  std::string pickWeighted(const std::vector<WeightedDartOutcome>& outcomes) const;

  const DartTextScorer& scorer() const { return scorer_; }

 private:
  DartTextScorer scorer_;
  RandomSource& random_;
};

}  // namespace qv
