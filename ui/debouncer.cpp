/*
 * Delays actions on a scheduler timer, and does the arithmetic of the number stepper.
 */
#include "ui/debouncer.h"

namespace qv {

Debouncer::Debouncer(std::shared_ptr<Scheduler> scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler ? std::move(scheduler) : defaultScheduler()) {}

Debouncer::~Debouncer() {
  if (pending_ != 0) scheduler_->cancelTimer(pending_);
}

void Debouncer::run(std::function<void()> action) {
  if (pending_ != 0) scheduler_->cancelTimer(pending_);
  pending_ = scheduler_->startTimer(kDelay, [this, action = std::move(action)] {
    // Cleared before the action runs, so an action that calls run() again does not cancel the
    // timer that just fired, and the new timer's id is not overwritten.
    pending_ = 0;
    action();
  });
}

void Debouncer::run(const QJSValue& action) {
  if (!action.isCallable()) return;
  run([action]() mutable { action.call(); });
}

namespace {

qint64 stepperValue(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  return ok ? value : 1;
}

}  // namespace

// "5" gives 6; "abc" reads as 1 and gives 2.
QString stepperIncrement(const QString& text) { return QString::number(stepperValue(text) + 1); }

QString stepperDecrement(const QString& text) {
  const qint64 value = stepperValue(text);
  // "5" gives 4, while "1", "0" and "-3" all give 1.
  return QString::number(value > 1 ? value - 1 : 1);
}

}  // namespace qv
