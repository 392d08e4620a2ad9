#pragma once

#include "domain/x01_game.h"

namespace qv {

// Throws RepositoryError(damaged) when a stored X01 game's score rows disagree with each other:
// within a leg of a participant's log (each filed leg and the leg in play) every visit leaves what
// the one before it left minus its points (or, a bust, the same), from the game's start score on;
// a filed leg with visits has its statistics record when its set keeps those of other legs, and
// no leg's record (the leg in play's while the match is on) counts more visits than the leg holds;
// a team's visit names one of its members. Of the legs played (of each set those up to the last
// one won in it, before the leg in play) every participant has filed the same, leaving out only a
// leg that ended before its first turn, and a team member those in which the team's log names it;
// a leg is in play only once the legs before it were filed; a finished game's winner counts the
// match won. A log that lost a visit's row (or holds a row of another log), or rows of an older
// save beside the newer ones, read as damaged, never as a shorter or different game. Team
// members' own logs copy the team's visits and are not chained.
void checkX01ScoresAgree(const X01Game& game);

}  // namespace qv
