/*
 * Describes the X01 player and team rows to a store implementation shared between kinds of
 * statistics. Each side bundles the row, query, mapper and domain types with the conditions that
 * select rows. A page query, a count query or a game is first reduced to a scope, here the start
 * score, which condition then turns into a filter on the rows.
 */
#pragma once

#include <cstdint>

#include "domain/x01_aggregated_statistics.h"
#include "domain/x01_game.h"
#include "domain/x01_player.h"
#include "repositories/frame/column_condition.h"
#include "repositories/x01/x01_agg_stats_mapper.h"
#include "repositories/x01/x01_agg_stats_repository.h"
#include "repositories/x01/x01_entity_family.h"

namespace qv {

// What the X01 player and team rows share for the store implementation: the start score narrows
// the rows.
template <class RowT, class QueryT, class MapperT, class ParticipantT, class AggregatedT>
struct X01AggStatsSide {
  using Graph = X01GameGraph;
  using Row = RowT;
  using Query = QueryT;
  using Mapper = MapperT;
  using Participant = ParticipantT;
  using Aggregated = AggregatedT;
  using Game = X01Game;
  using PageQuery = AggStatsPageQuery;
  using CountQuery = AggStatsCountQuery;
  using Scope = std::int64_t;
  // The three overloads give the same kind of value, so saves, pages and counts can all narrow
  // rows through one condition.
  static Scope scopeOf(const AggStatsPageQuery& query) { return query.gamePoints; }
  static Scope scopeOf(const AggStatsCountQuery& query) { return query.gamePoints; }
  static Scope scopeOf(const X01Game& game) { return game->settings->points; }
  // A scope of 0 gives an empty condition, which leaves the start score open; 501 selects only
  // rows with gamePoints 501.
  static objectstore::Condition<Row> condition(Scope points) {
    if (points == 0) return {};
    return Query::gamePoints().equals(points);
  }
  static objectstore::Condition<Row> nameCondition(const FilterMap& filters) {
    return columnCondition(filters, "name", Query::name());
  }
};

struct X01PlayerAggStatsSide
    : X01AggStatsSide<X01PlayerAggStatsModel, X01PlayerAggStatsModelQuery, X01PlayerAggStatsMapper, X01Player,
                      X01PlayerAggregatedStatistics> {
  static constexpr const char* kName = "X01 player";
};
struct X01TeamAggStatsSide : X01AggStatsSide<X01TeamAggStatsModel, X01TeamAggStatsModelQuery,
                                             X01TeamAggStatsMapper, X01Team, X01TeamAggregatedStatistics> {
  static constexpr const char* kName = "X01 team";
};

}  // namespace qv
