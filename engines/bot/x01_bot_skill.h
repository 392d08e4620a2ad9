#pragma once

namespace qv {

// How likely a miss lands in each kind of place; relative weights, not chances.
struct X01BotMissWeights {
  double sameNumberSingle = 0;
  double neighbourSameRing = 0;
  double neighbourSingle = 0;
  double miss = 0;
};

// The throwing skill of one computer-opponent level.
struct X01BotSkill {
  double expectedAverage = 0;
  double trebleHitChance = 0;
  double doubleHitChance = 0;
  double bullHitChance = 0;
  double singleHitChance = 0;
  X01BotMissWeights missWeights;
};

inline constexpr int kMinBotLevel = 1;
inline constexpr int kMaxBotLevel = 20;

// The skill of a level from 1 to 20; throws std::out_of_range for any other level.
const X01BotSkill& x01BotSkill(int level);

// The two neighbours of a board number 1 to 20: left is anticlockwise, right clockwise.
struct BoardNeighbours {
  int left = 0;
  int right = 0;
};
// Neighbours of a board number; {0, 0} for anything that is not 1 to 20.
BoardNeighbours boardNeighbours(int number);

}  // namespace qv
