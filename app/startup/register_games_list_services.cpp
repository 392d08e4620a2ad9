#include "app/startup/service_blocks.h"
#include "games_list/game_launcher.h"
#include "games_list/games_list_of.h"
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
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    using Controller = GamesListControllerFor<Game>;
    using Uses = typename Controller::Family;
    plan.addFactory<Controller>([](ServiceLocator& l) {
      return std::make_shared<Controller>(
          std::make_shared<typename Uses::GetPage>(l.get<GamesRepositoryOf<Game>>()),
          l.get<typename Uses::Count>(), l.get<typename Uses::Delete>(), l.get<AppEventBusContract>());
    });
  });
}

}  // namespace qv
