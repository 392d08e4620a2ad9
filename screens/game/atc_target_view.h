#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "domain/atc_game.h"

namespace qv {

// What the Around-the-clock screens show of one participant's targets, worked out from the game
// alone (no Qt): texts, the marks of the list and of the board, the pad's dart slots and where the
// list scrolls.

enum class AtcTargetMark { neutral, current, hit, missed };

// The 21 targets in list order: 1..20, then the bull.
inline constexpr int kAtcTargetCount = 21;
std::int64_t atcTargetOfCell(int cell);

// The ring letter of a target: "D" when doubles count (one dart per double, or the doubles mode),
// "T" for trebles, else none.
std::string atcRingPrefix(const AtcGameSettings& settings);
// The scoreboard's target text: "Bull" for 25, the ring letter and the number up to 20, and ""
// once the participant is done (the screen shows its own word then).
std::string atcScoreboardTargetText(std::int64_t target, const AtcGameSettings& settings);
// The participants sheet's shorter form: "BULL", "FIN" once done, else as the scoreboard.
std::string atcSheetTargetText(std::int64_t target, const AtcGameSettings& settings);
// Hits over the visits of the leg in play.
std::int64_t atcLegHits(const IAtcParticipant& participant);

// The list's cells: the winner sees every target hit, the others after the match only the targets
// tried and never hit; while the game runs the current target stands out and passed ones are hit.
std::array<AtcTargetMark, kAtcTargetCount> atcListMarks(const AtcGame& game,
                                                        const IAtcParticipant& participant);
// The board's segments and bull, in the same order: after the match every tried target is hit for
// the winner and missed for the others; the current target comes first in every case.
std::array<AtcTargetMark, kAtcTargetCount> atcBoardMarks(const AtcGame& game,
                                                         const IAtcParticipant& participant);

// The visit in progress of the participant to throw, slot by slot: 1 hit, 0 miss, -1 empty. All
// empty when a new visit is due or nobody is to throw.
std::array<int, 3> atcPadSlots(const AtcGame& game);

// Where the target list scrolls: the cell to show and the offset that centres its row where the
// ends allow, for a grid of `columns` columns of cells `ratio` times wider than high, 5 apart.
int atcScrollCell(std::int64_t currentTarget, bool finished);
double atcTargetListOffset(int cell, int columns, double ratio, double width, double height);

}  // namespace qv
