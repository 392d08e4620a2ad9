/*
 * Instantiates the create, update and read templates for the bot rows, which the header declares
 * extern, so that units including it link to these definitions.
 */
#include "repositories/x01/x01_statistics_entity_mapper.h"

namespace qv::x01map {

template std::shared_ptr<X01BotPlayerGameStatsModel> newGameStats<X01BotPlayerGameStatsModel>(
    const X01GameStatistics&);
template void updateGameStats<X01BotPlayerGameStatsModel>(X01BotPlayerGameStatsModel&,
                                                          const X01GameStatistics&);
template X01GameStatistics readGameStats<X01BotPlayerGameStatsModel>(X01BotPlayerGameStatsModel&);

}  // namespace qv::x01map
