#pragma once

#include "domain/cricket_game.h"

namespace qv {

// Throws objectstore::FormatError when a stored Cricket game's score rows disagree with each other:
// every log of a participant or team member (each filed leg and the leg in play) holds whole rounds
// of three entries and no dart twice; no leg's statistics record (the leg in play's while the match
// is on) counts more rounds than its log holds; a team's dart names one of its members; the settings
// keep a target number in play. A log that
// lost a dart's row, or holds rows of an older save beside the newer ones, reads as damaged.
void checkCricketScoresAgree(const CricketGame& game);

}  // namespace qv
