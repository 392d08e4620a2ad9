/*
 * Holds the session value behind a shared pointer, which clear() empties in a scheduled task.
 */
#include "session/game_session_slot.h"

#include <QPromise>

namespace qv {

GameSessionSlot::GameSessionSlot(std::shared_ptr<Scheduler> scheduler)
    : scheduler_(scheduler ? std::move(scheduler) : defaultScheduler()) {}

QFuture<void> GameSessionSlot::init() {
  QPromise<void> promise;
  promise.start();
  promise.finish();
  return promise.future();
}

QFuture<void> GameSessionSlot::clear() {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto future = promise->future();
  // A session set before this task runs is emptied too. The reset comes before finish(), so
  // whoever awaits the future finds the slot already emptied.
  scheduler_->post([promise, session = session_] {
    session->reset();
    promise->finish();
  });
  return future;
}

}  // namespace qv
