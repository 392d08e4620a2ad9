#include "app/startup/service_registrations.h"

#include "app/core/app_event_bus.h"
#include "app/core/database_holder.h"
#include "app/core/game_config_store.h"
#include "app/core/game_replay_log.h"
#include "app/core/game_session_slot.h"
#include "app/settings/app_settings_controller.h"
#include "app/settings/delete_all_data_controller.h"
#include "app/user/user_controller.h"
#include "platform/locator/service_locator.h"
#include "platform/plugins/native_plugins.h"
#include "platform/plugins/plugin_registry.h"
#include "repositories/app_settings_repository_impl.h"
#include "repositories/get_or_create_user_use_case_impl.h"
#include "repositories/local_data_repository.h"
#include "repositories/user_repository_impl.h"

namespace qv {
namespace {

std::optional<QString> documentsDirectory() {
  if (const plugins::PluginRegistry* registry = plugins::PluginRegistry::current())
    return registry->documentsDirectory();
  return plugins::appDocumentsDirectory();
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
  locator.registerLazySingleton<AppEventBusContract>(
      [](ServiceLocator&) { return std::make_shared<AppEventBus>(); });
  locator.registerLazySingleton<GameReplayLog>(
      [](ServiceLocator&) { return std::make_shared<GameReplayLog>(); });
  locator.registerLazySingleton<GameSessionSlotContract>(
      [](ServiceLocator&) { return std::make_shared<GameSessionSlot>(); });
  locator.registerLazySingleton<GameConfigStore>(
      [](ServiceLocator&) { return std::make_shared<GameConfigStoreImpl>(); });
  locator.registerLazySingleton<DatabaseHolderContract>(
      [](ServiceLocator&) { return std::make_shared<DatabaseHolder>(); });
  locator.registerLazySingleton<AppSettingsRepository>([](ServiceLocator& l) {
    return std::make_shared<AppSettingsRepositoryImpl>(l.get<DatabaseHolderContract>(),
                                                       l.get<AppSettingsEntityMapper>());
  });
  locator.registerLazySingleton<UserRepository>([](ServiceLocator& l) {
    return std::make_shared<UserRepositoryImpl>(l.get<DatabaseHolderContract>(), l.get<UserEntityMapper>());
  });
  locator.registerLazySingleton<LocalDataRepository>(
      [](ServiceLocator&) { return std::make_shared<LocalDataRepositoryImpl>(documentsDirectory); });
  locator.registerLazySingleton<AppSettingsController>([](ServiceLocator& l) {
    return std::make_shared<AppSettingsController>(l.get<AppEventBusContract>(),
                                                   l.get<AppSettingsRepository>(), l.get<GameConfigStore>());
  });
  locator.registerFactory<DeleteAllDataController>([](ServiceLocator& l) {
    return std::make_shared<DeleteAllDataController>(l.get<LocalDataRepository>());
  });
  locator.registerFactory<GetOrCreateUserUseCase>([](ServiceLocator& l) {
    return std::make_shared<GetOrCreateUserUseCaseImpl>(l.get<UserRepository>());
  });
  locator.registerFactory<UserController>(
      [](ServiceLocator& l) { return std::make_shared<UserController>(l.get<GetOrCreateUserUseCase>()); });
}

}  // namespace qv
