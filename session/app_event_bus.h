#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "domain/game_types.h"
#include "domain/user.h"
#include "platform/controller/listener_list.h"
#include "platform/controller/scheduler.h"
#include "platform/controller/subscription.h"

namespace qv {

enum class BotScoringAnimationSpeed : int;

// A game that has just been stored, of any listed type.
using SavedGame = GameTypes::VariantOf<SharedConstGame>;

struct GameSaved {
  static constexpr std::string_view kTypeName = "GameSaved";
  SavedGame game;
};
struct GameFinished {
  static constexpr std::string_view kTypeName = "GameFinished";
};
struct BotScoringSpeedChangedNotice {
  static constexpr std::string_view kTypeName = "BotScoringSpeedChangedNotice";
  BotScoringAnimationSpeed speed;
};
// The local user has been loaded (or created) and may own what is stored from now on.
struct UserLoaded {
  static constexpr std::string_view kTypeName = "UserLoaded";
  User user;
};
using AppBusEvent = std::variant<GameSaved, GameFinished, BotScoringSpeedChangedNotice, UserLoaded>;

// App-wide notices between controllers that do not know each other, the current bot scoring speed
// and the loaded user. Delivery is always later than the post (never inside the posting call, so a controller
// may post from its own handler), in posting order, to the listeners subscribed at posting time
// that are still subscribed then; a notice nobody listens to is dropped. A listener that throws
// is reported as an uncaught error and the others still get the notice. UI thread only.
class AppEventBusContract {
 public:
  static constexpr std::string_view kTypeName = "AppEventBusContract";
  virtual ~AppEventBusContract() = default;

  virtual Subscription listen(std::function<void(const AppBusEvent&)> listener) = 0;
  virtual BotScoringAnimationSpeed botScoringSpeed() const = 0;
  virtual void publishGameSaved(SavedGame game) = 0;
  virtual void publishGameFinished() = 0;
  // Sets the speed first (readable at once), then posts the notice.
  virtual void setBotScoringSpeed(BotScoringAnimationSpeed speed) = 0;
  // The local user once loaded; none before.
  virtual std::optional<User> loadedUser() const = 0;
  // Keeps the user first (readable at once), then posts UserLoaded.
  virtual void publishUserLoaded(User user) = 0;
};

class AppEventBus final : public AppEventBusContract {
 public:
  explicit AppEventBus(std::shared_ptr<Scheduler> scheduler = nullptr);

  Subscription listen(std::function<void(const AppBusEvent&)> listener) override;
  BotScoringAnimationSpeed botScoringSpeed() const override { return botScoringSpeed_; }
  void publishGameSaved(SavedGame game) override;
  void publishGameFinished() override;
  void setBotScoringSpeed(BotScoringAnimationSpeed speed) override;
  std::optional<User> loadedUser() const override { return loadedUser_; }
  void publishUserLoaded(User user) override;

 private:
  void post(AppBusEvent event);

  std::shared_ptr<Scheduler> scheduler_;
  ListenerList<AppBusEvent> listeners_;
  BotScoringAnimationSpeed botScoringSpeed_;
  std::optional<User> loadedUser_;
};

}  // namespace qv
