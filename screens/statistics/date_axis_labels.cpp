#include "screens/statistics/date_axis_labels.h"

#include <QCategoryAxis>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "statistics/chart_date_axis.h"

namespace qv {
namespace {

// Room for a "30 Dec" label, or a "30 Dec 2026" one, and a gap, at the largest text scale.
constexpr qreal kDayLabelWidth = 90;
constexpr qreal kYearLabelWidth = 130;

DateTime at(double ms) { return DateTime::fromMillisecondsSinceEpoch(std::llround(ms)); }

}  // namespace

void DateAxisLabels::label(QObject* axis, double firstDayMs, double lastDayMs, qreal plotWidth) const {
  auto* categories = qobject_cast<QCategoryAxis*>(axis);
  if (categories == nullptr || !(categories->max() > categories->min())) return;
  // A range of a year or more names the year, or two days would read alike.
  const QDate first = QDateTime::fromMSecsSinceEpoch(std::llround(firstDayMs)).date();
  const bool years = QDateTime::fromMSecsSinceEpoch(std::llround(lastDayMs)).date() >= first.addYears(1);
  const QString format = years ? QStringLiteral("d MMM yyyy") : QStringLiteral("d MMM");
  const int fit = std::max(1, int(plotWidth / (years ? kYearLabelWidth : kDayLabelWidth)));
  const std::vector<DateTime> days =
      dateAxisLabelDays({at(firstDayMs), at(lastDayMs)}, {at(categories->min()), at(categories->max())}, fit);
  QStringList labels;
  QList<qreal> values;
  for (const DateTime& day : days) {
    const QDateTime midnight = QDateTime::fromMSecsSinceEpoch(day.millisecondsSinceEpoch());
    labels << QLocale().toString(midnight.date(), format);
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
