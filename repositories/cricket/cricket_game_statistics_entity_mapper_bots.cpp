/*
 * Compiles the making, rewriting and reading of a bot's game statistics rows, which the included
 * header declares extern, so that other units link to these definitions.
 */
#include "repositories/cricket/cricket_game_statistics_entity_mapper.h"

namespace qv::cricketmap {

template std::shared_ptr<CricketBotPlayerGameStatisticsModel>
newGameStats<CricketBotPlayerGameStatisticsModel>(const CricketGameStatistics&);
template void updateGameStats<CricketBotPlayerGameStatisticsModel>(CricketBotPlayerGameStatisticsModel&,
                                                                   const CricketGameStatistics&);
template CricketGameStatistics readGameStats<CricketBotPlayerGameStatisticsModel>(
    CricketBotPlayerGameStatisticsModel&);

}  // namespace qv::cricketmap
