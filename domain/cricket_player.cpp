#include "domain/cricket_player.h"

#include "domain/cricket_game_score.h"
#include "domain/cricket_participant.h"
#include "domain/cricket_statistics.h"
#include "domain/participant_kinds_impl.h"

namespace qv {

template class FamilyPlayer<CricketFamily>;
template class FamilyBot<CricketFamily>;
template class FamilyTeam<CricketFamily>;
template class DomainValue<CricketPlayer, FamilyPlayerData<CricketFamily>>;
template class DomainValue<CricketBot, FamilyBotData<CricketFamily>>;
template class DomainValue<CricketTeam, FamilyTeamData<CricketFamily>>;

}  // namespace qv
