/*
 * Compiles the shared store repository's template code once for the X01 player rows and once for
 * the team rows.
 */
#include "repositories/x01/x01_agg_stats_store.h"

#include "repositories/frame/store_agg_stats_repository_definitions.h"
#include "repositories/x01/x01_agg_stats_sides.h"

namespace qv {

template class StoreAggStatsRepository<X01PlayerAggStatsSide, X01PlayerAggStatsRepository>;
template class StoreAggStatsRepository<X01TeamAggStatsSide, X01TeamAggStatsRepository>;

}  // namespace qv
