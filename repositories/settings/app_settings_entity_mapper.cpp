#include "repositories/settings/app_settings_entity_mapper.h"

#include "repositories/frame/stored_value_codec.h"

namespace qv {

AppSettingsModel AppSettingsEntityMapper::toEntity(const AppSettings& settings) const {
  return AppSettingsModel({.id = settings->id,
                           .uid = settings->uid,
                           .botScoringSpeedIndex = std::int64_t(settings->botScoringSpeed),
                           .themeModeIndex = std::int64_t(settings->themeMode),
                           .themePaletteIndex = std::int64_t(settings->themePalette),
                           .languageCode = settings->languageCode,
                           .showTutorial = settings->showTutorial});
}

AppSettings AppSettingsEntityMapper::fromEntity(const AppSettingsModel& row) const {
  return AppSettings({.id = row.id,
                      .uid = row.uid,
                      .botScoringSpeed = enumFromIndex<BotScoringAnimationSpeed>(row.botScoringSpeedIndex),
                      .themeMode = enumFromIndex<ThemeMode>(row.themeModeIndex),
                      .themePalette = enumFromIndex<ThemePalette>(row.themePaletteIndex),
                      .languageCode = row.languageCode,
                      .showTutorial = row.showTutorial});
}

}  // namespace qv
