/*
 * Names the save, get, count, delete and delete-all operations on aggregated Cricket statistics by
 * binding the shared use-case templates to the player or the team repository. Getting and counting
 * use one parameter struct each, the same for players and teams, and two inline functions turn
 * these into the repository's query types.
 */
#pragma once

#include <cstdint>

#include "repositories/cricket/cricket_agg_stats_repository.h"
#include "repositories/frame/agg_stats_use_cases.h"

namespace qv {

// The use cases of the aggregated Cricket statistics, for players and for teams (see
// agg_stats_use_cases.h). A page takes the limit asked for (0: every participant).

struct GetCricketStatisticsParams {
  std::int64_t userId = 0;
  std::int64_t offset = 0;
  std::int64_t limit = 0;
  int sortFlags = 0;
  FilterMap filters;
};
// Has no offset or limit, since a count is not paged.
struct CountCricketStatisticsParams {
  std::int64_t userId = 0;
  int sortFlags = 0;
  FilterMap filters;
};

// The values go in by position, and offset and limit have the same type, so swapping them would
// still compile: offset 20 with limit 10 would become offset 10 with limit 20. The user id is no
// part of the query.
inline PageQuery statisticsPageQuery(const GetCricketStatisticsParams& p) {
  return PageQuery{p.sortFlags, p.filters, p.offset, p.limit};
}
// Passes the same flags and filters as the page query, so a total and its pages agree when both
// are asked with equal values.
inline CountQuery statisticsCountQuery(const CountCricketStatisticsParams& p) {
  return CountQuery{p.sortFlags, p.filters};
}

using SaveCricketPlayersStatisticsParams = SaveStatisticsParams<CricketPlayer, CricketGame>;
using SaveCricketTeamsStatisticsParams = SaveStatisticsParams<CricketTeam, CricketGame>;
using GetCricketPlayersStatisticsParams = GetCricketStatisticsParams;
using GetCricketTeamsStatisticsParams = GetCricketStatisticsParams;
using CountCricketPlayersStatisticsParams = CountCricketStatisticsParams;
using CountCricketTeamsStatisticsParams = CountCricketStatisticsParams;
using DeleteCricketPlayersStatisticsParams = DeleteStatisticsParams;
using DeleteCricketTeamsStatisticsParams = DeleteStatisticsParams;

using SaveCricketPlayersStatisticsUseCase =
    SaveStatisticsUseCase<CricketPlayerAggStatsRepository, CricketPlayer, CricketGame>;
using SaveCricketTeamsStatisticsUseCase =
    SaveStatisticsUseCase<CricketTeamAggStatsRepository, CricketTeam, CricketGame>;
using GetCricketPlayersStatisticsUseCase =
    GetStatisticsUseCase<CricketPlayerAggStatsRepository, GetCricketStatisticsParams>;
using GetCricketTeamsStatisticsUseCase =
    GetStatisticsUseCase<CricketTeamAggStatsRepository, GetCricketStatisticsParams>;
using CountCricketPlayersStatisticsUseCase =
    CountStatisticsUseCase<CricketPlayerAggStatsRepository, CountCricketStatisticsParams>;
using CountCricketTeamsStatisticsUseCase =
    CountStatisticsUseCase<CricketTeamAggStatsRepository, CountCricketStatisticsParams>;
using DeleteCricketPlayersStatisticsUseCase = DeleteStatisticsUseCase<CricketPlayerAggStatsRepository>;
using DeleteCricketTeamsStatisticsUseCase = DeleteStatisticsUseCase<CricketTeamAggStatsRepository>;
using DeleteAllCricketPlayersStatisticsUseCase = DeleteAllStatisticsUseCase<CricketPlayerAggStatsRepository>;
using DeleteAllCricketTeamsStatisticsUseCase = DeleteAllStatisticsUseCase<CricketTeamAggStatsRepository>;

}  // namespace qv
