/*
 * Passes X01 notices to the registered listeners through a scheduler task instead of calling them
 * from post itself.
 */
#include "engines/controllers/x01_game_ui_channel.h"

#include <utility>

namespace qv {

X01GameUiChannel::X01GameUiChannel(std::shared_ptr<Scheduler> scheduler)
    : scheduler_(scheduler ? std::move(scheduler) : defaultScheduler()) {}

Subscription X01GameUiChannel::listen(std::function<void(const X01UiNotice&)> listener) {
  return listeners_.add(std::move(listener));
}

void X01GameUiChannel::post(X01UiNotice notice) {
  auto listeners = listeners_.snapshot();
  // With nobody listening the notice is dropped, not kept for a listener added later.
  if (listeners.empty()) return;
  scheduler_->post([listeners = std::move(listeners), notice = std::move(notice)] { listeners.notify(notice); });
}

}  // namespace qv
