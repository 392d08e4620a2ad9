#pragma once

#include <optional>
#include <variant>

#include "domain/x01_game.h"
#include "domain/x01_score.h"
#include "domain/x01_team_score.h"

namespace qv {

// A submitted visit: an X01TeamScore when the participant to throw is a team, else an X01Score.
using AnyX01Visit = std::variant<X01Score, X01TeamScore>;

struct ApplyX01VisitParams {
  X01Game game;
  AnyX01Visit score;
};

struct ApplyX01VisitResult {
  X01Game game;
  bool legWon = false;
  bool setWon = false;
  bool matchWon = false;
  // From the remaining score before the visit; none outside 2 to 170.
  std::optional<int> maxDartsAtDouble;
  std::optional<int> minDartsToFinish;
};

// Books a visit for the participant whose turn it is and tells whether it won the leg, the set and the
// match. It does not move the turn on, and applies the visit unchanged: what may be submitted is decided
// at entry (a bust is entered as 0). Throws std::invalid_argument when no participant's turn it is, or
// when a team's visit is not an X01TeamScore (or a player's is). Stateless.
class ApplyX01Visit {
 public:
  ApplyX01VisitResult call(const ApplyX01VisitParams& params) const;
};

}  // namespace qv
