/*
 * Shows one toast at a time and closes it by timer or on request, with visible_ deciding whether
 * show() and close() act.
 */
#include "ui/status_toast.h"

namespace qv {

StatusToast::StatusToast(std::shared_ptr<Scheduler> scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler ? std::move(scheduler) : defaultScheduler()) {}

StatusToast::~StatusToast() {
  if (timer_ != 0) scheduler_->cancelTimer(timer_);
}

bool StatusToast::show(int status, const QString& message) {
  const auto kind = notificationStatusFromIndex(status);
  if (!kind || visible_) return false;
  visible_ = true;
  status_ = *kind;
  message_ = message;
  timer_ = scheduler_->startTimer(kDuration, [this] {
    // This timer has already fired: clearing its id first keeps close() from cancelling it.
    timer_ = 0;
    close();
  });
  Q_EMIT changed();
  return true;
}

void StatusToast::close() {
  if (!visible_) return;
  // The id is zeroed as it is cancelled, so the destructor does not cancel it again.
  if (timer_ != 0) scheduler_->cancelTimer(std::exchange(timer_, 0));
  visible_ = false;
  Q_EMIT changed();
}

}  // namespace qv
