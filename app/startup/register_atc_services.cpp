#include "app/startup/locator_type_names.h"
#include "app/startup/service_blocks.h"
#include "repositories/atc/atc_games_repository.h"
#include "repositories/atc/atc_games_use_cases.h"
#include "repositories/atc/atc_statistics_source.h"
#include "session/database_holder.h"

namespace qv {

// Around the clock's rules, bot, channel, repositories, statistics source and game controller.
void addAtcServices(RegistrationPlan& plan) {
  // What the statistics tables read: the stored games and the rows built from them.
  plan.addLazySingleton<AtcGamesRepository>([](ServiceLocator& l) {
    return std::make_shared<AtcGamesRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  plan.addUseCase<GetAtcGamesUseCase, AtcGamesRepository>();
  plan.addLazySingleton<AtcStatisticsSource>(
      [](ServiceLocator& l) { return std::make_shared<AtcStatisticsSource>(l.get<GetAtcGamesUseCase>()); });
  plan.addFactory<GetAtcPlayerStatsPage>(
      [](ServiceLocator& l) { return std::make_shared<GetAtcPlayerStatsPage>(l.get<AtcStatisticsSource>()); });
  plan.addFactory<CountAtcPlayerStats>(
      [](ServiceLocator& l) { return std::make_shared<CountAtcPlayerStats>(l.get<AtcStatisticsSource>()); });
  plan.addFactory<GetAtcTeamStatsPage>(
      [](ServiceLocator& l) { return std::make_shared<GetAtcTeamStatsPage>(l.get<AtcStatisticsSource>()); });
  plan.addFactory<CountAtcTeamStats>(
      [](ServiceLocator& l) { return std::make_shared<CountAtcTeamStats>(l.get<AtcStatisticsSource>()); });
}

}  // namespace qv
