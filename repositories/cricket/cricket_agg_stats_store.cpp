/*
 * Instantiates the store repository for the player and team sides, giving the header's extern
 * template declarations their one definition.
 */
#include "repositories/cricket/cricket_agg_stats_store.h"

#include "repositories/cricket/cricket_agg_stats_sides.h"
#include "repositories/frame/store_agg_stats_repository_definitions.h"

namespace qv {

template class StoreAggStatsRepository<CricketPlayerAggStatsSide, CricketPlayerAggStatsRepository>;
template class StoreAggStatsRepository<CricketTeamAggStatsSide, CricketTeamAggStatsRepository>;

}  // namespace qv
