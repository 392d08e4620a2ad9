#include "app/startup/service_registrations.h"

#include "app/core/app_event_bus.h"
#include "app/core/database_holder.h"
#include "app/core/game_session_slot.h"
#include "app/settings/app_settings_controller.h"
#include "app/user/user_controller.h"
#include "platform/locator/service_locator.h"

namespace qv {

// Rows stand in the app's registration order; services that other parts of the app add later
// take their places in that order.
void registerServices(ServiceLocator& locator) {
  locator.registerLazySingleton<AppEventBusContract>([](ServiceLocator&) { return std::make_shared<AppEventBus>(); });
  locator.registerLazySingleton<GameSessionSlotContract>(
      [](ServiceLocator&) { return std::make_shared<GameSessionSlot>(); });
  locator.registerLazySingleton<DatabaseHolderContract>(
      [](ServiceLocator&) { return std::make_shared<DatabaseHolder>(); });
  locator.registerLazySingleton<AppSettingsController>([](ServiceLocator& l) {
    return std::make_shared<AppSettingsController>(l.get<AppEventBusContract>(), l.get<AppSettingsRepository>(),
                                                   l.get<GameConfigStore>());
  });
  locator.registerFactory<UserController>(
      [](ServiceLocator& l) { return std::make_shared<UserController>(l.get<GetOrCreateUserUseCase>()); });
}

}  // namespace qv
