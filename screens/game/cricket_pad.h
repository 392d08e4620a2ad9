#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/cricket_game.h"
#include "domain/cricket_score.h"
#include "engines/notation/dart_notation.h"

namespace qv {

// The Cricket pad, board and score log as plain values over the game the controller holds; none of
// them sends anything.

// The dart of a Cricket key (10..20, 25, or 0 for the miss key) under the chosen ring: its label and
// points as the dart pad writes them, `index` the number less 10, a new uid, no points scored yet.
CricketScore cricketKeyDart(int number, std::optional<DartPadMultiplier> multiplier);

// The participant to throw, or none.
const ICricketParticipant* currentCricketParticipant(const CricketGame& game);
// The viewed participant, else the one to throw; none when neither is in the game.
const ICricketParticipant* shownCricketParticipant(const CricketGame& game);

// The marks of a participant on a number, the round being typed included (0 without an entry).
std::int64_t cricketMarks(const ICricketParticipant& participant, std::int64_t number);

// How the score log colours a dart's text: trebles, doubles (the bull included), a single bull
// written "SBull", misses ("0" or "miss" in any case), anything else.
enum class CricketDartTone { treble, doubleRing, singleBull, miss, plain };
CricketDartTone cricketDartTone(std::string_view label);

// One cell of the score log: a column's darts of one round (at most three shown) and their points.
struct CricketLogCell {
  std::vector<CricketScore> darts;
  std::int64_t points = 0;
};
// The score log of one participant: a column per team member in team order (the participant
// alone for a player or bot); a row per stretch of three darts per column. A team member's column
// holds only the darts that member threw.
struct CricketLogView {
  std::vector<std::string> columns;
  std::vector<std::vector<CricketLogCell>> rows;
};
CricketLogView cricketScoreLog(const ICricketParticipant& participant);

}  // namespace qv
