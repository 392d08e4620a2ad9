#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/cricket_game.h"

namespace qv::testing {

// The marks a participant's counters hold on `number`.
inline std::int64_t cricketMarksOn(const CricketCounters& counters, std::int64_t number) {
  const auto* counter = counters.get(std::to_string(number));
  return counter ? (*counter)->total : 0;
}

// A sure thrower's aim: treble (or bull) of the first enabled number, 20 down to 10 and then the
// bull, that the participant to throw has not closed; a miss once all are (the pad takes no closed number).
inline std::string cricketSureAim(const CricketGame& game) {
  const ICricketParticipant& current = game->participants.at(game->currentParticipantId);
  std::vector<std::int64_t> order;
  for (std::int64_t number = 20; number >= 10; --number) order.push_back(number);
  order.push_back(25);
  for (std::int64_t number : order) {
    const auto* status = game->settings->targetNumbers.get(std::to_string(number));
    if (!status || !(*status)->enabled) continue;
    if (cricketMarksOn(current.gameScore()->typedTargetNumbersStatus, number) < 3)
      return number == 25 ? "Bull" : "T" + std::to_string(number);
  }
  return "MISS";
}

}  // namespace qv::testing
