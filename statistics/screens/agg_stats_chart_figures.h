#pragma once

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
// lines before columns), the date axis' ends (axisStart, axisEnd), the value axis' top (valueMax, with
// headroom over the highest value) and its label format. A series without a colour takes the one of
// its place in `colors`, or of the palette past them.
QVariantMap chartFiguresMap(const ChartFigures& figures, const DateRange& range, std::span<const Color> colors);

}  // namespace qv
