#pragma once

#include <array>
#include <string>

#include "domain/atc_participant.h"
#include "engines/atc/undo_atc_dart.h"

namespace qv {

class RandomSource;

// Throws the darts of an Around-the-clock computer opponent: each hits independently with the
// level's hit chance. Holds a reference to the random source, which must outlive it.
class AtcDartThrower {
 public:
  explicit AtcDartThrower(RandomSource& random) : random_(random) {}
  bool throwDart(int level) const;

 private:
  RandomSource& random_;
};

struct PlayAtcBotDartsResult {
  std::vector<bool> hits;
  AtcBotPlans plans;
};

// One visit of a computer opponent: the last plan an undo left for it, else three fresh darts. A
// participant that is no bot gets three misses. The given plans are not changed.
class PlayAtcBotDarts {
 public:
  explicit PlayAtcBotDarts(AtcDartThrower thrower) : thrower_(thrower) {}
  PlayAtcBotDartsResult call(const IAtcParticipant& bot, const AtcBotPlans& plans) const;

 private:
  AtcDartThrower thrower_;
};

// The hit chance of a bot level as the picker shows it: the integer part of the percentage ("57%"
// for 0.58). Throws std::out_of_range for a level outside 1 to 20.
std::string atcBotHitChanceText(int level);

}  // namespace qv
