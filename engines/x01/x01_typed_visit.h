#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain/x01_game.h"
#include "domain/x01_participant.h"
#include "engines/notation/dart_notation.h"
#include "engines/x01/apply_x01_visit.h"

namespace qv {

// The visit typed on the number pad or the dart pad as plain values: the digit keys, the submit and
// the team form of a visit. Pure functions over the game as the controller holds it when it handles a
// key.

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

// The dart of a dart-pad key: its points and text ("D20" 40, "Bull" 50; a treble 25 is a single
// 25, a miss 0 whatever the multiplier), every other field at its default.
X01Score x01DartFor(int number, std::optional<DartPadMultiplier> multiplier);

// The darts entered on the dart pad for the participant to throw, in throwing order.
std::vector<X01Score> enteredX01Darts(const X01Game& game);

// Whether the dart pad's enter may submit the entered darts: three darts, or fewer that finish (on
// a double with double-out), at most 180, no bust and, with double-out, not leaving 1.
bool canSubmitX01PerDartVisit(const X01Game& game);

// What the dart pad's enter does: the entered darts as one visit, or the points of the first
// scoring dart that double-in refuses, or neither when the darts cannot be submitted.
X01TypedVisitOutcome perDartVisitOutcome(const X01Game& game);

// The visit of `score` booked to the team's current member, with a fresh uid.
X01TeamScore toX01TeamScore(const X01Score& score, const X01Team& team);

}  // namespace qv
