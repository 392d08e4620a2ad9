/*
 * Ties the Cricket row, query, mapper, participant and aggregated types together at compile time,
 * as the side parameter that StoreAggStatsRepository is instantiated with. The shared base
 * supplies the types and an empty scope; the player and team structs each add a label and the
 * condition on the participant's name. Nothing here holds state, so a side is used through its
 * types and static members alone.
 */
#pragma once

#include "domain/cricket_aggregated_statistics.h"
#include "domain/cricket_game.h"
#include "repositories/cricket/cricket_agg_stats_mapper.h"
#include "repositories/cricket/cricket_agg_stats_repository.h"
#include "repositories/cricket/cricket_conditions.h"
#include "repositories/cricket/cricket_entity_family.h"
#include "repositories/frame/page_query.h"

namespace qv {

// What the Cricket player and team rows share for the store implementation: nothing but the user
// narrows the rows.
template <class RowT, class QueryT, class MapperT, class ParticipantT, class AggregatedT>
struct CricketAggStatsSide {
  using Graph = CricketGameGraph;
  using Row = RowT;
  using Query = QueryT;
  using Mapper = MapperT;
  using Participant = ParticipantT;
  using Aggregated = AggregatedT;
  using Game = CricketGame;
  using PageQuery = qv::PageQuery;
  using CountQuery = qv::CountQuery;
  // Empty because no setting of a game splits the Cricket rows: a page, a count and a game all
  // give the same scope.
  struct Scope {};
  static Scope scopeOf(const PageQuery&) { return {}; }
  static Scope scopeOf(const CountQuery&) { return {}; }
  static Scope scopeOf(const CricketGame&) { return {}; }
  // The scope has nothing to compare with, so the condition is left empty.
  static objectstore::Condition<Row> condition(Scope) { return {}; }
};

struct CricketPlayerAggStatsSide
    : CricketAggStatsSide<CricketPlayerAggStatsModel, CricketPlayerAggStatsModelQuery,
                          CricketPlayerAggStatsMapper, CricketPlayer, CricketPlayerAggregatedStatistics> {
  static constexpr const char* kName = "Cricket player";
  static objectstore::Condition<Row> nameCondition(const FilterMap& filters) {
    return cricketPlayerAggStatsNameCondition(filters);
  }
};
struct CricketTeamAggStatsSide
    : CricketAggStatsSide<CricketTeamAggStatsModel, CricketTeamAggStatsModelQuery, CricketTeamAggStatsMapper,
                          CricketTeam, CricketTeamAggregatedStatistics> {
  static constexpr const char* kName = "Cricket team";
  static objectstore::Condition<Row> nameCondition(const FilterMap& filters) {
    return cricketTeamAggStatsNameCondition(filters);
  }
};

}  // namespace qv
