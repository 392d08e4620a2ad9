#pragma once

#include "repositories/frame/store_agg_stats_repository.h"
#include "repositories/x01/x01_agg_stats_repository.h"

namespace qv {

// The player and team sides of the store implementations, in x01_agg_stats_sides.h.
struct X01PlayerAggStatsSide;
struct X01TeamAggStatsSide;

// The store implementations; each reads the store from the holder on every call.
class X01PlayerAggStatsRepositoryImpl final
    : public StoreAggStatsRepository<X01PlayerAggStatsSide, X01PlayerAggStatsRepository> {
 public:
  using StoreAggStatsRepository::StoreAggStatsRepository;
};
class X01TeamAggStatsRepositoryImpl final
    : public StoreAggStatsRepository<X01TeamAggStatsSide, X01TeamAggStatsRepository> {
 public:
  using StoreAggStatsRepository::StoreAggStatsRepository;
};

// Compiled once, in x01_agg_stats_store.cpp.
extern template class StoreAggStatsRepository<X01PlayerAggStatsSide, X01PlayerAggStatsRepository>;
extern template class StoreAggStatsRepository<X01TeamAggStatsSide, X01TeamAggStatsRepository>;

}  // namespace qv
