#pragma once

#include <cstdint>
#include <string_view>

#include "domain/enums.h"
#include "domain/x01_aggregated_statistics.h"
#include "domain/x01_game.h"
#include "repositories/frame/agg_stats_repository.h"
#include "repositories/frame/column_condition.h"
#include "repositories/frame/page_query.h"
#include "repositories/x01/x01_agg_stats_mapper.h"
#include "repositories/x01/x01_entity_family.h"

namespace qv {

// A page or count request of aggregated statistics: the rows of one game type and start score, or of
// every start score when gamePoints is 0.
struct AggStatsPageQuery : PageQuery {
  GameType gameType = GameType::x01;
  std::int64_t gamePoints = 0;
};
struct AggStatsCountQuery : CountQuery {
  GameType gameType = GameType::x01;
  std::int64_t gamePoints = 0;
};

// The aggregated X01 statistics rows of players (and team members) or of teams, one row per user,
// game uid (compared without regard to case), start score and participant uid, with seven child
// records (see AggStatsRepository). Pages and counts read the rows of the query's start score (all
// of them for 0, so a participant's value holds every start score it played). A failed count is logged and gives 0 for players and reaches the caller for teams.
template <class Aggregated, class Participant>
using X01AggStatsRepository =
    AggStatsRepository<Aggregated, Participant, X01Game, AggStatsPageQuery, AggStatsCountQuery>;

class X01PlayerAggStatsRepository : public X01AggStatsRepository<X01PlayerAggregatedStatistics, X01Player> {
 public:
  static constexpr std::string_view kTypeName = "X01PlayerAggStatsRepository";
};
class X01TeamAggStatsRepository : public X01AggStatsRepository<X01TeamAggregatedStatistics, X01Team> {
 public:
  static constexpr std::string_view kTypeName = "X01TeamAggStatsRepository";
};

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
  static Scope scopeOf(const AggStatsPageQuery& query) { return query.gamePoints; }
  static Scope scopeOf(const AggStatsCountQuery& query) { return query.gamePoints; }
  static Scope scopeOf(const X01Game& game) { return game->settings->points; }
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
  static constexpr bool kCountFailureGivesZero = true;
  static constexpr const char* kName = "X01 player";
};
struct X01TeamAggStatsSide : X01AggStatsSide<X01TeamAggStatsModel, X01TeamAggStatsModelQuery, X01TeamAggStatsMapper,
                                             X01Team, X01TeamAggregatedStatistics> {
  static constexpr bool kCountFailureGivesZero = false;
  static constexpr const char* kName = "X01 team";
};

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

}  // namespace qv
