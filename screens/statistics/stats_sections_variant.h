#pragma once

#include <QVariantMap>

#include "statistics/cricket_match_stats_sections.h"
#include "statistics/x01_match_stats_sections.h"

namespace qv {

// A panel's rows for QML: rows ({labelKey, label, value}), minAvgMaxRows ({labelKey, min, avg, max}) and
// counts ({label, count}).
QVariantMap statsSectionsMap(const StatsSections& sections);

// A Cricket panel's rows for QML: rows ({labelKey, value}) and hits ({label or labelKey, singles,
// doubles, trebles, total, darts, score}).
QVariantMap cricketSectionsMap(const CricketStatsSections& sections);

}  // namespace qv
