#include "app/startup/service_registrations.h"

#include "app/core/game_replay_log.h"
#include "app/settings/app_settings_controller.h"
#include "app/settings/delete_all_data_controller.h"
#include "app/startup/locator_type_names.h"
#include "app/user/user_controller.h"
#include "engines/controllers/x01_game_controller.h"
#include "engines/controllers/x01_game_ui_channel.h"
#include "platform/locator/service_locator.h"
#include "platform/plugins/native_plugins.h"
#include "platform/plugins/plugin_registry.h"
#include "repositories/cricket/cricket_agg_stats_use_cases.h"
#include "repositories/cricket/cricket_games_use_cases.h"
#include "repositories/settings/app_settings_repository_impl.h"
#include "repositories/settings/get_or_create_user_use_case_impl.h"
#include "repositories/settings/local_data_repository.h"
#include "repositories/settings/user_repository_impl.h"
#include "repositories/x01/x01_agg_stats_repository.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_use_cases.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "session/game_config_store.h"
#include "session/game_session_slot.h"

namespace qv {
namespace {

std::optional<QString> documentsDirectory() {
  if (const plugins::PluginRegistry* registry = plugins::PluginRegistry::current())
    return registry->documentsDirectory();
  return plugins::appDocumentsDirectory();
}

// Draws from the default source of the calling thread, so bots on any thread stay race-free.
class ThreadRandom final : public RandomSource {
 public:
  std::uint64_t nextUint64() override { return defaultRandom().nextUint64(); }
};

template <typename T>
void addStateless(ServiceLocator& locator) {
  locator.registerFactory<T>([](ServiceLocator&) { return std::make_shared<T>(); });
}

template <typename UseCase, typename Repository>
void addUseCase(ServiceLocator& locator) {
  locator.registerFactory<UseCase>(
      [](ServiceLocator& l) { return std::make_shared<UseCase>(l.get<Repository>()); });
}

}  // namespace

// Rows stand in the app's registration order; services that other parts of the app add later
// take their places in that order. Stateless mappers are shared constants.
void registerServices(ServiceLocator& locator) {
  locator.registerFactory<AppSettingsEntityMapper>([](ServiceLocator&) {
    static const auto mapper = std::make_shared<AppSettingsEntityMapper>();
    return mapper;
  });
  locator.registerFactory<UserEntityMapper>([](ServiceLocator&) {
    static const auto mapper = std::make_shared<UserEntityMapper>();
    return mapper;
  });
  addStateless<DartTextScorer>(locator);
  // Stateless and alive for the whole process, so a dart thrower's reference to it never dangles.
  locator.registerLazySingleton<RandomSource>([](ServiceLocator&) {
    static ThreadRandom random;
    return std::shared_ptr<RandomSource>(std::shared_ptr<void>(), &random);
  });
  addStateless<UndoX01Visit>(locator);
  locator.registerLazySingleton<AppEventBusContract>(
      [](ServiceLocator&) { return std::make_shared<AppEventBus>(); });
  addStateless<EditX01CheckedScores>(locator);
  locator.registerLazySingleton<GameReplayLog>(
      [](ServiceLocator&) { return std::make_shared<GameReplayLog>(); });
  addStateless<AdvanceX01Turn>(locator);
  locator.registerLazySingleton<GameSessionSlotContract>(
      [](ServiceLocator&) { return std::make_shared<GameSessionSlot>(); });
  locator.registerLazySingleton<X01GameUiChannel>(
      [](ServiceLocator&) { return std::make_shared<X01GameUiChannel>(); });
  addStateless<EditX01TypedScore>(locator);
  addStateless<ApplyX01Visit>(locator);
  locator.registerLazySingleton<GameConfigStore>(
      [](ServiceLocator&) { return std::make_shared<GameConfigStoreImpl>(); });
  locator.registerLazySingleton<DatabaseHolderContract>(
      [](ServiceLocator&) { return std::make_shared<DatabaseHolder>(); });
  locator.registerFactory<X01DartThrower>([](ServiceLocator& l) {
    return std::make_shared<X01DartThrower>(*l.get<DartTextScorer>(), *l.get<RandomSource>());
  });
  locator.registerFactory<PlayX01BotVisit>(
      [](ServiceLocator& l) { return std::make_shared<PlayX01BotVisit>(*l.get<X01DartThrower>()); });
  locator.registerLazySingleton<CricketTeamAggStatsRepository>([](ServiceLocator& l) {
    return std::make_shared<CricketTeamAggStatsRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  locator.registerLazySingleton<CricketPlayerAggStatsRepository>([](ServiceLocator& l) {
    return std::make_shared<CricketPlayerAggStatsRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  addUseCase<DeleteCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>(locator);
  locator.registerLazySingleton<AppSettingsRepository>([](ServiceLocator& l) {
    return std::make_shared<AppSettingsRepositoryImpl>(l.get<DatabaseHolderContract>(),
                                                       l.get<AppSettingsEntityMapper>());
  });
  addUseCase<SaveCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>(locator);
  addUseCase<DeleteAllCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>(locator);
  addUseCase<CountCricketTeamsStatisticsUseCase, CricketTeamAggStatsRepository>(locator);
  locator.registerLazySingleton<UserRepository>([](ServiceLocator& l) {
    return std::make_shared<UserRepositoryImpl>(l.get<DatabaseHolderContract>(), l.get<UserEntityMapper>());
  });
  locator.registerLazySingleton<LocalDataRepository>(
      [](ServiceLocator&) { return std::make_shared<LocalDataRepositoryImpl>(documentsDirectory); });
  addUseCase<GetCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>(locator);
  locator.registerLazySingleton<AppSettingsController>([](ServiceLocator& l) {
    const auto repository = l.get<AppSettingsRepository>();
    return std::make_shared<AppSettingsController>(
        l.get<AppEventBusContract>(), std::make_shared<LoadAppSettingsUseCase>(repository),
        std::make_shared<SaveAppSettingsUseCase>(repository), l.get<GameConfigStore>());
  });
  addUseCase<SaveCricketTeamsStatisticsUseCase, CricketTeamAggStatsRepository>(locator);
  addUseCase<DeleteCricketTeamsStatisticsUseCase, CricketTeamAggStatsRepository>(locator);
  addUseCase<DeleteAllCricketTeamsStatisticsUseCase, CricketTeamAggStatsRepository>(locator);
  addUseCase<CountCricketPlayersStatisticsUseCase, CricketPlayerAggStatsRepository>(locator);
  addUseCase<GetCricketTeamsStatisticsUseCase, CricketTeamAggStatsRepository>(locator);
  locator.registerFactory<DeleteAllDataController>([](ServiceLocator& l) {
    return std::make_shared<DeleteAllDataController>(l.get<LocalDataRepository>());
  });
  locator.registerLazySingleton<X01PlayerAggStatsRepository>([](ServiceLocator& l) {
    return std::make_shared<X01PlayerAggStatsRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  addUseCase<DeleteX01PlayersStatisticsUseCase, X01PlayerAggStatsRepository>(locator);
  locator.registerFactory<GetOrCreateUserUseCase>([](ServiceLocator& l) {
    return std::make_shared<GetOrCreateUserUseCaseImpl>(l.get<UserRepository>());
  });
  locator.registerLazySingleton<X01TeamAggStatsRepository>([](ServiceLocator& l) {
    return std::make_shared<X01TeamAggStatsRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  addUseCase<CountX01PlayersStatisticsUseCase, X01PlayerAggStatsRepository>(locator);
  addUseCase<DeleteX01TeamsStatisticsUseCase, X01TeamAggStatsRepository>(locator);
  locator.registerFactory<UserController>(
      [](ServiceLocator& l) { return std::make_shared<UserController>(l.get<GetOrCreateUserUseCase>()); });
  addUseCase<SaveX01PlayersStatisticsUseCase, X01PlayerAggStatsRepository>(locator);
  addUseCase<GetX01PlayersStatisticsUseCase, X01PlayerAggStatsRepository>(locator);
  addUseCase<DeleteAllX01PlayersStatisticsUseCase, X01PlayerAggStatsRepository>(locator);
  addUseCase<CountX01TeamsStatisticsUseCase, X01TeamAggStatsRepository>(locator);
  addUseCase<DeleteAllX01TeamsStatisticsUseCase, X01TeamAggStatsRepository>(locator);
  addUseCase<GetX01TeamsStatisticsUseCase, X01TeamAggStatsRepository>(locator);
  locator.registerLazySingleton<CricketGamesRepository>([](ServiceLocator& l) {
    return std::make_shared<CricketGamesRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  addUseCase<CountCricketGamesUseCase, CricketGamesRepository>(locator);
  locator.registerLazySingleton<X01GamesRepository>([](ServiceLocator& l) {
    return std::make_shared<X01GamesRepositoryImpl>(l.get<DatabaseHolderContract>());
  });
  addUseCase<SaveCricketGameUseCase, CricketGamesRepository>(locator);
  addUseCase<GetCricketGamesUseCase, CricketGamesRepository>(locator);
  addUseCase<DeleteAllCricketGamesUseCase, CricketGamesRepository>(locator);
  addUseCase<CountX01GamesUseCase, X01GamesRepository>(locator);
  addUseCase<GetX01GamesUseCase, X01GamesRepository>(locator);
  addUseCase<DeleteX01GamesUseCase, X01GamesRepository>(locator);
  addUseCase<SaveX01TeamsStatisticsUseCase, X01TeamAggStatsRepository>(locator);
  addUseCase<DeleteCricketGamesUseCase, CricketGamesRepository>(locator);
  addUseCase<DeleteAllX01GamesUseCase, X01GamesRepository>(locator);
  addUseCase<SaveX01GameUseCase, X01GamesRepository>(locator);
  locator.registerFactory<X01GameController>([](ServiceLocator& l) {
    return std::make_shared<X01GameController>(X01GameServices{
        l.get<SaveX01GameUseCase>(), l.get<SaveX01PlayersStatisticsUseCase>(),
        l.get<SaveX01TeamsStatisticsUseCase>(), l.get<EditX01TypedScore>(), l.get<EditX01CheckedScores>(),
        l.get<AppEventBusContract>(), l.get<X01GameUiChannel>(), l.get<GameConfigStore>(),
        l.get<ApplyX01Visit>(), l.get<AdvanceX01Turn>(), l.get<UndoX01Visit>(), l.get<PlayX01BotVisit>()});
  });
}

}  // namespace qv
