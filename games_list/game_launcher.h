#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "domain/enums.h"
#include "domain/game.h"
#include "engines/controllers/game_controllers.h"

namespace qv {

// A stored game of any type, whole.
using AnyStoredGame = GameTypes::Variant;
// Pushes a route with its extra onto the app's router.
using LaunchNavigator = std::function<void(const QString& route, const QVariant& extra)>;

// How the open of a stored game ended: its match page opened; nothing, since the game is gone;
// nothing, since the game is there but its stored data cannot be read (damaged); nothing, since its
// read failed otherwise (it may open on another try).
enum class StoredGameOpening { opened, gone, damaged, failed };

// Opens a stored game on a new game controller of its type, on the match page of that type:
// resumed where it stopped, or (finished) replayed as a new match of the same participants and
// settings. A replayed match has a new uid and no stored id, so saving it never touches the game it
// came from. One instance for the whole run; UI thread only.
class GameLauncherContract {
 public:
  static constexpr std::string_view kTypeName = "GameLauncherContract";
  virtual ~GameLauncherContract() = default;

  // Both throw std::invalid_argument, before any controller is made or route pushed, when the
  // game is not of `type`, and std::runtime_error when no controller of the type is registered.
  virtual void resumeGame(const AnyStoredGame& game, GameType type, const LaunchNavigator& navigate) = 0;
  virtual void replayGame(const AnyStoredGame& game, GameType type, const LaunchNavigator& navigate) = 0;
  // The stored game of `type` with this id, whole; nothing when it is gone. A game that cannot be
  // read fails the future with the error it was read with (isStoredDataDamage: damaged). Throws
  // std::runtime_error when the type's games cannot be read yet.
  virtual QFuture<std::optional<AnyStoredGame>> loadStored(std::int64_t id, GameType type) = 0;
  // Loads the stored game with this id whole, then replays it when finished and resumes it
  // otherwise. While one is on its way every further call does nothing and returns false, so two
  // quick presses open one match page. `done` hears how it ended.
  virtual bool openStored(std::int64_t id, GameType type, LaunchNavigator navigate,
                          std::function<void(StoredGameOpening)> done = {}) = 0;
};

// What the launcher loads one game type's games with and makes its controllers from; a missing
// entry means the game type cannot be opened yet.
template <class Game>
struct GameLaunchServices {
  std::function<QFuture<std::optional<Game>>(std::int64_t)> load;
  std::function<std::shared_ptr<GameControllerFor<Game>>()> controller;
};
// One entry per listed game (std::get<GameLaunchServices<X01Game>>(services), ...).
using GameLauncherServices = GameTypes::TupleOf<GameLaunchServices>;

class GameLauncher final : public GameLauncherContract {
 public:
  explicit GameLauncher(GameLauncherServices services);
  ~GameLauncher() override;

  void resumeGame(const AnyStoredGame& game, GameType type, const LaunchNavigator& navigate) override;
  void replayGame(const AnyStoredGame& game, GameType type, const LaunchNavigator& navigate) override;
  QFuture<std::optional<AnyStoredGame>> loadStored(std::int64_t id, GameType type) override;
  bool openStored(std::int64_t id, GameType type, LaunchNavigator navigate,
                  std::function<void(StoredGameOpening)> done = {}) override;

 private:
  void launch(const AnyStoredGame& game, GameType type, bool replay, const LaunchNavigator& navigate);

  GameLauncherServices services_;
  // Continuations run on the UI thread, and not at all once the launcher is gone.
  std::unique_ptr<QObject> context_;
  bool opening_ = false;
};

}  // namespace qv
