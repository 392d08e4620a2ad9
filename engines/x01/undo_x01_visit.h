#pragma once

#include <string>
#include <vector>

#include "domain/x01_game.h"

namespace qv {

// Visits taken back from computer opponents, by bot uid, oldest first; each bot replays them next.
using X01BotPlans = OrderedMap<std::string, std::vector<X01Score>>;

struct UndoX01VisitParams {
  X01Game game;
  X01BotPlans botPlans;
};

struct UndoX01VisitResult {
  X01Game game;
  X01BotPlans botPlans;
  // The participant to throw now is a computer opponent and the match is not won.
  bool playBot = false;
};

// Takes back the last visit and hands the turn back to whoever threw it, going on through computer
// opponents' visits until a person's visit is taken back. It can go back into the previous leg, and into
// the last leg of the previous set. Never fails on a consistent game: a dead end just stops. The typed
// entries, status and winner are left as they are; a won match has nothing left to take back.
class UndoX01Visit {
 public:
  UndoX01VisitResult call(const UndoX01VisitParams& params) const;

  // Every participant's statistics recomputed for the leg and set the undo stands in.
  static OrderedMap<std::string, IX01Participant> recomputeStatistics(
      std::int64_t leg, std::int64_t set, const OrderedMap<std::string, IX01Participant>& participants,
      bool undo);
};

}  // namespace qv
