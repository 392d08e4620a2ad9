#pragma once

#include "repositories/cricket/cricket_agg_stats_repository.h"
#include "repositories/frame/store_agg_stats_repository.h"

namespace qv {

// The player and team sides of the store implementations, in cricket_agg_stats_sides.h.
struct CricketPlayerAggStatsSide;
struct CricketTeamAggStatsSide;

// The store implementations; each reads the store from the holder on every call.
class CricketPlayerAggStatsRepositoryImpl final
    : public StoreAggStatsRepository<CricketPlayerAggStatsSide, CricketPlayerAggStatsRepository> {
 public:
  using StoreAggStatsRepository::StoreAggStatsRepository;
};
class CricketTeamAggStatsRepositoryImpl final
    : public StoreAggStatsRepository<CricketTeamAggStatsSide, CricketTeamAggStatsRepository> {
 public:
  using StoreAggStatsRepository::StoreAggStatsRepository;
};

// Compiled once, in cricket_agg_stats_store.cpp.
extern template class StoreAggStatsRepository<CricketPlayerAggStatsSide, CricketPlayerAggStatsRepository>;
extern template class StoreAggStatsRepository<CricketTeamAggStatsSide, CricketTeamAggStatsRepository>;

}  // namespace qv
