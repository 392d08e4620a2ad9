#pragma once

#include "repositories/frame/entity_family.h"
#include "store/schema/entities.h"

namespace qv {

using CricketPlayerFamily =
    EntityFamily<CricketPlayerModel, CricketPlayerGameScoreModel, CricketPlayerGameStatisticsModel>;
using CricketBotFamily =
    EntityFamily<CricketBotPlayerModel, CricketBotPlayerGameScoreModel, CricketBotPlayerGameStatisticsModel>;
using CricketTeamFamily =
    EntityFamily<CricketTeamModel, CricketTeamGameScoreModel, CricketTeamGameStatisticsModel>;

// The stored Cricket game graph: the shape every game shares, plus the target-number rows of the
// settings and of every statistics row (match, sets, legs and aggregated).
struct CricketGameGraph {
  using Game = CricketGameModel;
  using Families = TypeList<CricketPlayerFamily, CricketTeamFamily, CricketBotFamily>;

  template <class Row, class F>
  static constexpr void forEachGameOwnedMember(F&& f) {
    if constexpr (requires { &Row::targetNumbers; }) f(&Row::targetNumbers);
  }
};

}  // namespace qv
