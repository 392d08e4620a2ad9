#pragma once

#include <string>
#include <vector>

#include "domain/cricket_aggregated_statistics.h"
#include "domain/cricket_game.h"
#include "domain/user.h"
#include "repositories/frame/agg_stats_mapper.h"
#include "store/schema/entities.h"

namespace qv {

// Converts one participant's match statistics of a Cricket game to an aggregated-statistics row and
// back. Row: CricketPlayerAggStatsModel (participant CricketPlayer, keyed by playerUid) or
// CricketTeamAggStatsModel (CricketTeam, teamUid). Stateless; any thread; stored rows only inside
// their transaction.
// - toEntity: a new row (id 0, new uid) stamped with the game's uid and date, linked to the user by
//   id; update fills the rest.
// - update: rewrites name, participant uid, colour and figures from the participant's match
//   statistics and replaces the target-number rows: the total first (number 0), then one per entry
//   of the per-number map, a 0 entry (misses) included. Uid, date, game uid and user stay.
// - add: puts the next row (in query order) into the items grouped by participant uid, in the order
//   of each uid's first row, each with {local day: [records in row order]}; a record carries the
//   row's id and, as its uid, the game's uid. A row without a participant uid is left out; a row
//   that cannot be read leaves the items as they were.
template <class Row, class Participant, class Aggregated>
class CricketAggStatsMapper : public AggStatsMapper<CricketAggStatsMapper<Row, Participant, Aggregated>, Row,
                                                    Participant, CricketGame> {
 public:
  Row toEntity(const Participant& participant, const CricketGame& game, const User& user) const;
  void update(const Participant& participant, Row& row) const;
  void add(OrderedMap<std::string, Aggregated>& items, Row& row) const;
};

using CricketPlayerAggStatsMapper =
    CricketAggStatsMapper<CricketPlayerAggStatsModel, CricketPlayer, CricketPlayerAggregatedStatistics>;
using CricketTeamAggStatsMapper =
    CricketAggStatsMapper<CricketTeamAggStatsModel, CricketTeam, CricketTeamAggregatedStatistics>;

extern template class CricketAggStatsMapper<CricketPlayerAggStatsModel, CricketPlayer,
                                            CricketPlayerAggregatedStatistics>;
extern template class CricketAggStatsMapper<CricketTeamAggStatsModel, CricketTeam,
                                            CricketTeamAggregatedStatistics>;

}  // namespace qv
