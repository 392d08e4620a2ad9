#include "screens/statistics/agg_stats_chart_figures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDateTime>
#include <QSignalSpy>
#include <QStringList>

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

// The value axis' top leaves headroom over the highest point or count and is never below 1; a
// one-day range still spans a day, and the date axis runs on past both ends; percentages read with
// a percent sign.
TEST(ChartFiguresMap, AxesFollowTheFiguresAndTheRange) {
  struct Case {
    const char* name;
    ChartFigures figures;
    DateRange range;
    double valueMax;
    int axisDays;
    QString labelFormat;
  };
  const Case cases[] = {
      {"lines",
       {.lines = {{.name = "a", .points = {{dec(2), 40.0}, {dec(3), 50.0}}}}},
       {dec(1), dec(7)},
       55.0,
       6,
       "%g"},
      {"columns over one day",
       {.columns = {{.name = "a", .points = {{"0", 20}}}}, .bands = true},
       {dec(4), dec(4)},
       22.0,
       1,
       "%g"},
      {"nothing, percent", {.percent = true}, {dec(1), dec(2)}, 1.0, 1, "%g%"},
  };
  for (const Case& c : cases) {
    const QVariantMap map = chartFiguresMap(c.figures, c.range, {});
    EXPECT_DOUBLE_EQ(map["valueMax"].toDouble(), c.valueMax) << c.name;
    // The range's days and a twenty-fifth of them on each side, where the first and last markers
    // are drawn whole.
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(c.range.start.millisecondsSinceEpoch());
    const qint64 margin = c.axisDays * 86'400'000LL / 25;
    EXPECT_EQ(map["axisStart"].toDateTime(), first.addMSecs(-margin)) << c.name;
    EXPECT_EQ(map["axisEnd"].toDateTime(), first.addMSecs(c.axisDays * 86'400'000LL + margin)) << c.name;
    EXPECT_EQ(map["labelFormat"].toString(), c.labelFormat) << c.name;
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
