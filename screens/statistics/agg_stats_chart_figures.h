#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QVariantList>
#include <QVariantMap>
#include <span>
#include <string>
#include <vector>

#include "domain/value/color.h"
#include "statistics/agg_stats_chart_series.h"
#include "statistics/date_range.h"

namespace qv {

// What one chart of the aggregated-statistics page draws: lines over the range's days, or (bands)
// columns over band labels. `percent` marks values read as percentages.
struct ChartFigures {
  std::vector<LineSeries> lines;
  std::vector<ColumnSeries> columns;
  std::vector<std::string> categories;
  bool bands = false;
  bool percent = false;
};

// The colours of series without one of their own, in order, after the participants' own.
std::span<const Color> chartPalette();

// The figures as the one chart component takes them: bands, categories, lines ({name, color, dashed,
// points: [{x, y}]}, x in ms since the epoch), columns ({name, color, counts}), legend ({name, color},
// lines before columns), the range's first and last days (rangeFirst, rangeLast: local midnights in ms),
// the date axis' ends (axisStart, axisEnd: dateAxisEnds, in ms), the value axis' ends and the step of
// its labels from 0 (valueMin, valueMax, valueStep: valueAxisScale of the highest value), its label
// format and the suffix of a value shown alone (valueSuffix). A series without a colour takes the one of its
// place in `colors`, or of the palette past them.
QVariantMap chartFiguresMap(const ChartFigures& figures, const DateRange& range,
                            std::span<const Color> colors);

// Charts as a list for a Repeater, with the roles key, title, titleKey, minAvgMax and figures (the
// chart's whole map, as chartFiguresMap makes it, with those fields). New charts with the same keys
// change the rows' figures in place, so charts that are open stay open.
class ChartListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList charts READ charts WRITE setCharts NOTIFY countChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { Key = Qt::UserRole + 1, Title, TitleKey, MinAvgMax, Figures };
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  QVariantList charts() const { return charts_; }
  void setCharts(const QVariantList& charts);
  int count() const { return int(charts_.size()); }

 Q_SIGNALS:
  void countChanged();

 private:
  QVariantList charts_;
};

}  // namespace qv
