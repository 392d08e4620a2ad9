#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QRectF>

namespace qv {

// Labels a chart's date axis (a category axis over ms since the epoch, labels on their values) with
// days stepping evenly across the shown part of the axis, as many as fit across the plot. QML's date
// axis spaces its ticks evenly between its ends, which the markers' room keeps off midnight. UI thread
// only.
class DateAxisLabels : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Replaces `axis`'s labels (when it is a category axis and they differ) by the days between the axis'
  // min and max that dateAxisLabelDays picks for the chart's `plot` (in the chart's coordinates), each
  // day and month at its local midnight in the app's language `localeName` ("25 Dec", "12月25日"), with
  // the year when the range from `firstDayMs` to `lastDayMs`, or the view, spans one. A label that would
  // reach past the chart's left edge or `chartWidth` is left out.
  Q_INVOKABLE void label(QObject* axis, double firstDayMs, double lastDayMs, const QRectF& plot,
                         qreal chartWidth, const QString& localeName) const;
};

}  // namespace qv
