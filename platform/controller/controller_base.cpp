/*
 * Holds what controllers share whatever their state and event types: the scheduler, kept
 * subscriptions, a one-way close and error reporting.
 */
#include "platform/controller/controller_base.h"

#include <utility>

#include "platform/controller/controller_observer.h"
#include "platform/controller/uncaught_error.h"

namespace qv {

ControllerBase::ControllerBase(std::shared_ptr<Scheduler> scheduler)
    : scheduler_(scheduler ? std::move(scheduler) : defaultScheduler()) {}

// Does not close: the derived part and its stopRuns are already gone here, so Controller's
// destructor calls close() itself.
ControllerBase::~ControllerBase() = default;

void ControllerBase::close() {
  if (closed_) return;
  // Set before the teardown, so a nested close() returns at once and new events are ignored.
  closed_ = true;
  auto subscriptions = std::move(subscriptions_);
  subscriptions.clear();
  stopRuns();
}

void ControllerBase::keep(Subscription subscription) {
  if (closed_) return;  // the subscription is cancelled when it goes out of scope here
  subscriptions_.push_back(std::move(subscription));
}

void ControllerBase::reportError(const std::exception_ptr& error) const {
  if (auto observer = controllerObserver()) {
    try {
      observer->onError(*this, error);
    } catch (...) {
      // An observer that throws is reported separately, and the original error still goes on
      // below.
      reportUncaughtError(std::current_exception());
    }
  }
  reportUncaughtError(error);
}

void ControllerBase::reportHandledError(const std::exception_ptr& error) const {
  auto observer = controllerObserver();
  if (!observer) return;
  try {
    observer->onHandledError(*this, error);
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

}  // namespace qv
