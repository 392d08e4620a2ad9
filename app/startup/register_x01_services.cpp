/*
 * Registers what an X01 game needs, from the turn rules up to the game controller, plus the player
 * and team statistics. Three lazy-singleton repositories sit on the database holder, with five
 * factory use cases over each: save, get, count, delete and delete all. The game controller takes
 * only the save use case of the games; the controllers of addStatisticsServices look up four of
 * the five for each statistics repository.
 */
#include "app/startup/locator_type_names.h"
#include "app/startup/service_blocks.h"
#include "engines/controllers/x01_game_controller.h"
#include "engines/controllers/x01_game_ui_channel.h"
#include "repositories/x01/x01_agg_stats_repository.h"
#include "repositories/x01/x01_agg_stats_store.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_games_use_cases.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "session/game_config_store.h"

namespace qv {

// The X01 rules, bot, channel, repositories, use cases and game controller. The X01 mappers are
// folded into the repositories (registrations_folded.json).
void addX01Services(RegistrationPlan& plan) {
  // Each lookup builds a new rule object, so a game controller gets its own five instances and
  // shares none with another controller.
  plan.addStateless<UndoX01Visit>();
  plan.addStateless<EditX01CheckedScores>();
  plan.addStateless<AdvanceX01Turn>();
  plan.addStateless<EditX01TypedScore>();
  plan.addStateless<ApplyX01Visit>();
  // A singleton, unlike the controller that takes it: every X01GameController and any other code
  // that looks the channel up gets the same object. As a factory, each side would hold a channel
  // of its own.
  plan.addLazySingleton<X01GameUiChannel>(
      [](ServiceLocator&) { return std::make_shared<X01GameUiChannel>(); });
  plan.addFactory<X01DartThrower>([](ServiceLocator& l) {
    return std::make_shared<X01DartThrower>(*l.get<DartTextScorer>(), *l.get<RandomSource>());
  });
  plan.addFactory<PlayX01BotVisit>(
      [](ServiceLocator& l) { return std::make_shared<PlayX01BotVisit>(*l.get<X01DartThrower>()); });

  plan.addLazySingleton<X01PlayerAggStatsRepository>([](ServiceLocator& l) {
    return std::make_shared<X01PlayerAggStatsRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  plan.addUseCase<SaveX01PlayersStatisticsUseCase, X01PlayerAggStatsRepository>();
  plan.addUseCase<GetX01PlayersStatisticsUseCase, X01PlayerAggStatsRepository>();
  plan.addUseCase<CountX01PlayersStatisticsUseCase, X01PlayerAggStatsRepository>();
  plan.addUseCase<DeleteX01PlayersStatisticsUseCase, X01PlayerAggStatsRepository>();
  plan.addUseCase<DeleteAllX01PlayersStatisticsUseCase, X01PlayerAggStatsRepository>();

  plan.addLazySingleton<X01TeamAggStatsRepository>([](ServiceLocator& l) {
    return std::make_shared<X01TeamAggStatsRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  plan.addUseCase<SaveX01TeamsStatisticsUseCase, X01TeamAggStatsRepository>();
  plan.addUseCase<GetX01TeamsStatisticsUseCase, X01TeamAggStatsRepository>();
  plan.addUseCase<CountX01TeamsStatisticsUseCase, X01TeamAggStatsRepository>();
  plan.addUseCase<DeleteX01TeamsStatisticsUseCase, X01TeamAggStatsRepository>();
  plan.addUseCase<DeleteAllX01TeamsStatisticsUseCase, X01TeamAggStatsRepository>();

  plan.addLazySingleton<X01GamesRepository>([](ServiceLocator& l) {
    return std::make_shared<X01GamesRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  plan.addUseCase<SaveX01GameUseCase, X01GamesRepository>();
  plan.addUseCase<GetX01GamesUseCase, X01GamesRepository>();
  plan.addUseCase<CountX01GamesUseCase, X01GamesRepository>();
  plan.addUseCase<DeleteX01GamesUseCase, X01GamesRepository>();
  plan.addUseCase<DeleteAllX01GamesUseCase, X01GamesRepository>();

  // Ten services go into X01GameServices by position, so their order must match the struct. The
  // channel is the shared one, while the rules, the bot and the save use case are new for each
  // controller; the event bus and config store are registered outside this block.
  plan.addFactory<X01GameController>([](ServiceLocator& l) {
    return std::make_shared<X01GameController>(X01GameServices{
        l.get<SaveX01GameUseCase>(), l.get<EditX01TypedScore>(), l.get<EditX01CheckedScores>(),
        l.get<AppEventBusContract>(), l.get<X01GameUiChannel>(), l.get<GameConfigStore>(),
        l.get<ApplyX01Visit>(), l.get<AdvanceX01Turn>(), l.get<UndoX01Visit>(), l.get<PlayX01BotVisit>()});
  });
}

}  // namespace qv
