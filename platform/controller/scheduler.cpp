#include "platform/controller/scheduler.h"

#include <QMetaObject>
#include <QTimer>
#include <exception>
#include <utility>

#include "platform/controller/uncaught_error.h"

namespace qv {
namespace {

std::shared_ptr<Scheduler>& installedScheduler() {
  static std::shared_ptr<Scheduler> scheduler;
  return scheduler;
}

void runGuarded(const Scheduler::Callback& callback) noexcept {
  try {
    callback();
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}

}  // namespace

std::shared_ptr<Scheduler> defaultScheduler() {
  auto& scheduler = installedScheduler();
  if (!scheduler) scheduler = std::make_shared<QtScheduler>();
  return scheduler;
}

void setDefaultScheduler(std::shared_ptr<Scheduler> scheduler) {
  installedScheduler() = std::move(scheduler);
}

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler() {
  for (auto& [id, timer] : timers_) delete timer.first;
}

void QtScheduler::post(Callback callback) {
  QMetaObject::invokeMethod(
      &context_, [callback = std::move(callback)] { runGuarded(callback); }, Qt::QueuedConnection);
}

Scheduler::TimerId QtScheduler::startTimer(std::chrono::milliseconds delay, Callback callback) {
  const TimerId id = nextId_++;
  auto* timer = new QTimer(&context_);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, &context_, [this, id] { fire(id); });
  timers_.emplace(id, std::make_pair(timer, std::move(callback)));
  timer->start(delay);
  return id;
}

void QtScheduler::cancelTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  delete it->second.first;
  timers_.erase(it);
}

void QtScheduler::fire(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // The timer is inside its own signal here, so it may only be deleted later.
  it->second.first->deleteLater();
  Callback callback = std::move(it->second.second);
  timers_.erase(it);
  runGuarded(callback);
}

}  // namespace qv
