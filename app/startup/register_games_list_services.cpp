#include "app/startup/service_blocks.h"
#include "games_list/atc_games_list_controller.h"
#include "games_list/cricket_games_list_controller.h"
#include "games_list/game_launcher.h"
#include "games_list/x01_games_list_controller.h"
#include "session/app_event_bus.h"

namespace qv {
namespace {

// A game type's service that is not registered yet gives nothing, so its games cannot be opened.
template <class T>
std::shared_ptr<T> ifRegistered(ServiceLocator& locator) {
  return locator.isRegistered<T>() ? locator.get<T>() : nullptr;
}

template <class Repository>
auto loaderFrom(ServiceLocator& locator) {
  return [&locator](std::int64_t id) {
    return GetGameByIdUseCase<Repository>(locator.get<Repository>()).call(id);
  };
}

}  // namespace

// The games lists' controllers and the game launcher. The lists read summaries (what their tables
// show), the launcher whole games.
void addGamesListServices(RegistrationPlan& plan) {
  plan.addLazySingleton<GameLauncherContract>([](ServiceLocator& l) {
    GameLauncherServices services;
    GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
      std::get<GameLaunchServices<Game>>(services) = {
          .load = loaderFrom<GamesRepositoryOf<Game>>(l),
          .controller = [&l] { return ifRegistered<GameControllerFor<Game>>(l); }};
    });
    return std::make_shared<GameLauncher>(std::move(services));
  });
  plan.addFactory<AtcGamesListController>([](ServiceLocator& l) {
    return std::make_shared<AtcGamesListController>(
        std::make_shared<GetGameSummariesUseCase<AtcGamesRepository>>(l.get<AtcGamesRepository>()),
        l.get<CountAtcGamesUseCase>(), l.get<DeleteAtcGamesUseCase>(), l.get<AppEventBusContract>());
  });
  plan.addFactory<CricketGamesListController>([](ServiceLocator& l) {
    return std::make_shared<CricketGamesListController>(
        std::make_shared<GetGameSummariesUseCase<CricketGamesRepository>>(l.get<CricketGamesRepository>()),
        l.get<CountCricketGamesUseCase>(), l.get<DeleteCricketGamesUseCase>(), l.get<AppEventBusContract>());
  });
  plan.addFactory<X01GamesListController>([](ServiceLocator& l) {
    return std::make_shared<X01GamesListController>(
        std::make_shared<GetGameSummariesUseCase<X01GamesRepository>>(l.get<X01GamesRepository>()),
        l.get<CountX01GamesUseCase>(), l.get<DeleteX01GamesUseCase>(), l.get<AppEventBusContract>());
  });
}

}  // namespace qv
