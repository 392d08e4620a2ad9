#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/user.h"
#include "domain/x01_aggregated_statistics.h"
#include "domain/x01_game.h"
#include "domain/x01_player.h"
#include "repositories/frame/agg_stats_mapper.h"
#include "store/schema/entities.h"

namespace qv {

// Converts one participant's match statistics of a game to an aggregated-statistics row and back.
// Row: X01PlayerAggStatsModel (participant X01Player, keyed by playerUid) or X01TeamAggStatsModel
// (X01Team, teamUid). Stateless; any thread; stored rows only inside their transaction.
// - toEntity: a new row (id 0, new uid) stamped with the game's uid, start score and date, linked to
//   the user by id, with seven new child records.
// - update: rewrites name, participant uid, colour and figures from the participant; the seven
//   child records are rewritten in place (made when missing), so a re-save leaves no orphans.
// - toStatistics: the row's figures as one X01Statistics carrying the row's id; a missing child
//   reads as its default.
// - add: puts the next row (in query order) into the items grouped by participant uid, in the order
//   of each uid's first row, each with {start score: {local day: [records in row order]}}; a row
//   without a participant uid is left out; a row that cannot be read leaves the items as they were.
template <class Row, class Participant, class Aggregated>
class X01AggStatsMapper
    : public AggStatsMapper<X01AggStatsMapper<Row, Participant, Aggregated>, Row, Participant, X01Game> {
 public:
  Row toEntity(const Participant& participant, const X01Game& game, const User& user) const;
  void update(const Participant& participant, Row& row) const;
  X01Statistics toStatistics(Row& row) const;
  void add(OrderedMap<std::string, Aggregated>& items, Row& row) const;
};

using X01PlayerAggStatsMapper =
    X01AggStatsMapper<X01PlayerAggStatsModel, X01Player, X01PlayerAggregatedStatistics>;
using X01TeamAggStatsMapper = X01AggStatsMapper<X01TeamAggStatsModel, X01Team, X01TeamAggregatedStatistics>;

extern template class X01AggStatsMapper<X01PlayerAggStatsModel, X01Player, X01PlayerAggregatedStatistics>;
extern template class X01AggStatsMapper<X01TeamAggStatsModel, X01Team, X01TeamAggregatedStatistics>;

}  // namespace qv
