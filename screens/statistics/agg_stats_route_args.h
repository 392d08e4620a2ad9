#pragma once

#include <QMetaType>
#include <vector>

#include "domain/enums.h"
#include "statistics/agg_stats_value.h"

namespace qv {

// What the chooser hands the aggregated-statistics page: the game type and the chosen participants'
// values, in the order they were selected; only the list of that game type is filled.
struct AggStatsRouteArgs {
  GameType gameType = GameType::x01;
  std::vector<X01AggStatsValue> x01;
  std::vector<CricketAggStatsValue> cricket;
  std::vector<AtcAggStatsValue> atc;
};

}  // namespace qv

Q_DECLARE_METATYPE(qv::AggStatsRouteArgs)
