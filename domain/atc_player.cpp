/*
 * Instantiates the player, bot and team templates for AtcFamily, with their value bases, so that
 * their member definitions are emitted here for other sources to link against.
 */
#include "domain/atc_player.h"

#include "domain/atc_participant.h"
#include "domain/atc_score.h"
#include "domain/atc_statistics.h"
#include "domain/participant_kinds_impl.h"

namespace qv {

template class FamilyPlayer<AtcFamily>;
template class FamilyBot<AtcFamily>;
template class FamilyTeam<AtcFamily>;
template class DomainValue<AtcPlayer, FamilyPlayerData<AtcFamily>>;
template class DomainValue<AtcBot, FamilyBotData<AtcFamily>>;
template class DomainValue<AtcTeam, FamilyTeamData<AtcFamily>>;

}  // namespace qv
