/*
 * Registers six controller factories that differ in the use cases they bundle. A lookup makes the
 * lambda fetch each use case from the locator, pack them into the UseCases struct of the
 * controller's family, and hand that to a new controller. The use cases are registered by other
 * blocks, such as addX01Services, and must be in the locator by the time a controller is looked
 * up, not when this block runs.
 */
#include "app/startup/locator_type_names.h"
#include "app/startup/service_blocks.h"
#include "engines/controllers/agg_stats_controller.h"

namespace qv {

// The aggregated-statistics controllers: one per table of the chooser, each a factory.
void addStatisticsServices(RegistrationPlan& plan) {
  // The braces fill UseCases by position, in the order get, count, delete, delete all, so a change
  // to the family's struct must be matched at the same place here.
  plan.addFactory<X01PlayerAggStatsController>([](ServiceLocator& l) {
    return std::make_shared<X01PlayerAggStatsController>(X01PlayerAggStatsFamily::UseCases{
        l.get<GetX01PlayersStatisticsUseCase>(), l.get<CountX01PlayersStatisticsUseCase>(),
        l.get<DeleteX01PlayersStatisticsUseCase>(), l.get<DeleteAllX01PlayersStatisticsUseCase>()});
  });
  plan.addFactory<X01TeamAggStatsController>([](ServiceLocator& l) {
    return std::make_shared<X01TeamAggStatsController>(X01TeamAggStatsFamily::UseCases{
        l.get<GetX01TeamsStatisticsUseCase>(), l.get<CountX01TeamsStatisticsUseCase>(),
        l.get<DeleteX01TeamsStatisticsUseCase>(), l.get<DeleteAllX01TeamsStatisticsUseCase>()});
  });
  plan.addFactory<CricketPlayerAggStatsController>([](ServiceLocator& l) {
    return std::make_shared<CricketPlayerAggStatsController>(CricketPlayerAggStatsFamily::UseCases{
        l.get<GetCricketPlayersStatisticsUseCase>(), l.get<CountCricketPlayersStatisticsUseCase>(),
        l.get<DeleteCricketPlayersStatisticsUseCase>(), l.get<DeleteAllCricketPlayersStatisticsUseCase>()});
  });
  plan.addFactory<CricketTeamAggStatsController>([](ServiceLocator& l) {
    return std::make_shared<CricketTeamAggStatsController>(CricketTeamAggStatsFamily::UseCases{
        l.get<GetCricketTeamsStatisticsUseCase>(), l.get<CountCricketTeamsStatisticsUseCase>(),
        l.get<DeleteCricketTeamsStatisticsUseCase>(), l.get<DeleteAllCricketTeamsStatisticsUseCase>()});
  });
  // The two Atc families take only a page and a count use case, so no delete is handed to these
  // controllers.
  plan.addFactory<AtcPlayerStatsController>([](ServiceLocator& l) {
    return std::make_shared<AtcPlayerStatsController>(
        AtcPlayerStatsFamily::UseCases{l.get<GetAtcPlayerStatsPage>(), l.get<CountAtcPlayerStats>()});
  });
  plan.addFactory<AtcTeamStatsController>([](ServiceLocator& l) {
    return std::make_shared<AtcTeamStatsController>(
        AtcTeamStatsFamily::UseCases{l.get<GetAtcTeamStatsPage>(), l.get<CountAtcTeamStats>()});
  });
}

}  // namespace qv
