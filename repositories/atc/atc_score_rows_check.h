#pragma once

#include "domain/atc_game.h"

namespace qv {

// Throws RepositoryError(damaged) when a stored Around-the-clock game's rows disagree with each
// other. Each participant row holds its score and statistics whole, so what can disagree is one row
// against another: every participant and team member has filed the same legs, all of them before
// the game's current leg; a team member's sets and legs won are its team's; a finished game's winner
// counts the match won. Rows of two saves put together read as damaged, never as a game that was
// not played.
void checkAtcScoresAgree(const AtcGame& game);

}  // namespace qv
