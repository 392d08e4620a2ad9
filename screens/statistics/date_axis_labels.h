#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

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
  // min and max that dateAxisLabelDays picks, each day and month at its local midnight as the app's
  // language `localeName` writes them ("25 Dec", "12月25日"), with the year when the range from `firstDayMs`
  // to `lastDayMs`, or the view, spans one.
  Q_INVOKABLE void label(QObject* axis, double firstDayMs, double lastDayMs, qreal plotWidth,
                         const QString& localeName) const;
};

}  // namespace qv
