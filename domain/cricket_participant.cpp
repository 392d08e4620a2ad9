/*
 * Forwards calls on a Cricket participant to the player, bot or team it holds, and instantiates
 * their shared variant base.
 */
#include "domain/cricket_participant.h"

#include "domain/value/participant_variant_impl.h"

namespace qv {

const CricketGameScore& ICricketParticipant::gameScore() const {
  // The spelled-out return type keeps this a reference into the held participant; a deduced one
  // would copy the score and leave the caller with a dangling reference.
  return std::visit([](const auto& p) -> const CricketGameScore& { return p->gameScore; }, kind_);
}

ICricketParticipant ICricketParticipant::copyWith(Copy copy) const {
  return std::visit(
      [&](const auto& p) -> ICricketParticipant {
        return p.copyWith({.startedFirst = copy.startedFirst,
                           .gameScore = copy.gameScore,
                           .gameStatistics = copy.gameStatistics});
      },
      kind_);
}

void ICricketParticipant::ensureDependencies() {
  detail::ensureAll<CricketGameScore, CricketGameStatistics>();
}

template class ParticipantVariant<ICricketParticipant, CricketPlayer, CricketBot, CricketTeam>;

}  // namespace qv
