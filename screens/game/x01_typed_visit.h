#pragma once

#include <cstdint>
#include <optional>

#include "domain/x01_game.h"
#include "domain/x01_participant.h"
#include "engines/x01/apply_x01_visit.h"

namespace qv {

// The number pad's typed visit as plain values: the digit keys, the submit and the team form of a
// visit. Pure functions over the game the controller holds; none of them sends anything.

// The typed score after `digit` (0..9) is appended, or none when the pad takes no digit now (darts
// mode, no current participant, three checked scores, a fourth digit). A typed 0 never stays leading.
std::optional<X01Score> typedScoreWithDigit(const X01Game& game, int digit);

// What the pad's enter does: the visit to submit, or the total double-in refuses (shown to the user),
// or neither when the typed visit cannot be submitted.
struct X01TypedVisitOutcome {
  std::optional<AnyX01Visit> visit;
  std::optional<std::int64_t> refusedTotal;
};
X01TypedVisitOutcome typedVisitOutcome(const X01Game& game);

// The visit of `score` booked to the team's current member, with a fresh uid.
X01TeamScore toX01TeamScore(const X01Score& score, const X01Team& team);

}  // namespace qv
