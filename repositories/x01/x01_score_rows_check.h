#pragma once

#include "domain/x01_game.h"

namespace qv {

// Throws RepositoryError(damaged) when a stored X01 game's score rows disagree with each other:
// within a leg of a participant's log (each filed leg and the leg in play) every visit leaves what
// the one before it left minus its points (or, a bust, the same), from the game's start score on;
// a filed leg with visits has its statistics record when its set keeps those of other legs, and
// no leg's record (the leg in play's while the match is on) counts more visits than the leg holds;
// a team's visit names one of its members. A log that lost a visit's row (or holds a row of another
// log) reads as damaged, never as a shorter or different game. Team members' own logs copy the
// team's visits and are not chained.
void checkX01ScoresAgree(const X01Game& game);

}  // namespace qv
