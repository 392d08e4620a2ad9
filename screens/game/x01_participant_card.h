#pragma once

#include <cstdint>
#include <string>

#include "domain/x01_game.h"
#include "domain/x01_participant.h"

namespace qv {

// The texts of one X01 participant card: the avatar's initials and the chips (sets and legs won,
// average per visit, checkout rate, darts per leg of the match so far).
struct X01CardFigures {
  std::string initials;
  std::string sets;
  std::string legs;
  std::string average;
  std::string checkoutRate;
  std::string dartsPerLeg;
};

// The legs chip counts the legs won in `currentSet` only.
X01CardFigures x01CardFigures(const IX01Participant& participant, std::int64_t currentSet);

// A card is highlighted when its participant is the viewed one; when nobody is viewed, when it is the
// participant to throw.
bool x01CardHighlighted(const X01Game& game, const std::string& uid);

// How many lines of chips fit a card with `height` inside it: both lines from 140 (wide screens) or
// 100, the sets and legs line alone from 90 or 65, else none.
int x01CardChipLines(double height, bool wide);

}  // namespace qv
