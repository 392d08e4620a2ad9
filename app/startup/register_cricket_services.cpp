#include "app/startup/locator_type_names.h"
#include "app/startup/service_blocks.h"
#include "repositories/cricket/cricket_agg_stats_use_cases.h"
#include "repositories/cricket/cricket_games_use_cases.h"
#include "session/database_holder.h"

namespace qv {

// Cricket's rules, bot, channel, repositories, use cases and game controller. The Cricket mappers
// are folded into the repositories (registrations_folded.json).
void addCricketServices(RegistrationPlan& plan) {
  plan.addLazySingleton<CricketPlayerAggStatsRepository>([](ServiceLocator& l) {
    return std::make_shared<CricketPlayerAggStatsRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  plan.addUseCase<SaveCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>();
  plan.addUseCase<GetCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>();
  plan.addUseCase<CountCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>();
  plan.addUseCase<DeleteCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>();
  plan.addUseCase<DeleteAllCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>();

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
}

}  // namespace qv
