#pragma once

#include "platform/objectstore/condition.h"
#include "repositories/frame/column_condition.h"
#include "repositories/frame/grid_filter_condition.h"
#include "store/schema/entities.h"
#include "store/schema/query_properties.h"

namespace qv {

// The Cricket columns of the games and statistics searches: each the condition its column's grid
// conditions make (see columnCondition), empty when the column gives none.

// "status": the stored status name of the game.
inline objectstore::Condition<CricketGameModel> cricketGameStatusCondition(const FilterMap& filters) {
  return columnCondition(filters, "status", CricketGameModelQuery::gameStatus());
}
// "participants": the name of a player or team row (bots take no part).
inline objectstore::Condition<CricketPlayerModel> cricketPlayerParticipantsCondition(
    const FilterMap& filters) {
  return columnCondition(filters, "participants", CricketPlayerModelQuery::name());
}
inline objectstore::Condition<CricketTeamModel> cricketTeamParticipantsCondition(const FilterMap& filters) {
  return columnCondition(filters, "participants", CricketTeamModelQuery::name());
}
// "name": the participant's name on an aggregated-statistics row.
inline objectstore::Condition<CricketPlayerAggStatsModel> cricketPlayerAggStatsNameCondition(
    const FilterMap& filters) {
  return columnCondition(filters, "name", CricketPlayerAggStatsModelQuery::name());
}
inline objectstore::Condition<CricketTeamAggStatsModel> cricketTeamAggStatsNameCondition(
    const FilterMap& filters) {
  return columnCondition(filters, "name", CricketTeamAggStatsModelQuery::name());
}

}  // namespace qv
