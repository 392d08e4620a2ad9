#include "screens/statistics/date_axis_labels.h"

#include <QCategoryAxis>
#include <QDateTime>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "l10n/qml/date_text.h"
#include "statistics/chart_date_axis.h"

namespace qv {
namespace {

// An axis zoomed out without end stays inside the instants a DateTime holds.
DateTime at(double ms) {
  const double bound = double(DateTime::kMaxMilliseconds / 2);
  return DateTime::fromMillisecondsSinceEpoch(std::llround(std::clamp(ms, -bound, bound)));
}

// Room for the widest label of a month's last days in the axis' own font, and a gap of a line's height
// to the next.
qreal labelWidth(const QFontMetricsF& metrics, const QString& skeleton, const QString& localeName) {
  qreal widest = 0;
  for (int month = 1; month <= 12; ++month) {
    const QString label = dateText(QDate(2000, month, 28).startOfDay(), skeleton, localeName);
    widest = std::max(widest, metrics.horizontalAdvance(label));
  }
  return widest + metrics.height();
}

}  // namespace

void DateAxisLabels::label(QObject* axis, double firstDayMs, double lastDayMs, const QRectF& plot,
                           qreal chartWidth, const QString& localeName) const {
  auto* categories = qobject_cast<QCategoryAxis*>(axis);
  if (categories == nullptr || !(categories->max() > categories->min())) return;
  // A range of a year or more names the year, or two days would read alike; so does a view zoomed out
  // past thirteen months, which a year's range with its markers' room never fills.
  const auto date = [](double ms) {
    return QDateTime::fromMSecsSinceEpoch(at(ms).millisecondsSinceEpoch()).date();
  };
  const bool years = date(lastDayMs) >= date(firstDayMs).addYears(1) ||
                     date(categories->max()) > date(categories->min()).addMonths(13);
  const QString skeleton = years ? QStringLiteral("yMMMd") : QStringLiteral("MMMd");
  const QFontMetricsF metrics(categories->labelsFont());
  const int fit = std::max(1, int(plot.width() / labelWidth(metrics, skeleton, localeName)));
  const std::vector<DateTime> days = dateAxisLabelDays({at(categories->min()), at(categories->max())}, fit);
  const double msPerPixel = (categories->max() - categories->min()) / std::max(plot.width(), qreal(1));
  QStringList labels;
  QList<qreal> values;
  for (const DateTime& day : days) {
    const QDateTime midnight = QDateTime::fromMSecsSinceEpoch(day.millisecondsSinceEpoch());
    const QString label = dateText(midnight, skeleton, localeName);
    // Centred on its day, a label near an end may reach past the chart, which cuts it: one that is not
    // drawn whole is left out.
    const qreal x =
        plot.left() + qreal((double(day.millisecondsSinceEpoch()) - categories->min()) / msPerPixel);
    const qreal half = metrics.horizontalAdvance(label) / 2;
    if (x - half < 0 || x + half > chartWidth) continue;
    labels << label;
    values << qreal(day.millisecondsSinceEpoch());
  }
  QList<qreal> current;
  for (const QString& name : categories->categoriesLabels()) current << categories->endValue(name);
  // Unchanged labels leave the axis alone: a change lays the chart out again, which asks for labels.
  if (labels == categories->categoriesLabels() && values == current) return;
  for (const QString& name : categories->categoriesLabels()) categories->remove(name);
  for (qsizetype i = 0; i < labels.size(); ++i) categories->append(labels[i], values[i]);
}

}  // namespace qv
