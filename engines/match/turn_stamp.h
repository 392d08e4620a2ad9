#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "domain/family_game.h"
#include "engines/match/match_flow.h"

namespace qv {

// The turn an input was made for: the game, the participant to throw, the set and leg, and the
// visit of that participant the input belongs to. Input whose turn has passed (a double tap, a tap
// that raced a change of turn) is dropped instead of being booked to the next thrower.
//
// Each family tells the visit by an overload `turnVisitOf(const Participant&)` found beside its
// participant type: X01 counts the visits in the leg, Around the clock names the visit the next dart
// joins.
struct TurnStamp {
  std::string gameUid;
  std::string participantId;
  std::int64_t set = 0;
  std::int64_t leg = 0;
  std::size_t visit = 0;

  // The turn `game` stands at now.
  template <class G>
  static TurnStamp of(const FamilyGame<G>& game) {
    const auto* current = currentParticipant(game);
    return TurnStamp{.gameUid = game->uid,
                     .participantId = game->currentParticipantId,
                     .set = game->settings->currentSet,
                     .leg = game->settings->currentLeg,
                     .visit = current ? turnVisitOf(*current) : 0};
  }
  bool operator==(const TurnStamp&) const = default;
};

}  // namespace qv
