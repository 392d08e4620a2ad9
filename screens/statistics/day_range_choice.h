#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDate>
#include <QObject>

#include "domain/value/date_time.h"

namespace qv {

// A day as QML shows it (its local calendar date), and back to local midnight of that date.
QDate calendarDateOf(const DateTime& day);
DateTime localDayOf(const QDate& date);

// What the date-range picker has chosen: the first pick makes a one-day range, the next one its
// other end, and so on in turn; a day after today cannot be picked. Days compare by calendar day.
class DayRangeChoice : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QDate earlier READ earlier NOTIFY changed)
  Q_PROPERTY(QDate later READ later NOTIFY changed)

 public:
  using QObject::QObject;

  QDate earlier() const { return qMin(first_, second_); }
  QDate later() const { return qMax(first_, second_); }

  // Starts over on a range (in either order); the next pick starts a new one.
  Q_INVOKABLE void reset(const QDate& start, const QDate& end);
  Q_INVOKABLE void pick(const QDate& day);
  // Whether `day` lies from `earlier` to `later`; a binding that passes this choice's own bounds
  // follows their changes.
  Q_INVOKABLE static bool isBetween(const QDate& day, const QDate& earlier, const QDate& later);
  Q_INVOKABLE static bool isFuture(const QDate& day);

 Q_SIGNALS:
  void changed();

 private:
  QDate first_;
  QDate second_;
  bool pickingEnd_ = false;
};

}  // namespace qv
