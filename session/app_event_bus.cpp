#include "session/app_event_bus.h"

#include <utility>

namespace qv {
namespace {

// Index of `medium` in the speed's fixed order (instant, fast, medium, slow, snail), which is
// stored data and never changes.
constexpr auto kMediumSpeed = static_cast<BotScoringAnimationSpeed>(2);

}  // namespace

AppEventBus::AppEventBus(std::shared_ptr<Scheduler> scheduler)
    : scheduler_(scheduler ? std::move(scheduler) : defaultScheduler()), botScoringSpeed_(kMediumSpeed) {}

Subscription AppEventBus::listen(std::function<void(const AppBusEvent&)> listener) {
  return listeners_.add(std::move(listener));
}

void AppEventBus::publishGameSaved(SavedGame game) { post(GameSaved{std::move(game)}); }

void AppEventBus::publishGameFinished() { post(GameFinished{}); }

void AppEventBus::setBotScoringSpeed(BotScoringAnimationSpeed speed) {
  botScoringSpeed_ = speed;
  post(BotScoringSpeedChangedNotice{speed});
}

void AppEventBus::publishUserLoaded(User user) {
  loadedUser_ = user;
  post(UserLoaded{std::move(user)});
}

void AppEventBus::post(AppBusEvent event) {
  auto listeners = listeners_.snapshot();
  if (listeners.empty()) return;
  scheduler_->post([listeners = std::move(listeners), event = std::move(event)] { listeners.notify(event); });
}

}  // namespace qv
