/*
 * Converts typed chart figures into the map the chart component draws from, and serves lists of
 * such maps to QML as a model. One pass over the lines and columns builds the series and the
 * legend and finds the highest value, from which the value axis is then scaled. The model keeps
 * each chart as a whole map and looks its roles up by name, so role names and map keys must match.
 */
#include "screens/statistics/agg_stats_chart_figures.h"

#include <QColor>
#include <QStringList>
#include <algorithm>
#include <array>

#include "statistics/chart_date_axis.h"
#include "statistics/chart_value_axis.h"

namespace qv {
namespace {

constexpr std::array<Color, 8> kPalette = {Color(0xFF2196F3), Color(0xFFE91E63), Color(0xFF4CAF50),
                                           Color(0xFFFF9800), Color(0xFF9C27B0), Color(0xFF00BCD4),
                                           Color(0xFF795548), Color(0xFF607D8B)};

QString text(const std::string& s) { return QString::fromStdString(s); }
QString colorText(Color color) { return QColor::fromRgba(color.argb).name(QColor::HexArgb); }

// The palette goes by the series' own place, not by its distance past the given colours. With two
// colours given, series 2 takes kPalette[2] and series 9 takes kPalette[1], as 9 % 8 is 1.
Color colorAt(std::size_t i, std::span<const Color> colors) {
  return i < colors.size() ? colors[i] : kPalette[i % kPalette.size()];
}

}  // namespace

std::span<const Color> chartPalette() { return kPalette; }

// Lines and columns each count their places from 0, so the first column and a first line without
// its own colour share a colour.
QVariantMap chartFiguresMap(const ChartFigures& figures, const DateRange& range,
                            std::span<const Color> colors) {
  // Starting at 0 gives the value axis a defined top even when there are no points or all values
  // are negative.
  double top = 0;
  QVariantList lines, columns, legend;
  for (std::size_t i = 0; i < figures.lines.size(); ++i) {
    const LineSeries& line = figures.lines[i];
    QVariantList points;
    for (const ChartPoint& p : line.points) {
      points << QVariantMap{{"x", double(p.date.millisecondsSinceEpoch())}, {"y", p.value}};
      top = std::max(top, p.value);
    }
    const QString color = colorText(line.color.value_or(colorAt(i, colors)));
    lines << QVariantMap{
        {"name", text(line.name)}, {"color", color}, {"dashed", line.dashed}, {"points", points}};
    legend << QVariantMap{{"name", text(line.name)}, {"color", color}};
  }
  for (std::size_t i = 0; i < figures.columns.size(); ++i) {
    QVariantList counts;
    for (const LabelCountPoint& p : figures.columns[i].points) {
      counts << double(p.count);
      top = std::max(top, double(p.count));
    }
    const QString color = colorText(colorAt(i, colors));
    columns << QVariantMap{{"name", text(figures.columns[i].name)}, {"color", color}, {"counts", counts}};
    legend << QVariantMap{{"name", text(figures.columns[i].name)}, {"color", color}};
  }
  QStringList categories;
  for (const std::string& c : figures.categories) categories << text(c);
  const DateAxisEnds ends = dateAxisEnds(range);
  // Columns stand on 0 and draw no marker there.
  const ValueAxisScale scale = valueAxisScale(top, figures.percent, !figures.bands);
  const auto ms = [](const DateTime& at) { return double(at.millisecondsSinceEpoch()); };
  return {{"bands", figures.bands},
          {"categories", categories},
          {"lines", lines},
          {"columns", columns},
          {"legend", legend},
          {"rangeFirst", ms(range.start.toLocal().startOfDay())},
          {"rangeLast", ms(range.end.toLocal().startOfDay())},
          {"axisStart", ms(ends.from)},
          {"axisEnd", ms(ends.until)},
          {"valueMin", scale.min},
          {"valueMax", scale.max},
          {"valueStep", scale.step},
          {"labelFormat", figures.percent ? QStringLiteral("%g%") : QStringLiteral("%g")},
          {"valueSuffix", figures.percent ? QStringLiteral("%") : QString()}};
}

// The list is flat: a valid parent is a row, and rows have no children.
int ChartListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ChartListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const QVariantMap chart = charts_[index.row()].toMap();
  if (role == Figures) return chart;
  if (role == MinAvgMax) return chart.value(QStringLiteral("minAvgMax"), false);
  const QByteArray name = roleNames().value(role);
  // A field the chart lacks reads as an empty string, so text bindings still get a string; an
  // unknown role gives an invalid value.
  return name.isEmpty() ? QVariant() : chart.value(QString::fromLatin1(name), QString());
}

QHash<int, QByteArray> ChartListModel::roleNames() const {
  return {
      {Key, "key"}, {Title, "title"}, {TitleKey, "titleKey"}, {MinAvgMax, "minAvgMax"}, {Figures, "figures"}};
}

void ChartListModel::setCharts(const QVariantList& charts) {
  const auto keys = [](const QVariantList& list) {
    QStringList out;
    for (const QVariant& chart : list) out << chart.toMap().value(QStringLiteral("key")).toString();
    return out;
  };
  // Keys are compared in order, so the same charts in another order cause a reset. An empty list
  // is reset too, because it has no first and last row to name in dataChanged.
  if (!charts.isEmpty() && keys(charts) == keys(charts_)) {
    charts_ = charts;
    // No roles are named, which tells views that all of them may have changed.
    Q_EMIT dataChanged(index(0), index(count() - 1));
    return;
  }
  beginResetModel();
  charts_ = charts;
  endResetModel();
  Q_EMIT countChanged();
}

}  // namespace qv
