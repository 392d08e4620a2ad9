/*
 * Turns a stored game into a running match: it makes the controller of the game's type, hands it
 * the game and pushes the match page with that controller as the extra. Resuming and replaying
 * differ only in the event the controller gets. Opening by id first loads the game asynchronously,
 * then goes through the same launch step, with one flag keeping a second open out meanwhile.
 */
#include "games_list/game_launcher.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/logging/app_logger.h"
#include "repositories/frame/stored_damage.h"

namespace qv {
namespace {

// A game's match page sits under the name of its game type.
QString matchRoute(GameType type) {
  return QStringLiteral("/game/") + QString::fromLatin1(enumName(type)) + QStringLiteral("/match");
}

// Widens the typed result to the variant. An empty result stays empty, and a failed load skips the
// continuation and passes its exception on to the returned future.
template <class Game>
QFuture<std::optional<AnyStoredGame>> asAnyGame(QFuture<std::optional<Game>> loading) {
  return loading.then([](const std::optional<Game>& game) -> std::optional<AnyStoredGame> {
    if (!game) return std::nullopt;
    return AnyStoredGame(*game);
  });
}

}  // namespace

GameLauncher::GameLauncher(GameLauncherServices services)
    : services_(std::move(services)), context_(std::make_unique<QObject>()) {}

GameLauncher::~GameLauncher() = default;

void GameLauncher::resumeGame(const AnyStoredGame& game, GameType type, const LaunchNavigator& navigate) {
  launch(game, type, false, navigate);
}

void GameLauncher::replayGame(const AnyStoredGame& game, GameType type, const LaunchNavigator& navigate) {
  launch(game, type, true, navigate);
}

void GameLauncher::launch(const AnyStoredGame& game, GameType type, bool replay,
                          const LaunchNavigator& navigate) {
  // Relies on GameType values following the order of the variant's alternatives, so the enum value
  // and the index must be equal.
  if (static_cast<std::size_t>(type) != game.index()) {
    throw std::invalid_argument("the game is not of the launcher's game type");
  }
  const QVariant extra = std::visit(
      [&]<class Game>(const Game& stored) {
        using Of = GameControllerOf<Game>;
        const auto& make = std::get<GameLaunchServices<Game>>(services_).controller;
        auto controller = make ? make() : nullptr;
        if (!controller)
          throw std::runtime_error(std::string("no game controller for ") + std::string(enumName(type)));
        // The event is added before the route is pushed, so the page receives a controller that
        // already has its game on the way.
        replay ? controller->add(typename Of::Rematch{stored}) : controller->add(typename Of::Loaded{stored});
        // The QVariant holds a copy of the shared pointer, which keeps the controller alive after
        // this lambda returns.
        return QVariant::fromValue(controller);
      },
      game);
  navigate(matchRoute(type), extra);
}

QFuture<std::optional<AnyStoredGame>> GameLauncher::loadStored(std::int64_t id, GameType type) {
  // Turns the runtime type into the compile-time Game that selects the service entry. A missing
  // loader throws here directly, not through the future.
  return GameTypes::with(type, [&]<class Game>(std::type_identity<Game>) {
    const auto& loader = std::get<GameLaunchServices<Game>>(services_).load;
    if (!loader) throw std::runtime_error("this game type cannot be opened yet");
    return asAnyGame(loader(id));
  });
}

bool GameLauncher::openStored(std::int64_t id, GameType type, LaunchNavigator navigate,
                              std::function<void(StoredGameOpening)> done) {
  if (opening_) return false;
  // Loading starts before the flag is set: if loadStored throws, opening_ stays false and the next
  // press can still open a game.
  auto loading = loadStored(id, type);
  opening_ = true;
  // The guard is released only on the next turn of the event loop: a game read at once lands here
  // inside the first press, and the second press of the pair must still find it busy.
  const auto release = [this] {
    QMetaObject::invokeMethod(
        context_.get(), [this] { opening_ = false; }, Qt::QueuedConnection);
  };
  loading
      .then(context_.get(),
            [this, release, type, navigate = std::move(navigate),
             done](const std::optional<AnyStoredGame>& game) {
              // Released before the launch, which may throw; such an exception ends in onFailed
              // below and is reported there like a failed read.
              release();
              auto outcome = StoredGameOpening::gone;
              if (game) {
                const bool finished =
                    std::visit([](const auto& g) { return g->status == GameStatus::finished; }, *game);
                launch(*game, type, finished, navigate);
                outcome = StoredGameOpening::opened;
              }
              if (done) done(outcome);
            })
      .onFailed(context_.get(), [release, done](const std::exception& e) {
        release();
        const bool damaged = isStoredDataDamage(e);
        appLogger().error(std::string(damaged ? "a stored game is damaged and could not be opened: "
                                              : "a stored game could not be opened: ") +
                          e.what());
        if (done) done(damaged ? StoredGameOpening::damaged : StoredGameOpening::failed);
      });
  // True says only that the load was started; how it ended is told through done.
  return true;
}

}  // namespace qv
