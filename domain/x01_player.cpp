/*
 * Instantiates the X01 player, bot and team templates once, with their score, statistics and
 * participant types complete; the header's extern declarations make other files link to these.
 */
#include "domain/x01_player.h"

#include <stdexcept>
#include <string>

#include "domain/participant_kinds_impl.h"
#include "domain/x01_game_score.h"
#include "domain/x01_game_statistics.h"
#include "domain/x01_participant.h"

namespace qv {

template class FamilyPlayer<X01Family>;
template class FamilyBot<X01Family>;
template class FamilyTeam<X01Family>;
template class DomainValue<X01Player, FamilyPlayerData<X01Family>>;
template class DomainValue<X01Bot, FamilyBotData<X01Family>>;
template class DomainValue<X01Team, FamilyTeamData<X01Family>>;

}  // namespace qv
