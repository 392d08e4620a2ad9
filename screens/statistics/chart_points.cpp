/*
 * Finds and sizes the points of a chart's XY series for QML. `pointAt` walks the visible series,
 * maps each point to where it is drawn and keeps the nearest one; neither method holds state
 * between calls.
 */
#include "screens/statistics/chart_points.h"

#include <QAbstractSeries>
#include <QRectF>
#include <QXYSeries>
#include <cmath>

namespace qv {

void ChartPoints::setMarkerSize(QObject* series, qreal size) const {
  if (auto* xy = qobject_cast<QXYSeries*>(series)) xy->setMarkerSize(size);
}

QVariantMap ChartPoints::pointAt(QObject* chart, const QPointF& position, qreal reach) const {
  if (chart == nullptr) return {};
  // The chart view's type is private to Qt Charts: its series and its mapping are reached as QML does.
  const QRectF plot = chart->property("plotArea").toRectF();
  // An object without this property reads as 0, so the loop is skipped and the map stays empty.
  const int count = chart->property("count").toInt();
  const QXYSeries* bestSeries = nullptr;
  QPointF best;
  // Starting at the reach lets one comparison serve as both limit and minimum: with reach 20,
  // distances 25, 12, 9 leave 9.
  qreal bestDistance = reach;
  for (int i = 0; i < count; ++i) {
    QAbstractSeries* series = nullptr;
    QMetaObject::invokeMethod(chart, "series", Q_RETURN_ARG(QAbstractSeries*, series), Q_ARG(int, i));
    const auto* xy = qobject_cast<QXYSeries*>(series);
    if (xy == nullptr || !xy->isVisible()) continue;
    for (const QPointF& point : xy->points()) {
      QPointF drawn;
      if (!QMetaObject::invokeMethod(chart, "mapToPosition", Q_RETURN_ARG(QPointF, drawn),
                                     Q_ARG(QPointF, point), Q_ARG(QAbstractSeries*, series)) ||
          !plot.contains(drawn))
        continue;
      const qreal distance = std::hypot(drawn.x() - position.x(), drawn.y() - position.y());
      // A point exactly at the reach counts, and of equally near points the last one visited wins.
      if (distance <= bestDistance) {
        bestDistance = distance;
        bestSeries = xy;
        best = point;
      }
    }
  }
  if (bestSeries == nullptr) return {};
  return {{"name", bestSeries->name()}, {"x", best.x()}, {"y", best.y()}};
}

}  // namespace qv
