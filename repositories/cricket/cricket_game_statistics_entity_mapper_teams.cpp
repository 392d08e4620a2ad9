/*
 * Defines the team versions of the three game statistics templates, for making, rewriting and
 * reading rows; units that include the header link to them.
 */
#include "repositories/cricket/cricket_game_statistics_entity_mapper.h"

namespace qv::cricketmap {

template std::shared_ptr<CricketTeamGameStatisticsModel> newGameStats<CricketTeamGameStatisticsModel>(
    const CricketGameStatistics&);
template void updateGameStats<CricketTeamGameStatisticsModel>(CricketTeamGameStatisticsModel&,
                                                              const CricketGameStatistics&);
template CricketGameStatistics readGameStats<CricketTeamGameStatisticsModel>(CricketTeamGameStatisticsModel&);

}  // namespace qv::cricketmap
