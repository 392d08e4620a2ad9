#pragma once

#include <cstdint>
#include <string_view>

#include "domain/enums.h"
#include "domain/x01_aggregated_statistics.h"
#include "domain/x01_game.h"
#include "domain/x01_player.h"
#include "repositories/frame/agg_stats_repository.h"
#include "repositories/frame/page_query.h"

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
// of them for 0, so a participant's value holds every start score it played). A failed count is logged and
// gives 0 for players and reaches the caller for teams.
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

}  // namespace qv
