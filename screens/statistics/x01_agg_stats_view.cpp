/*
 * Computes the X01 chart cards and participant panels from the inputs last given to setInputs.
 * Nothing is cached: each call to chartCards or panels works through the participants again, and
 * `changed` tells users when to ask anew. X01ChartCardsModel does so for the cards, calling
 * chartCards again when its view, the view's inputs or its own component change.
 */
#include "screens/statistics/x01_agg_stats_view.h"

#include <QVariantMap>
#include <algorithm>

#include "domain/value/enum_info.h"
#include "screens/statistics/agg_stats_chart_figures.h"
#include "screens/statistics/stats_sections_variant.h"
#include "statistics/agg_stats_chart_series.h"
#include "statistics/agg_stats_panel_figures.h"

namespace qv {
namespace {

// A string_view need not end in a null character, so the length is passed along.
QString text(std::string_view value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }

// The card titles: the figure's text key; legs and sets read the same in every language.
QString titleKey(X01StatsFields field) {
  switch (field) {
    case X01StatsFields::gamesPlayed:
      return QStringLiteral("gamesPlayed");
    case X01StatsFields::first9dartsAvg:
      return QStringLiteral("first9DartsAverageLabel");
    case X01StatsFields::roundScore:
      return QStringLiteral("roundScore");
    case X01StatsFields::dartsPerLeg:
      return QStringLiteral("dartsPerLeg");
    case X01StatsFields::scoreIntervals:
      return QStringLiteral("scoreIntervalsLabel");
    case X01StatsFields::checkout:
      return QStringLiteral("checkoutScore");
    case X01StatsFields::hitAttempts:
      return QStringLiteral("hitsPerAttempts");
    case X01StatsFields::checkoutIntervals:
      return QStringLiteral("checkoutIntervalsLabel");
    case X01StatsFields::legsWon:
      return QStringLiteral("legs");
    case X01StatsFields::setsWon:
      return QStringLiteral("sets");
    case X01StatsFields::matchesWon:
      return QStringLiteral("matches");
    case X01StatsFields::breakOfThrow:
      return QStringLiteral("breakOfThrow");
    case X01StatsFields::holdOfThrow:
      return QStringLiteral("holdOfThrow");
    // A field without a title here gets an empty key, so a field added to kX01ChartCards needs a
    // case above.
    default:
      return {};
  }
}

}  // namespace

X01AggStatsView::X01AggStatsView(QObject* parent) : QObject(parent) {}

void X01AggStatsView::setInputs(std::vector<X01AggStatsValue> participants, std::int64_t startScore,
                                DateRange range) {
  participants_ = std::move(participants);
  startScore_ = startScore;
  range_ = range;
  // Emitted once all three inputs are in place, because a connected X01ChartCardsModel recomputes
  // its cards right away.
  Q_EMIT changed();
}

QVariantList X01AggStatsView::chartCards(int component) const {
  // A component outside 0 to 2 is moved to the nearest end, so 5 counts as 2 and -1 as 0.
  const auto type = static_cast<MinAvgMaxType>(std::clamp(component, 0, 2));
  QVariantList cards;
  for (std::size_t position = 0; position < kX01ChartCards.size(); ++position) {
    const X01StatsFields field = kX01ChartCards[position];
    X01ChartSeries series = x01ChartSeries(field, participants_, startScore_, range_, type);
    ChartFigures figures{.lines = std::move(series.lines),
                         .columns = std::move(series.columns),
                         .bands = isBandChartField(field)};
    // The categories are the labels of all columns, each once, in the order first met: columns
    // with A, B and B, C give A, B, C.
    for (const ColumnSeries& column : figures.columns) {
      for (const LabelCountPoint& point : column.points) {
        if (std::ranges::find(figures.categories, point.label) == figures.categories.end()) {
          figures.categories.push_back(point.label);
        }
      }
    }
    // A band chart without any points would have no categories, so it gets the full set of band
    // labels: seven for score intervals (0 to 6), six for checkout intervals (0 to 5). A further
    // band field would need its own count and labels, as anything but scoreIntervals is taken for
    // checkout here.
    if (figures.bands && figures.categories.empty()) {
      for (std::size_t band = 0; band < (field == X01StatsFields::scoreIntervals ? 7u : 6u); ++band) {
        figures.categories.emplace_back(
            field == X01StatsFields::scoreIntervals
                ? scoreBandLabel(static_cast<X01ScoreIntervalsStatFields>(band))
                : checkoutBandLabel(static_cast<X01CheckoutIntervalsStatFields>(band)));
      }
    }
    // The cards colour their series in order, not by participant.
    QVariantMap card = chartFiguresMap(figures, range_, {});
    // Indexed by the enum's value, so the names must stand in the order of X01StatsFields.
    const auto name = EnumInfo<X01StatsFields>::kNames[std::size_t(field)];
    card.insert(QStringLiteral("key"), text(chartSectionKey(position, name)));
    card.insert(QStringLiteral("field"), text(name));
    card.insert(QStringLiteral("titleKey"), titleKey(field));
    card.insert(QStringLiteral("minAvgMax"), isMinAvgMaxChartField(field));
    cards.append(card);
  }
  return cards;
}

void X01ChartCardsModel::setView(X01AggStatsView* view) {
  if (view == view_) return;
  // The old view is let go first, or its changes would go on refreshing these cards. view_ is a
  // QPointer, so a view destroyed in the meantime reads as null and is skipped.
  if (view_) disconnect(view_, nullptr, this, nullptr);
  view_ = view;
  if (view_) connect(view_, &X01AggStatsView::changed, this, &X01ChartCardsModel::refresh);
  // The cards are renewed before viewChanged goes out, so a handler sees those of the new view.
  refresh();
  Q_EMIT viewChanged();
}

void X01ChartCardsModel::setMinAvgMaxType(int type) {
  if (type == minAvgMaxType_) return;
  // Stored as given; chartCards brings it into range, so 5 stays readable as 5 while the cards
  // show component 2.
  minAvgMaxType_ = type;
  refresh();
  Q_EMIT minAvgMaxTypeChanged();
}

void X01ChartCardsModel::refresh() { setCharts(view_ ? view_->chartCards(minAvgMaxType_) : QVariantList()); }

QVariantList X01AggStatsView::panels(int group) const {
  const auto chosen = static_cast<X01StatsGroup>(std::clamp(group, 0, 2));
  QVariantList out;
  for (const X01AggStatsValue& participant : participants_) {
    // Works from the inside out: the participant's figures for the start score and range, then the
    // chosen group's sections, then their map. The title and uid are added to that same map,
    // beside the section lists.
    QVariantMap panel =
        statsSectionsMap(x01AggStatsSections(chosen, x01RangeFigures(participant, startScore_, range_)));
    panel.insert(QStringLiteral("title"), text(aggStatsName(participant)));
    panel.insert(QStringLiteral("uid"), text(aggStatsUid(participant)));
    out.append(panel);
  }
  return out;
}

}  // namespace qv
