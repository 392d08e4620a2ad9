#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/cricket_game.h"
#include "domain/cricket_score.h"

namespace qv {

class RandomSource;

// Undone rounds of bots, per bot uid, oldest first; the last one is replayed first.
using CricketBotPlans = OrderedMap<std::string, std::vector<std::vector<CricketScore>>>;

// What a Cricket bot sees before a round: marks per target number and points, its own and the others'.
struct CricketBotView {
  OrderedMap<std::int64_t, std::int64_t> ownMarks;
  std::int64_t ownPoints = 0;
  std::vector<OrderedMap<std::int64_t, std::int64_t>> otherMarks;
  std::int64_t bestOtherPoints = 0;
  // The enabled target numbers in aiming order: 20 down to 10, then 25.
  std::vector<std::int64_t> enabled;
};

// Aims and throws single Cricket darts. Only enabled numbers are ever aimed at, and every enabled
// number the bot has not closed comes first, so a bot always finishes its part of a leg. Holds a
// reference to the random source, which must outlive it.
class CricketDartThrower {
 public:
  explicit CricketDartThrower(RandomSource& random) : random_(random) {}
  std::string aim(const CricketBotView& view) const;
  std::string throwAt(int level, const std::string& aimed, const std::vector<std::int64_t>& enabled) const;

 private:
  RandomSource& random_;
};

struct PlayCricketBotRoundResult {
  std::vector<std::string> darts;
  CricketBotPlans plans;
};

// Three dart texts for a bot's round: a round an undo took back is replayed first; a participant who
// is no bot gets none. The given plans are not changed.
class PlayCricketBotRound {
 public:
  explicit PlayCricketBotRound(CricketDartThrower thrower) : thrower_(thrower) {}
  PlayCricketBotRoundResult call(const ICricketParticipant& bot, const CricketGame& game,
                                 const CricketBotPlans& plans) const;
  static CricketBotView viewOf(const ICricketParticipant& bot, const CricketGame& game);

 private:
  CricketDartThrower thrower_;
};

// The dart of a text ("T20", "D19", "20", "Bull", "25", "MISS"), as dart entry takes it, with a new
// uid and as index its number's place in 20, 19, 18, 17, 16, 15, 25 (-1 for any other).
CricketScore cricketDartOf(const std::string& text);

}  // namespace qv
