/*
 * Turns settings events into new states and stores them. The change handlers copy the current
 * state, alter one field and emit the copy. Those for the stored settings row then call
 * saveSettings(), which reads state() again, so the emit has to come first. The default game
 * configuration mode goes to its own store, and the version text is not stored. load() lays the
 * stored values over the state and sets isLoaded, which lets later saves through.
 */
#include "settings/app_settings_controller.h"

#include "platform/controller/task_runner.h"
#include "platform/logging/app_logger.h"

namespace qv {
namespace {

// Takes both arguments by value so that the coroutine frame owns them: the use case and the
// settings stay alive until the save ends, even if the controller is gone by then.
Task<> awaitSave(std::shared_ptr<const SaveAppSettingsUseCase> saveUseCase, AppSettings settings) {
  co_await awaitFuture(saveUseCase->call(std::move(settings)));
}

}  // namespace

AppSettingsController::AppSettingsController(std::shared_ptr<AppEventBusContract> bus,
                                             std::shared_ptr<const LoadAppSettingsUseCase> loadUseCase,
                                             std::shared_ptr<const SaveAppSettingsUseCase> saveUseCase,
                                             std::shared_ptr<GameConfigStore> gameConfigStore,
                                             std::shared_ptr<Scheduler> scheduler)
    : Controller(AppSettingsState{}, std::move(scheduler)),
      bus_(std::move(bus)),
      loadSettings_(std::move(loadUseCase)),
      saveSettings_(std::move(saveUseCase)),
      gameConfigStore_(std::move(gameConfigStore)) {
  on<AppSettingsLoadRequested>([this](const AppSettingsLoadRequested&, Emitter& emit) { return load(emit); });
  on<AppVersionSet>([this](const AppVersionSet& event, Emitter& emit) {
    AppSettingsState next = state();
    next.versionText = event.versionText;
    emit(std::move(next));
  });
  on<ThemeModeChanged>([this](const ThemeModeChanged& event, Emitter& emit) {
    AppSettingsState next = state();
    next.themeMode = event.themeMode;
    emit(std::move(next));
    saveSettings();
  });
  on<ThemePaletteChanged>([this](const ThemePaletteChanged& event, Emitter& emit) {
    AppSettingsState next = state();
    next.themePalette = event.themePalette;
    emit(std::move(next));
    saveSettings();
  });
  on<LocaleChanged>([this](const LocaleChanged& event, Emitter& emit) {
    if (!event.locale) return;
    AppSettingsState next = state();
    // Keeps only the language code, the one part saveSettings() stores, so the state matches what
    // a later load() rebuilds.
    next.locale = Locale(event.locale->languageCode());
    emit(std::move(next));
    saveSettings();
  });
  on<BotScoringSpeedChanged>([this](const BotScoringSpeedChanged& event, Emitter& emit) {
    // Goes out on the bus even before the stored settings are loaded; a later load() that finds a
    // stored row replaces it with the stored speed.
    bus_->setBotScoringSpeed(event.speed);
    AppSettingsState next = state();
    next.botScoringSpeed = event.speed;
    emit(std::move(next));
    saveSettings();
  });
  on<ShowTutorialChanged>([this](const ShowTutorialChanged& event, Emitter& emit) {
    AppSettingsState next = state();
    next.showTutorial = event.showTutorial;
    emit(std::move(next));
    saveSettings();
  });
  on<DefaultGameConfigModeChanged>([this](const DefaultGameConfigModeChanged& event, Emitter& emit) {
    AppSettingsState next = state();
    next.defaultGameConfigMode = event.mode;
    emit(std::move(next));
    // Saved whatever isLoaded says. load() reads this store after its await, and so after a save
    // made while it waited.
    gameConfigStore_->saveDefaultGameConfigMode(event.mode);
  });
}

Task<> AppSettingsController::load(Emitter& emit) {
  const std::optional<AppSettings> stored = co_await awaitFuture(loadSettings_->call());
  const DefaultGameConfigMode mode = gameConfigStore_->loadDefaultGameConfigMode();
  // Copied after the await, not before it: a version text that arrived meanwhile is kept, while a
  // theme or other row value changed meanwhile gives way to the stored one.
  AppSettingsState next = state();
  if (stored) {
    // Running and future game controllers take the speed from the bus, so it goes first.
    bus_->setBotScoringSpeed((*stored)->botScoringSpeed);
    next.themeMode = (*stored)->themeMode;
    next.themePalette = (*stored)->themePalette;
    next.locale = Locale((*stored)->languageCode);
    next.botScoringSpeed = (*stored)->botScoringSpeed;
    next.showTutorial = (*stored)->showTutorial;
  }
  next.defaultGameConfigMode = mode;
  // Set even when nothing was stored, or a first run could never save. If the await throws, this
  // is not reached and saves stay off.
  next.isLoaded = true;
  emit(std::move(next));
}

void AppSettingsController::saveSettings() {
  const AppSettingsState& current = state();
  if (!current.isLoaded) {
    appLogger().warning("App settings changed before the stored ones were loaded; the change is not saved");
    return;
  }
  // A fresh uid on every save; the repository keeps the one row whatever id this value carries.
  AppSettings settings({.id = 0,
                        .uid = std::nullopt,
                        .botScoringSpeed = current.botScoringSpeed,
                        .themeMode = current.themeMode,
                        .themePalette = current.themePalette,
                        .languageCode = current.locale.languageCode(),
                        .showTutorial = current.showTutorial});
  spawn(awaitSave(saveSettings_, std::move(settings)), sharedScheduler());
}

}  // namespace qv
