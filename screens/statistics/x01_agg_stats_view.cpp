#include "screens/statistics/x01_agg_stats_view.h"

#include <QColor>
#include <QVariantMap>

#include "domain/value/enum_info.h"
#include "statistics/agg_stats_chart_series.h"
#include "statistics/agg_stats_panel_figures.h"
#include "screens/statistics/stats_sections_variant.h"

namespace qv {
namespace {

QString text(std::string_view value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }

QDateTime dateOf(const DateTime& value) {
  return QDateTime::fromMSecsSinceEpoch(value.millisecondsSinceEpoch());
}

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
  Q_EMIT changed();
}

QDateTime X01AggStatsView::rangeStart() const { return dateOf(range_.start); }
QDateTime X01AggStatsView::rangeEnd() const { return dateOf(range_.end); }

QVariantList X01AggStatsView::chartCards(int component) const {
  const auto type = static_cast<MinAvgMaxType>(std::clamp(component, 0, 2));
  QVariantList cards;
  for (std::size_t position = 0; position < kX01ChartCards.size(); ++position) {
    const X01StatsFields field = kX01ChartCards[position];
    const X01ChartSeries series = x01ChartSeries(field, participants_, startScore_, range_, type);
    QVariantList lines;
    for (const LineSeries& line : series.lines) {
      QVariantList points;
      for (const ChartPoint& point : line.points) {
        points.append(QVariantMap{{QStringLiteral("x"), double(point.date.millisecondsSinceEpoch())},
                                  {QStringLiteral("y"), point.value}});
      }
      lines.append(QVariantMap{
          {QStringLiteral("name"), text(line.name)},
          {QStringLiteral("color"), line.color ? QVariant(QColor::fromRgba(line.color->argb)) : QVariant()},
          {QStringLiteral("dashed"), line.dashed},
          {QStringLiteral("points"), points}});
    }
    QVariantList columns;
    QStringList categories;
    for (const ColumnSeries& column : series.columns) {
      QVariantList counts;
      for (const LabelCountPoint& point : column.points) {
        counts.append(double(point.count));
        if (!categories.contains(text(point.label))) categories << text(point.label);
      }
      columns.append(
          QVariantMap{{QStringLiteral("name"), text(column.name)}, {QStringLiteral("counts"), counts}});
    }
    if (isBandChartField(field) && categories.isEmpty()) {
      for (std::size_t band = 0; band < (field == X01StatsFields::scoreIntervals ? 7u : 6u); ++band) {
        categories << text(field == X01StatsFields::scoreIntervals
                               ? scoreBandLabel(static_cast<X01ScoreIntervalsStatFields>(band))
                               : checkoutBandLabel(static_cast<X01CheckoutIntervalsStatFields>(band)));
      }
    }
    const auto name = EnumInfo<X01StatsFields>::kNames[std::size_t(field)];
    cards.append(QVariantMap{{QStringLiteral("key"), text(chartSectionKey(position, name))},
                             {QStringLiteral("field"), text(name)},
                             {QStringLiteral("titleKey"), titleKey(field)},
                             {QStringLiteral("minAvgMax"), isMinAvgMaxChartField(field)},
                             {QStringLiteral("bands"), isBandChartField(field)},
                             {QStringLiteral("categories"), categories},
                             {QStringLiteral("lines"), lines},
                             {QStringLiteral("columns"), columns}});
  }
  return cards;
}

QVariantList X01AggStatsView::panels(int group) const {
  const auto chosen = static_cast<X01StatsGroup>(std::clamp(group, 0, 2));
  QVariantList out;
  for (const X01AggStatsValue& participant : participants_) {
    QVariantMap panel =
        statsSectionsMap(x01AggStatsSections(chosen, x01RangeFigures(participant, startScore_, range_)));
    panel.insert(QStringLiteral("title"), text(aggStatsName(participant)));
    panel.insert(QStringLiteral("uid"), text(aggStatsUid(participant)));
    out.append(panel);
  }
  return out;
}

}  // namespace qv
