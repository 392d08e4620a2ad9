/*
 * Ties the X01 graph, mapper and query types together as one compile-time description, used
 * through type aliases and static functions. Its conditions each read one entry of a filter map
 * and turn it into a condition on a column of the game, player or team rows.
 */
#pragma once

#include <string_view>

#include "domain/x01_game.h"
#include "repositories/frame/column_condition.h"
#include "repositories/x01/x01_entity_family.h"
#include "repositories/x01/x01_game_entity_mapper.h"
#include "store/schema/query_properties.h"

namespace qv {

// The stored X01 game for the games repository frame: its graph, mapper and query properties.
struct X01StoredGame : X01GameGraph {
  using Domain = X01Game;
  using Mapper = X01GameEntityMapper;
  using GameQuery = X01GameModelQuery;
  using PlayerQuery = X01PlayerModelQuery;
  using TeamQuery = X01TeamModelQuery;
  static constexpr const char* kGameName = "X01";

  static objectstore::Condition<X01GameModel> statusCondition(const FilterMap& filters) {
    return columnCondition(filters, "status", X01GameModelQuery::gameStatus());
  }
  // Players and teams are both filtered by the "participants" entry, each against its own name
  // column.
  static objectstore::Condition<X01PlayerModel> playerParticipantsCondition(const FilterMap& filters) {
    return columnCondition(filters, "participants", X01PlayerModelQuery::name());
  }
  static objectstore::Condition<X01TeamModel> teamParticipantsCondition(const FilterMap& filters) {
    return columnCondition(filters, "participants", X01TeamModelQuery::name());
  }
};

}  // namespace qv
