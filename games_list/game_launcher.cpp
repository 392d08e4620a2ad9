#include "games_list/game_launcher.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/logging/app_logger.h"

namespace qv {
namespace {

constexpr const char* kMatchRoutes[] = {"/game/x01/match", "/game/cricket/match", "/game/aroundTheClock/match"};

template <class Controller>
std::shared_ptr<Controller> made(const std::function<std::shared_ptr<Controller>()>& make, const char* type) {
  auto controller = make ? make() : nullptr;
  if (!controller) throw std::runtime_error(std::string("no game controller for ") + type);
  return controller;
}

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

void GameLauncher::launch(const AnyStoredGame& game, GameType type, bool replay, const LaunchNavigator& navigate) {
  const auto index = static_cast<std::size_t>(type);
  if (index != game.index()) throw std::invalid_argument("the game is not of the launcher's game type");
  QVariant extra;
  if (const auto* x01 = std::get_if<X01Game>(&game)) {
    auto controller = made(services_.x01Controller, "x01");
    replay ? controller->add(X01Rematch{*x01}) : controller->add(X01GameLoaded{*x01});
    extra = QVariant::fromValue(controller);
  } else if (const auto* cricket = std::get_if<CricketGame>(&game)) {
    auto controller = made(services_.cricketController, "cricket");
    replay ? controller->add(CricketRematch{*cricket}) : controller->add(CricketGameLoaded{*cricket});
    extra = QVariant::fromValue(controller);
  } else {
    auto controller = made(services_.atcController, "aroundTheClock");
    const AtcGame& atc = std::get<AtcGame>(game);
    replay ? controller->add(AtcRematch{atc}) : controller->add(AtcGameLoaded{atc});
    extra = QVariant::fromValue(controller);
  }
  navigate(QString::fromLatin1(kMatchRoutes[index]), extra);
}

QFuture<std::optional<AnyStoredGame>> GameLauncher::loadStored(std::int64_t id, GameType type) {
  const auto load = [id](const auto& loader) {
    if (!loader) throw std::runtime_error("this game type cannot be opened yet");
    return asAnyGame(loader(id));
  };
  switch (type) {
    case GameType::x01:
      return load(services_.loadX01);
    case GameType::cricket:
      return load(services_.loadCricket);
    case GameType::aroundTheClock:
      return load(services_.loadAtc);
  }
  throw std::invalid_argument("unknown game type");
}

bool GameLauncher::openStored(std::int64_t id, GameType type, LaunchNavigator navigate,
                              std::function<void(bool)> done) {
  if (opening_) return false;
  auto loading = loadStored(id, type);
  opening_ = true;
  // The guard is released only on the next turn of the event loop: a game read at once lands here
  // inside the first press, and the second press of the pair must still find it busy.
  const auto release = [this] {
    QMetaObject::invokeMethod(context_.get(), [this] { opening_ = false; }, Qt::QueuedConnection);
  };
  loading
      .then(context_.get(),
            [this, release, type, navigate = std::move(navigate), done](const std::optional<AnyStoredGame>& game) {
              release();
              bool opened = false;
              if (game) {
                const bool finished =
                    std::visit([](const auto& g) { return g->status == GameStatus::finished; }, *game);
                launch(*game, type, finished, navigate);
                opened = true;
              }
              if (done) done(opened);
            })
      .onFailed(context_.get(), [release, done](const std::exception& e) {
        release();
        appLogger().error(std::string("a stored game could not be opened: ") + e.what());
        if (done) done(false);
      });
  return true;
}

}  // namespace qv
