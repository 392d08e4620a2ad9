/*
 * Emits the team rows' create, update and read functions; without them the header's extern
 * declarations would leave callers unresolved at link time.
 */
#include "repositories/x01/x01_statistics_entity_mapper.h"

namespace qv::x01map {

template std::shared_ptr<X01TeamGameStatsModel> newGameStats<X01TeamGameStatsModel>(const X01GameStatistics&);
template void updateGameStats<X01TeamGameStatsModel>(X01TeamGameStatsModel&, const X01GameStatistics&);
template X01GameStatistics readGameStats<X01TeamGameStatsModel>(X01TeamGameStatsModel&);

}  // namespace qv::x01map
