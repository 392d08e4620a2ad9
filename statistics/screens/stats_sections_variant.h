#pragma once

#include <QVariantMap>

#include "statistics/x01_match_stats_sections.h"

namespace qv {

// A panel's rows for QML: rows ({labelKey, label, value}), minAvgMaxRows ({labelKey, min, avg, max}) and
// counts ({label, count}).
QVariantMap statsSectionsMap(const StatsSections& sections);

}  // namespace qv
