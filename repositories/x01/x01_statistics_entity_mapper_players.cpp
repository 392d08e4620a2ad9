/*
 * Holds the one explicit instantiation of the player rows' create, update and read templates,
 * matching the header's extern declarations signature for signature.
 */
#include "repositories/x01/x01_statistics_entity_mapper.h"

namespace qv::x01map {

template std::shared_ptr<X01PlayerGameStatsModel> newGameStats<X01PlayerGameStatsModel>(
    const X01GameStatistics&);
template void updateGameStats<X01PlayerGameStatsModel>(X01PlayerGameStatsModel&, const X01GameStatistics&);
template X01GameStatistics readGameStats<X01PlayerGameStatsModel>(X01PlayerGameStatsModel&);

}  // namespace qv::x01map
