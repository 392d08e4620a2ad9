#pragma once

#include "domain/cricket_game.h"

namespace qv {

// Throws RepositoryError(damaged) when a stored Cricket game's score rows disagree with each other:
// every log of a participant or team member (each filed leg and the leg in play) holds whole rounds
// of three entries and no dart twice; no leg's statistics record (the leg in play's while the match
// is on) counts more rounds than its log holds; a team's dart names one of its members; the settings
// keep a target number in play; every participant has filed the same legs, and a team member those
// in which its team's log names it, all before the game's current one; a finished game's winner
// counts the match won. A log that lost a dart's
// row, or rows of an older save beside the newer ones, read as damaged.
void checkCricketScoresAgree(const CricketGame& game);

}  // namespace qv
