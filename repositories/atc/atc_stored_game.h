#pragma once

#include <type_traits>

#include "domain/atc_game.h"
#include "repositories/atc/atc_game_entity_mapper.h"
#include "repositories/frame/entity_family.h"
#include "store/schema/query_properties.h"

namespace qv {

// The stored Around-the-clock game for the games repository frame. Its participants keep score and
// statistics in their own JSON columns, so they own no rows but a team's members; the page and
// count read no filter column.
struct AtcStoredGame {
  using Game = AtcGameModel;
  using Families = TypeList<>;
  using Domain = AtcGame;
  using Mapper = AtcGameEntityMapper;
  using GameQuery = AtcGameModelQuery;
  static constexpr const char* kGameName = "Around-the-clock";

  template <class Row, class F>
  static constexpr void forEachGameOwnedMember(F&& f) {
    if constexpr (std::is_same_v<Row, AtcTeamModel>) f(&Row::players);
  }
};

}  // namespace qv
