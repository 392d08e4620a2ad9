#include "screens/statistics/agg_stats_chart_figures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSignalSpy>
#include <QStringList>

#include "statistics/chart_date_axis.h"
#include "tests/support/december_days.h"

namespace qv {
namespace {

using testing::dec;

QStringList field(const QVariantList& list, const char* key) {
  QStringList out;
  for (const QVariant& v : list) out << v.toMap().value(key).toString();
  return out;
}

// Colours: a series' own, else its place among the given colours, else the palette past them; the
// legend lists lines before columns.
TEST(ChartFiguresMap, SeriesTakeTheirOwnColourThenTheGivenOnesThenThePalette) {
  const Color own(0xFF112233), anna(0xFFAA0000);
  const ChartFigures figures{
      .lines = {{.name = "hits"}, {.name = "attempts", .color = own, .dashed = true}, {.name = "third"}},
      .columns = {{.name = "bands", .points = {{"0", 2}, {"1-29", 5}}}}};
  const QVariantMap map = chartFiguresMap(figures, {dec(1), dec(7)}, std::vector<Color>{anna});
  const QString palette2 = QColor::fromRgba(chartPalette()[2].argb).name(QColor::HexArgb);
  EXPECT_EQ(field(map["lines"].toList(), "color"), (QStringList{"#ffaa0000", "#ff112233", palette2}));
  EXPECT_EQ(field(map["columns"].toList(), "color"), QStringList{"#ffaa0000"});
  EXPECT_EQ(field(map["legend"].toList(), "name"), (QStringList{"hits", "attempts", "third", "bands"}));
  EXPECT_EQ(field(map["lines"].toList(), "dashed"), (QStringList{"false", "true", "false"}));
}

// The value axis is valueAxisScale's over the highest point or count, with room for markers on a line
// chart's 0 and a share's 100 %, none for columns; percentages read with a percent sign on the axis and
// beside a value; the date
// axis is the range's (dateAxisEnds), its first and last days given as local midnights.
TEST(ChartFiguresMap, AxesFollowTheFiguresAndTheRange) {
  struct Case {
    const char* name;
    ChartFigures figures;
    DateRange range;
    double valueMin, valueMax, valueStep;
    QString labelFormat;
    QString valueSuffix;
  };
  const Case cases[] = {
      {"lines",
       {.lines = {{.name = "a", .points = {{dec(2), 40.0}, {dec(3), 50.0}}}}},
       {dec(1), dec(7)},
       -2.4,
       60.0,
       20.0,
       "%g",
       ""},
      {"columns over one day",
       {.columns = {{.name = "a", .points = {{"0", 20}}}}, .bands = true},
       {dec(4), dec(4)},
       0.0,
       30.0,
       10.0,
       "%g",
       ""},
      {"a share of 100 %",
       {.lines = {{.name = "a", .points = {{dec(2), 100.0}, {dec(3), 50.0}}}}, .percent = true},
       {dec(1), dec(7)},
       -4.0,
       104.0,
       20.0,
       "%g%",
       "%"},
      {"no share", {.percent = true}, {dec(1), dec(2)}, -4.0, 104.0, 20.0, "%g%", "%"},
  };
  for (const Case& c : cases) {
    const QVariantMap map = chartFiguresMap(c.figures, c.range, {});
    EXPECT_DOUBLE_EQ(map["valueMin"].toDouble(), c.valueMin) << c.name;
    EXPECT_DOUBLE_EQ(map["valueMax"].toDouble(), c.valueMax) << c.name;
    EXPECT_DOUBLE_EQ(map["valueStep"].toDouble(), c.valueStep) << c.name;
    EXPECT_EQ(map["labelFormat"].toString(), c.labelFormat) << c.name;
    EXPECT_EQ(map["valueSuffix"].toString(), c.valueSuffix) << c.name;
    const DateAxisEnds ends = dateAxisEnds(c.range);
    EXPECT_EQ(map["axisStart"].toDouble(), double(ends.from.millisecondsSinceEpoch())) << c.name;
    EXPECT_EQ(map["axisEnd"].toDouble(), double(ends.until.millisecondsSinceEpoch())) << c.name;
    EXPECT_EQ(map["rangeFirst"].toDouble(), double(c.range.start.millisecondsSinceEpoch())) << c.name;
    EXPECT_EQ(map["rangeLast"].toDouble(), double(c.range.end.millisecondsSinceEpoch())) << c.name;
  }
}

// Charts with the same keys change the rows in place; other keys make the list anew.
TEST(ChartListModel, SameKeysChangeTheRowsInPlace) {
  const auto chart = [](const char* key, double top) {
    return QVariantMap{{"key", key}, {"title", QString(key).toUpper()}, {"valueMax", top}};
  };
  ChartListModel model;
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  model.setCharts({chart("0-rounds", 1), chart("1-legsWon", 2)});
  model.setCharts({chart("0-rounds", 5), chart("1-legsWon", 6)});
  EXPECT_EQ(resets.size(), 1);
  EXPECT_EQ(changes.size(), 1);
  EXPECT_EQ(model.index(1).data(ChartListModel::Title).toString(), "1-LEGSWON");
  EXPECT_EQ(model.index(1).data(ChartListModel::Figures).toMap()["valueMax"].toDouble(), 6.0);
  EXPECT_FALSE(model.index(0).data(ChartListModel::MinAvgMax).toBool());
  model.setCharts({chart("0-hitRate", 1)});
  EXPECT_EQ(resets.size(), 2);
  EXPECT_EQ(model.count(), 1);
}

}  // namespace
}  // namespace qv
