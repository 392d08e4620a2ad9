/*
 * Holds the skill values of the X01 bots and the order of numbers around the board, and answers
 * lookups in both.
 */
#include "engines/bot/x01_bot_skill.h"

#include <array>
#include <stdexcept>
#include <string>

namespace qv {
namespace {

// A row does not name its level; its position does, so inserting or reordering rows shifts the
// levels after them.
constexpr std::array<X01BotSkill, 20> kSkillByLevel = {{
    {23, 0.04, 0.1, 0.05, 0.5, {15, 2, 8, 35}},       {27, 0.05, 0.13, 0.08, 0.53, {18, 2.3, 8, 33}},
    {31, 0.06, 0.16, 0.1, 0.55, {21, 2.6, 7.9, 32}},  {35, 0.08, 0.2, 0.13, 0.57, {23, 3, 7.8, 30}},
    {40, 0.1, 0.25, 0.16, 0.59, {26, 3.3, 7.8, 28}},  {45, 0.12, 0.31, 0.2, 0.61, {29, 3.6, 7.7, 26}},
    {51, 0.15, 0.38, 0.24, 0.63, {32, 3.9, 7.7, 25}}, {56, 0.17, 0.41, 0.27, 0.65, {35, 4.2, 7.6, 23}},
    {61, 0.2, 0.44, 0.3, 0.67, {37, 4.5, 7.6, 21}},   {66, 0.22, 0.47, 0.33, 0.69, {40, 4.8, 7.5, 19}},
    {71, 0.25, 0.49, 0.35, 0.71, {43, 5.2, 7.5, 18}}, {76, 0.28, 0.51, 0.37, 0.73, {46, 5.5, 7.4, 16}},
    {80, 0.3, 0.52, 0.39, 0.75, {48, 5.8, 7.4, 14}},  {85, 0.33, 0.54, 0.41, 0.78, {51, 6.1, 7.3, 12}},
    {89, 0.35, 0.55, 0.43, 0.8, {54, 6.4, 7.3, 11}},  {92, 0.36, 0.56, 0.44, 0.82, {57, 6.7, 7.2, 9}},
    {95, 0.38, 0.57, 0.47, 0.84, {60, 7, 7.2, 7}},    {97, 0.39, 0.58, 0.49, 0.87, {62, 7.4, 7.1, 5}},
    {99, 0.4, 0.59, 0.51, 0.9, {65, 7.7, 7.1, 4}},    {101, 0.41, 0.6, 0.52, 0.94, {68, 8, 7, 2}},
}};

// Board numbers clockwise from the top.
constexpr std::array<int, 20> kClockwise = {20, 1,  18, 4,  13, 6,  10, 15, 2,  17,
                                            3,  19, 7,  16, 8,  11, 14, 9,  12, 5};

}  // namespace

const X01BotSkill& x01BotSkill(int level) {
  if (level < kMinBotLevel || level > kMaxBotLevel) {
    throw std::out_of_range("bot level out of range: " + std::to_string(level));
  }
  // Level 1 reads row 0. The reference points into a constant table and stays valid for the whole
  // run.
  return kSkillByLevel[static_cast<std::size_t>(level - 1)];
}

// Gives the number before and the number after in clockwise order, wrapping at both ends: 20 has 5
// and 1, and 5 has 12 and 20. A number not on the ring, such as 25, gives a default value.
BoardNeighbours boardNeighbours(int number) {
  for (std::size_t i = 0; i < kClockwise.size(); ++i) {
    if (kClockwise[i] == number) {
      // The size is added before 1 is subtracted because the index is unsigned and would wrap
      // below zero at the first entry.
      return {kClockwise[(i + kClockwise.size() - 1) % kClockwise.size()],
              kClockwise[(i + 1) % kClockwise.size()]};
    }
  }
  return {};
}

}  // namespace qv
