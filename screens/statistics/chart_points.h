#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointF>
#include <QVariantMap>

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
  // The point of `chart`'s XY series drawn nearest to `position` (in the chart's own coordinates),
  // if it lies within `reach` pixels of it and inside the plot: {name (of its series), x, y}; an empty
  // map when none does or `chart` is not a chart view. A tap is matched against the markers as drawn
  // (the charts' own hit test takes only the line's stroke), and a point zoomed or scrolled out of
  // the plot is not drawn, so it is never the one meant.
  Q_INVOKABLE QVariantMap pointAt(QObject* chart, const QPointF& position, qreal reach) const;
};

}  // namespace qv
