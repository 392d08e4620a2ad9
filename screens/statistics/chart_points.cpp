#include "screens/statistics/chart_points.h"

#include <QXYSeries>
#include <cmath>

namespace qv {

void ChartPoints::setMarkerSize(QObject* series, qreal size) const {
  if (auto* xy = qobject_cast<QXYSeries*>(series)) xy->setMarkerSize(size);
}

QPointF ChartPoints::nearest(QObject* series, const QPointF& value) const {
  const auto* xy = qobject_cast<QXYSeries*>(series);
  if (xy == nullptr || xy->count() == 0) return value;
  QPointF best = xy->at(0);
  for (int i = 1; i < xy->count(); ++i) {
    if (std::abs(xy->at(i).x() - value.x()) < std::abs(best.x() - value.x())) best = xy->at(i);
  }
  return best;
}

}  // namespace qv
