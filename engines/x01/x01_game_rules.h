#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/x01_game.h"

namespace qv {

// Tests on an X01 game shared by the visit, advance and undo use cases. Pure functions.

// Legs needed to win a set, or sets to win the match: N for first to N, N / 2 rounded up for best of N.
std::int64_t x01WinThreshold(WinType winType, std::int64_t target);

// Whether some participant has won the current set (with two-legs difference, by a lead of two).
bool isX01SetWon(const X01Game& game);
// Whether some participant has won the match; two-legs difference plays no part.
bool isX01MatchWon(const X01Game& game);
// The first participant in play order with the most sets won; none without participants.
std::optional<IX01Participant> x01MatchWinner(const X01Game& game);

// The participant whose turn it is, or nullptr when currentParticipantId names none.
const IX01Participant* currentX01Participant(const X01Game& game);
// The participant after (or before) `uid` in play order, wrapping around; empty without participants.
std::string nextX01ParticipantId(const X01Game& game, const std::string& uid);
std::string previousX01ParticipantId(const OrderedMap<std::string, IX01Participant>& participants,
                                     const std::string& uid);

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
