#pragma once

#include <string_view>

#include "domain/cricket_aggregated_statistics.h"
#include "domain/cricket_game.h"
#include "repositories/frame/agg_stats_repository.h"
#include "repositories/frame/page_query.h"

namespace qv {

// The aggregated Cricket statistics rows of players (solo players and team members) or of teams,
// one row per user, game uid and participant uid, with its target-number rows (see
// AggStatsRepository). A failed count is logged and gives 0.
template <class Aggregated, class Participant>
using CricketAggStatsRepository =
    AggStatsRepository<Aggregated, Participant, CricketGame, PageQuery, CountQuery>;

class CricketPlayerAggStatsRepository
    : public CricketAggStatsRepository<CricketPlayerAggregatedStatistics, CricketPlayer> {
 public:
  static constexpr std::string_view kTypeName = "CricketPlayerAggStatsRepository";
};
class CricketTeamAggStatsRepository
    : public CricketAggStatsRepository<CricketTeamAggregatedStatistics, CricketTeam> {
 public:
  static constexpr std::string_view kTypeName = "CricketTeamAggStatsRepository";
};

}  // namespace qv
