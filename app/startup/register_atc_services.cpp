/*
 * Adds the recipes for the Atc game to a RegistrationPlan; each lambda fetches what it needs from
 * the locator it is handed when it runs. The path goes from the database holder to the games
 * repository, then to the use cases, and from GetAtcGamesUseCase on to the statistics. The
 * database holder, random source, event bus and config store come from addCommonServices, so its
 * registrations are needed too.
 */
#include "app/startup/locator_type_names.h"
#include "app/startup/service_blocks.h"
#include "engines/controllers/atc_game_controller.h"
#include "engines/controllers/atc_game_ui_channel.h"
#include "repositories/atc/atc_game_entity_mapper.h"
#include "repositories/atc/atc_games_repository.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_games_use_cases.h"
#include "repositories/atc/atc_statistics_source.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "session/game_config_store.h"

namespace qv {

// Around the clock's mappers, bot, channel, repository, use cases, statistics source and game
// controller. The bot's darts need no text scorer: a dart is a hit or a miss.
void addAtcServices(RegistrationPlan& plan) {
  plan.addStateless<AtcGameSettingsEntityMapper>();
  plan.addStateless<AtcPlayerEntityMapper>();
  plan.addFactory<AtcTeamEntityMapper>([](ServiceLocator& l) {
    return std::make_shared<AtcTeamEntityMapper>(*l.get<AtcPlayerEntityMapper>());
  });
  plan.addFactory<AtcGameEntityMapper>([](ServiceLocator& l) {
    return std::make_shared<AtcGameEntityMapper>(*l.get<AtcGameSettingsEntityMapper>(),
                                                 *l.get<AtcPlayerEntityMapper>(),
                                                 *l.get<AtcTeamEntityMapper>());
  });
  plan.addLazySingleton<AtcGameUiChannel>(
      [](ServiceLocator&) { return std::make_shared<AtcGameUiChannel>(); });
  // The thrower takes the random source by reference; the common registration hands out a static
  // object, so that reference outlives the pointer returned by get().
  plan.addFactory<AtcDartThrower>(
      [](ServiceLocator& l) { return std::make_shared<AtcDartThrower>(*l.get<RandomSource>()); });
  plan.addFactory<PlayAtcBotDarts>(
      [](ServiceLocator& l) { return std::make_shared<PlayAtcBotDarts>(*l.get<AtcDartThrower>()); });

  // Registered under the interface, which is the type the use cases below ask for; the
  // implementation is named only here.
  plan.addLazySingleton<AtcGamesRepository>([](ServiceLocator& l) {
    return std::make_shared<AtcGamesRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  plan.addUseCase<SaveAtcGameUseCase, AtcGamesRepository>();
  plan.addUseCase<GetAtcGamesUseCase, AtcGamesRepository>();
  plan.addUseCase<CountAtcGamesUseCase, AtcGamesRepository>();
  plan.addUseCase<DeleteAtcGamesUseCase, AtcGamesRepository>();
  plan.addUseCase<DeleteAllAtcGamesUseCase, AtcGamesRepository>();

  // Statistics are drawn from the saved games through GetAtcGamesUseCase; unlike Cricket, no
  // separate statistics repository is registered.
  plan.addLazySingleton<AtcStatisticsSource>(
      [](ServiceLocator& l) { return std::make_shared<AtcStatisticsSource>(l.get<GetAtcGamesUseCase>()); });
  plan.addUseCase<GetAtcPlayerStatsPage, AtcStatisticsSource>();
  plan.addUseCase<CountAtcPlayerStats, AtcStatisticsSource>();
  plan.addUseCase<GetAtcTeamStatsPage, AtcStatisticsSource>();
  plan.addUseCase<CountAtcTeamStats, AtcStatisticsSource>();

  // The services are passed by position, so their order must follow AtcGameServices.
  plan.addFactory<AtcGameController>([](ServiceLocator& l) {
    return std::make_shared<AtcGameController>(
        AtcGameServices{l.get<SaveAtcGameUseCase>(), l.get<AppEventBusContract>(), l.get<AtcGameUiChannel>(),
                        l.get<PlayAtcBotDarts>(), l.get<GameConfigStore>()});
  });
}

}  // namespace qv
