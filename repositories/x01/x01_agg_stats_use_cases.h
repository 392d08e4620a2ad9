/*
 * Binds the shared statistics use cases to the X01 repositories, participants and game, once for
 * players and once for teams. Paging and counting use parameter records of their own because they
 * carry a start score, and the two functions below turn those records into repository queries. The
 * get, count and delete parameters are the same type for players and teams, so the repository
 * bound into the use case decides which rows are meant.
 */
#pragma once

#include <cstdint>

#include "repositories/frame/agg_stats_use_cases.h"
#include "repositories/x01/x01_agg_stats_repository.h"

namespace qv {

// The use cases of the aggregated X01 statistics, for players and for teams (see
// agg_stats_use_cases.h); pages and counts read the rows of one start score.

template <class Participant>
using SaveX01StatisticsParams = SaveStatisticsParams<Participant, X01Game>;
// Offset, limit and start score reach the query unchanged, zeros included, so a caller sets
// gamePoints to choose the start score.
struct GetX01StatisticsParams {
  std::int64_t userId = 0;
  std::int64_t offset = 0;
  std::int64_t limit = 0;
  int sortFlags = 0;
  FilterMap filters;
  GameType gameType = GameType::x01;
  std::int64_t gamePoints = 0;
};
struct CountX01StatisticsParams {
  std::int64_t userId = 0;
  int sortFlags = 0;
  FilterMap filters;
  GameType gameType = GameType::x01;
  std::int64_t gamePoints = 0;
};
using DeleteX01StatisticsParams = DeleteStatisticsParams;

// The query is fixed to GameType::x01, so p.gameType has no effect on it, and the user id stays
// behind in p. With offset 20, limit 10 and gamePoints 501 the query holds those same three
// numbers.
inline AggStatsPageQuery statisticsPageQuery(const GetX01StatisticsParams& p) {
  AggStatsPageQuery query;
  query.sortFlags = p.sortFlags;
  query.filters = p.filters;
  query.offset = p.offset;
  query.limit = p.limit;
  query.gameType = GameType::x01;
  query.gamePoints = p.gamePoints;
  return query;
}
// Carries the same filters and start score as the page query but no offset or limit, so the count
// is not cut to one page.
inline AggStatsCountQuery statisticsCountQuery(const CountX01StatisticsParams& p) {
  AggStatsCountQuery query;
  query.sortFlags = p.sortFlags;
  query.filters = p.filters;
  query.gameType = GameType::x01;
  query.gamePoints = p.gamePoints;
  return query;
}

using SaveX01PlayersStatisticsParams = SaveX01StatisticsParams<X01Player>;
using SaveX01TeamsStatisticsParams = SaveX01StatisticsParams<X01Team>;
using GetX01PlayersStatisticsParams = GetX01StatisticsParams;
using GetX01TeamsStatisticsParams = GetX01StatisticsParams;
using CountX01PlayersStatisticsParams = CountX01StatisticsParams;
using CountX01TeamsStatisticsParams = CountX01StatisticsParams;
using DeleteX01PlayersStatisticsParams = DeleteX01StatisticsParams;
using DeleteX01TeamsStatisticsParams = DeleteX01StatisticsParams;

using SaveX01PlayersStatisticsUseCase =
    SaveStatisticsUseCase<X01PlayerAggStatsRepository, X01Player, X01Game>;
using SaveX01TeamsStatisticsUseCase = SaveStatisticsUseCase<X01TeamAggStatsRepository, X01Team, X01Game>;
using GetX01PlayersStatisticsUseCase =
    GetStatisticsUseCase<X01PlayerAggStatsRepository, GetX01StatisticsParams>;
using GetX01TeamsStatisticsUseCase = GetStatisticsUseCase<X01TeamAggStatsRepository, GetX01StatisticsParams>;
using CountX01PlayersStatisticsUseCase =
    CountStatisticsUseCase<X01PlayerAggStatsRepository, CountX01StatisticsParams>;
using CountX01TeamsStatisticsUseCase =
    CountStatisticsUseCase<X01TeamAggStatsRepository, CountX01StatisticsParams>;
using DeleteX01PlayersStatisticsUseCase = DeleteStatisticsUseCase<X01PlayerAggStatsRepository>;
using DeleteX01TeamsStatisticsUseCase = DeleteStatisticsUseCase<X01TeamAggStatsRepository>;
using DeleteAllX01PlayersStatisticsUseCase = DeleteAllStatisticsUseCase<X01PlayerAggStatsRepository>;
using DeleteAllX01TeamsStatisticsUseCase = DeleteAllStatisticsUseCase<X01TeamAggStatsRepository>;

}  // namespace qv
