#pragma once

#include <QMetaType>
#include <vector>

#include "domain/game_types.h"
#include "engines/controllers/agg_stats_controller.h"

namespace qv {

// The chosen participants' values of one game, in the order they were selected.
template <class Game>
using AggStatsValuesOf = std::vector<typename AggStatsControllersOf<Game>::Value>;

// What the chooser hands the aggregated-statistics page: the values of one game; the alternative held
// is the game.
struct AggStatsRouteArgs {
  GameTypes::VariantOf<AggStatsValuesOf> participants;

  GameType gameType() const { return static_cast<GameType>(participants.index()); }
};

}  // namespace qv

Q_DECLARE_METATYPE(qv::AggStatsRouteArgs)
