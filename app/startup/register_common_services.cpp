/*
 * Adds the recipes that the game registrations build on, such as the database holder, event bus,
 * random source and config store, together with those for the user and the settings. The settings
 * and user repositories share the database holder, and their controllers reach them through use
 * cases. Registration order does not express these links: each lambda looks up its parts by type
 * when it runs.
 */
#include "app/startup/locator_type_names.h"
#include "app/startup/service_blocks.h"
#include "platform/plugins/native_plugins.h"
#include "platform/plugins/plugin_registry.h"
#include "repositories/settings/app_settings_repository_impl.h"
#include "repositories/settings/get_or_create_user_use_case_impl.h"
#include "repositories/settings/local_data_repository.h"
#include "repositories/settings/user_repository_impl.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "session/game_config_store.h"
#include "session/game_replay_log.h"
#include "session/game_session_slot.h"
#include "settings/app_settings_controller.h"
#include "settings/delete_all_data_controller.h"
#include "user/user_controller.h"

namespace qv {
namespace {

std::optional<QString> documentsDirectory() {
  // The current registry's answer is final: when it returns an empty optional, that is passed on
  // and the platform function is not tried. The fallback serves only when there is no registry.
  if (const plugins::PluginRegistry* registry = plugins::PluginRegistry::current())
    return registry->documentsDirectory();
  return plugins::appDocumentsDirectory();
}

// Draws from the default source of the calling thread, so bots on any thread stay race-free.
class ThreadRandom final : public RandomSource {
 public:
  // The source is looked up at each draw. Keeping it in a member would tie every thread to the
  // source of the thread that set it.
  std::uint64_t nextUint64() override { return defaultRandom().nextUint64(); }
};

// Stateless mappers are shared constants.
template <typename Mapper>
void addSharedMapper(RegistrationPlan& plan) {
  plan.addFactory<Mapper>([](ServiceLocator&) {
    // Each Mapper type has its own static, made on the first call. Later calls return the same
    // object although this is registered as a factory, so a mapper added here must hold no
    // changing state.
    static const auto mapper = std::make_shared<Mapper>();
    return mapper;
  });
}

}  // namespace

// App-wide services, the user and the settings.
void addCommonServices(RegistrationPlan& plan) {
  addSharedMapper<AppSettingsEntityMapper>(plan);
  addSharedMapper<UserEntityMapper>(plan);
  plan.addStateless<DartTextScorer>();
  // Stateless and alive for the whole process, so a dart thrower's reference to it never dangles.
  plan.addLazySingleton<RandomSource>([](ServiceLocator&) {
    static ThreadRandom random;
    // The aliasing constructor with an empty owner gives a pointer that deletes nothing, as a
    // static object needs. Its use count is 0, so a weak_ptr made from it would be expired at
    // once.
    return std::shared_ptr<RandomSource>(std::shared_ptr<void>(), &random);
  });
  plan.addLazySingleton<AppEventBusContract>([](ServiceLocator&) { return std::make_shared<AppEventBus>(); });
  plan.addLazySingleton<GameReplayLog>([](ServiceLocator&) { return std::make_shared<GameReplayLog>(); });
  plan.addLazySingleton<GameSessionSlotContract>(
      [](ServiceLocator&) { return std::make_shared<GameSessionSlot>(); });
  plan.addLazySingleton<GameConfigStore>(
      [](ServiceLocator&) { return std::make_shared<GameConfigStoreImpl>(); });
  plan.addLazySingleton<DatabaseHolderContract>(
      [](ServiceLocator&) { return std::make_shared<DatabaseHolder>(); });
  plan.addLazySingleton<AppSettingsRepository>([](ServiceLocator& l) {
    return std::make_shared<AppSettingsRepositoryImpl>(l.get<DatabaseHolderContract>(),
                                                       l.get<AppSettingsEntityMapper>());
  });
  plan.addLazySingleton<UserRepository>([](ServiceLocator& l) {
    return std::make_shared<UserRepositoryImpl>(l.get<DatabaseHolderContract>(), l.get<UserEntityMapper>());
  });
  // The function itself is passed, not its result, so registering does not look up the directory.
  plan.addLazySingleton<LocalDataRepository>(
      [](ServiceLocator&) { return std::make_shared<LocalDataRepositoryImpl>(documentsDirectory); });
  plan.addLazySingleton<AppSettingsController>([](ServiceLocator& l) {
    // Fetched once so that loading and saving work on the same repository object.
    const auto repository = l.get<AppSettingsRepository>();
    return std::make_shared<AppSettingsController>(
        l.get<AppEventBusContract>(), std::make_shared<LoadAppSettingsUseCase>(repository),
        std::make_shared<SaveAppSettingsUseCase>(repository), l.get<GameConfigStore>());
  });
  plan.addFactory<DeleteAllDataController>([](ServiceLocator& l) {
    return std::make_shared<DeleteAllDataController>(l.get<LocalDataRepository>());
  });
  plan.addFactory<GetOrCreateUserUseCase>([](ServiceLocator& l) {
    return std::make_shared<GetOrCreateUserUseCaseImpl>(l.get<UserRepository>());
  });
  plan.addFactory<UserController>([](ServiceLocator& l) {
    return std::make_shared<UserController>(l.get<GetOrCreateUserUseCase>(), nullptr,
                                            l.get<AppEventBusContract>());
  });
}

}  // namespace qv
