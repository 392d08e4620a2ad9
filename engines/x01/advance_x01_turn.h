#pragma once

#include "domain/x01_game.h"

namespace qv {

struct AdvanceX01TurnParams {
  X01Game game;
  bool legWon = false;
  bool setWon = false;
  bool matchWon = false;
};

struct AdvanceX01TurnResult {
  X01Game game;
  // The next participant is a computer opponent and the match goes on.
  bool nextIsBot = false;
};

// Moves the game on after a visit: the thrower's statistics, the next participant, a team's next
// member and, after a won leg, the filed leg, the reset of every participant and the next starter.
// Requires a leg starter (unless the leg was just won) and members in every team; throws
// std::invalid_argument without a thrower and std::logic_error when those invariants are broken.
// Status and winner are the caller's. Stateless.
class AdvanceX01Turn {
 public:
  AdvanceX01TurnResult call(const AdvanceX01TurnParams& params) const;
};

// The state every participant starts a match in: fresh score and statistics, `points` to go, the first
// participant (and every team's first member) as starter, a team's first member to throw.
IX01Participant resetX01ParticipantForMatch(const IX01Participant& participant, bool isFirst,
                                            std::int64_t points);

}  // namespace qv
