#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <span>

#include "screens/statistics/agg_stats_route_args.h"
#include "screens/statistics/x01_agg_stats_view.h"
#include "statistics/date_range.h"

namespace qv {

// Each listed game's part of the aggregated-statistics page: the QML files of this module that show its
// table and chart views (each takes `view`: the game's View, or the page's face), whether its figures
// depend on the start score, and its figures: a View of its own that `show` keeps current, or the
// table groups, panels and chart sections the face gives.
template <class Game>
struct AggStatsPageOf;

template <>
struct AggStatsPageOf<X01Game> {
  static constexpr const char* kTablesPage = "X01AggStatsPanels.qml";
  static constexpr const char* kChartsPage = "X01AggStatsCharts.qml";
  static constexpr bool kByStartScore = true;
  using View = X01AggStatsView;
  static void show(View& view, const AggStatsValuesOf<X01Game>& values, std::int64_t startScore,
                   const DateRange& range) {
    view.setInputs(values, startScore, range);
  }
};

// A game shown as one panel per participant and chart sections over every participant.
struct AggStatsSectionsPage {
  static constexpr const char* kTablesPage = "AggStatsParticipantPanels.qml";
  static constexpr const char* kChartsPage = "AggStatsChartSections.qml";
  static constexpr bool kByStartScore = false;
};

template <>
struct AggStatsPageOf<CricketGame> : AggStatsSectionsPage {
  // As L10n keys; the panels start at the first.
  static QStringList groups() { return {QStringLiteral("score"), QStringLiteral("wins")}; }
  static QVariantList panels(std::span<const CricketAggStatsValue> values, const DateRange& range, int group);
  static QVariantList chartSections(std::span<const CricketAggStatsValue> values, const DateRange& range);
};

template <>
struct AggStatsPageOf<AtcGame> : AggStatsSectionsPage {
  static QStringList groups() { return {}; }
  static QVariantList panels(std::span<const AtcAggStatsValue> values, const DateRange& range, int group);
  static QVariantList chartSections(std::span<const AtcAggStatsValue> values, const DateRange& range);
};

}  // namespace qv
