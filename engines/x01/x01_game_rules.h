#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/x01_game.h"

namespace qv {

// Tests on an X01 game shared by the visit, advance and undo use cases. Pure functions.

// X01's win tests over the shared match flow (engines/match): a set is won once the legs reach the
// target, with two-legs difference by a lead of two; the match wants first-to's target exactly and
// plays no two-legs difference.
bool isX01SetWon(const X01Game& game);
bool isX01MatchWon(const X01Game& game);
// The first participant in play order with the most sets won; none without participants.
std::optional<IX01Participant> x01MatchWinner(const X01Game& game);

// The participant whose turn it is, or nullptr when currentParticipantId names none.
const IX01Participant* currentX01Participant(const X01Game& game);

std::int64_t remainingScoreOf(const IX01Participant& participant);

// Whether the number pad's check key is enabled: the typed part is a total three darts can score and at
// most three parts are checked.
bool canCheckX01Score(const X01Game& game);
// Whether the number pad's visit can be submitted: a total three darts can score that neither busts nor,
// with double-out, finishes from a score no double finish reaches; with double-in and nothing scored in
// the leg, only totals that can begin with a double.
bool canSubmitX01TypedVisit(const X01Game& game);
// With double-in and nothing scored yet in the leg: whether the number pad's visit total is refused
// (with a notice) because no visit that begins with a double makes it, such as 1. The total is passed
// back for the notice.
std::optional<std::int64_t> x01DoubleInRefusedTotal(const X01Game& game);

}  // namespace qv
