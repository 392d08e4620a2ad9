/*
 * Gives uniform access to the score of a player, bot or team and instantiates their shared variant
 * class.
 */
#include "domain/atc_participant.h"

#include "domain/value/participant_variant_impl.h"

namespace qv {

const AtcGameScore& IAtcParticipant::gameScore() const {
  // The explicit reference return type matters: a deduced one would copy the score and leave a
  // dangling reference.
  return std::visit([](const auto& p) -> const AtcGameScore& { return p->gameScore; }, kind_);
}

void IAtcParticipant::ensureDependencies() { detail::ensureAll<AtcGameScore, AtcGameStatistics>(); }

template class ParticipantVariant<IAtcParticipant, AtcPlayer, AtcBot, AtcTeam>;

}  // namespace qv
