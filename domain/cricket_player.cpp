/*
 * Instantiates the Cricket player, bot and team classes, which the header declares as extern
 * templates, and builds bots by level.
 */
#include "domain/cricket_player.h"

#include <stdexcept>
#include <string>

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

CricketBot CricketBot::withLevel(std::int64_t level) {
  // Both ends are allowed, so 1 and 20 pass while 0 and 21 throw before a bot is built.
  if (level < 1 || level > 20) throw std::out_of_range("no bot level " + std::to_string(level));
  return CricketBot(Args{.level = level, .name = "Bot Level " + std::to_string(level)});
}

}  // namespace qv
