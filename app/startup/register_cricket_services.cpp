/*
 * Adds the recipes for Cricket to a RegistrationPlan, from the turn rules and the bot up to the
 * game controller that joins them. Three repositories, for player statistics, team statistics and
 * games, are each built on the same database holder type and each serve their own save, get,
 * count, delete and delete-all use cases. The holder, random source, event bus and config store
 * are registered by addCommonServices, which these recipes therefore need.
 */
#include "app/startup/locator_type_names.h"
#include "app/startup/service_blocks.h"
#include "engines/controllers/cricket_game_controller.h"
#include "repositories/cricket/cricket_agg_stats_store.h"
#include "repositories/cricket/cricket_agg_stats_use_cases.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_games_use_cases.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "session/game_config_store.h"

namespace qv {

// Cricket's rules, bot, channel, repositories, use cases and game controller. The Cricket mappers
// are folded into the repositories (registrations_folded.json).
void addCricketServices(RegistrationPlan& plan) {
  // The rules are registered without a recipe, so nothing is fetched from the locator for them.
  // One that came to need a constructor argument would have to move to addFactory with a lambda.
  plan.addStateless<AdvanceCricketTurn>();
  plan.addStateless<ApplyCricketRound>();
  plan.addStateless<UndoCricketRound>();
  plan.addStateless<EditCricketTypedDarts>();
  plan.addLazySingleton<CricketGameUiChannel>(
      [](ServiceLocator&) { return std::make_shared<CricketGameUiChannel>(); });
  // The bot is built in steps: random source, then thrower, then the round player below.
  plan.addFactory<CricketDartThrower>(
      [](ServiceLocator& l) { return std::make_shared<CricketDartThrower>(*l.get<RandomSource>()); });
  plan.addFactory<PlayCricketBotRound>(
      [](ServiceLocator& l) { return std::make_shared<PlayCricketBotRound>(*l.get<CricketDartThrower>()); });

  plan.addLazySingleton<CricketPlayerAggStatsRepository>([](ServiceLocator& l) {
    return std::make_shared<CricketPlayerAggStatsRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  // The second template argument names the repository the use case works on; it must be the player
  // one here and the team one in the next group.
  plan.addUseCase<SaveCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>();
  plan.addUseCase<GetCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>();
  plan.addUseCase<CountCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>();
  plan.addUseCase<DeleteCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>();
  plan.addUseCase<DeleteAllCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>();

  // Team statistics have a repository of their own, so the team use cases, delete-all included, go
  // through a different object from the player ones.
  plan.addLazySingleton<CricketTeamAggStatsRepository>([](ServiceLocator& l) {
    return std::make_shared<CricketTeamAggStatsRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  plan.addUseCase<SaveCricketTeamsStatisticsUseCase, CricketTeamAggStatsRepository>();
  plan.addUseCase<GetCricketTeamsStatisticsUseCase, CricketTeamAggStatsRepository>();
  plan.addUseCase<CountCricketTeamsStatisticsUseCase, CricketTeamAggStatsRepository>();
  plan.addUseCase<DeleteCricketTeamsStatisticsUseCase, CricketTeamAggStatsRepository>();
  plan.addUseCase<DeleteAllCricketTeamsStatisticsUseCase, CricketTeamAggStatsRepository>();

  plan.addLazySingleton<CricketGamesRepository>([](ServiceLocator& l) {
    return std::make_shared<CricketGamesRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  plan.addUseCase<SaveCricketGameUseCase, CricketGamesRepository>();
  plan.addUseCase<GetCricketGamesUseCase, CricketGamesRepository>();
  plan.addUseCase<CountCricketGamesUseCase, CricketGamesRepository>();
  plan.addUseCase<DeleteCricketGamesUseCase, CricketGamesRepository>();
  plan.addUseCase<DeleteAllCricketGamesUseCase, CricketGamesRepository>();

  // The save use case is wrapped by cricketSaveSteps before it goes in, where the Atc controller
  // takes its save use case directly. The entries are matched to CricketGameServices by position,
  // so a new member there needs its value at the same place here.
  plan.addFactory<CricketGameController>([](ServiceLocator& l) {
    return std::make_shared<CricketGameController>(CricketGameServices{
        l.get<AppEventBusContract>(), l.get<CricketGameUiChannel>(),
        cricketSaveSteps<SaveCricketGameUseCase>(l.get<SaveCricketGameUseCase>()), l.get<ApplyCricketRound>(),
        l.get<AdvanceCricketTurn>(), l.get<PlayCricketBotRound>(), l.get<UndoCricketRound>(),
        l.get<EditCricketTypedDarts>(), l.get<GameConfigStore>()});
  });
}

}  // namespace qv
