/*
 * Holds the one compiled copy of the templates that make, rewrite and read a player's game
 * statistics rows, matching the extern declarations in the included header.
 */
#include "repositories/cricket/cricket_game_statistics_entity_mapper.h"

namespace qv::cricketmap {

template std::shared_ptr<CricketPlayerGameStatisticsModel> newGameStats<CricketPlayerGameStatisticsModel>(
    const CricketGameStatistics&);
template void updateGameStats<CricketPlayerGameStatisticsModel>(CricketPlayerGameStatisticsModel&,
                                                                const CricketGameStatistics&);
template CricketGameStatistics readGameStats<CricketPlayerGameStatisticsModel>(
    CricketPlayerGameStatisticsModel&);

}  // namespace qv::cricketmap
