#pragma once

#include <QObject>
#include <QPointF>
#include <QQmlEngine>

namespace qv {

// What the chart components need of a line's points that QML cannot reach in Qt 6.4: the size of its
// point markers, and the point a tap meant. UI thread only.
class ChartPoints : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Draws the point markers of `series`, a line or another XY series, `size` pixels across; any other
  // object is left as it is.
  Q_INVOKABLE void setMarkerSize(QObject* series, qreal size) const;
  // The point of `series` nearest along the x axis to `value` (a tap reports where it landed, not the
  // point it meant; a line holds one point per day); `value` itself for a series without points.
  Q_INVOKABLE QPointF nearest(QObject* series, const QPointF& value) const;
};

}  // namespace qv
