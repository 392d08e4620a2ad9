#pragma once

#include <memory>
#include <string_view>

#include "platform/controller/controller.h"
#include "repositories/settings/app_settings_use_cases.h"
#include "session/app_event_bus.h"
#include "session/game_config_store.h"
#include "settings/app_settings_events.h"
#include "settings/app_settings_state.h"

namespace qv {

// Holds the user's app-wide choices: loads the stored ones once (AppSettingsLoadRequested) and
// saves the whole state after every change, without waiting for the save (a failed save ends at
// the uncaught-error handler). The default game configuration mode lives in preferences only.
// Until the stored values have loaded, a change is shown but not saved (with a warning), so a
// slow or failed load never lets the defaults overwrite the stored row. One instance per process
// (a lazy singleton). UI thread only.
class AppSettingsController final : public Controller<AppSettingsState, AppSettingsEvent> {
 public:
  static constexpr std::string_view kTypeName = "AppSettingsController";
  std::string_view typeName() const override { return kTypeName; }

  AppSettingsController(std::shared_ptr<AppEventBusContract> bus,
                        std::shared_ptr<const LoadAppSettingsUseCase> loadUseCase,
                        std::shared_ptr<const SaveAppSettingsUseCase> saveUseCase,
                        std::shared_ptr<GameConfigStore> gameConfigStore,
                        std::shared_ptr<Scheduler> scheduler = nullptr);

 private:
  Task<> load(Emitter& emit);
  void saveSettings();

  std::shared_ptr<AppEventBusContract> bus_;
  std::shared_ptr<const LoadAppSettingsUseCase> loadSettings_;
  std::shared_ptr<const SaveAppSettingsUseCase> saveSettings_;
  std::shared_ptr<GameConfigStore> gameConfigStore_;
};

}  // namespace qv
