/*
 * Gathers the Cricket graph, domain type, mapper and queries into one traits type that shared
 * templates take as their parameter. The owned-row description is inherited from the graph, and
 * the condition functions pass the filter map unchanged to the Cricket condition builders.
 */
#pragma once

#include "domain/cricket_game.h"
#include "repositories/cricket/cricket_conditions.h"
#include "repositories/cricket/cricket_entity_family.h"
#include "repositories/cricket/cricket_game_entity_mapper.h"

namespace qv {

// The stored Cricket game for the games repository frame: its graph, mapper and queries.
struct CricketStoredGame : CricketGameGraph {
  using Domain = CricketGame;
  using Mapper = CricketGameEntityMapper;
  using GameQuery = CricketGameModelQuery;
  using PlayerQuery = CricketPlayerModelQuery;
  using TeamQuery = CricketTeamModelQuery;
  static constexpr const char* kGameName = "Cricket";

  // Conditions the game row itself, while the two functions below condition participant rows,
  // hence the differing result types.
  static objectstore::Condition<CricketGameModel> statusCondition(const FilterMap& filters) {
    return cricketGameStatusCondition(filters);
  }
  static objectstore::Condition<CricketPlayerModel> playerParticipantsCondition(const FilterMap& filters) {
    return cricketPlayerParticipantsCondition(filters);
  }
  static objectstore::Condition<CricketTeamModel> teamParticipantsCondition(const FilterMap& filters) {
    return cricketTeamParticipantsCondition(filters);
  }
};

}  // namespace qv
