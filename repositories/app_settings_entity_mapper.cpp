/*
 * Copies the app settings between their domain value and their stored row. Enums are stored as
 * numbers and checked on the way back, while the other fields pass through unchanged.
 */
#include "repositories/app_settings_entity_mapper.h"

#include "platform/logging/app_logger.h"

namespace qv {
namespace {

// The cast needs enumerators numbered from 0 without gaps, in the order of kNames. With three
// names, 0 to 2 are accepted, while -1 or 3 logs a warning and gives kDefault, so one bad column
// does not stop the settings from being read.
template <typename E>
E enumAt(std::int64_t index, std::string_view field) {
  if (index >= 0 && index < std::int64_t(EnumInfo<E>::kNames.size())) return static_cast<E>(index);
  appLogger().warning("Stored app settings: " + std::string(field) + " " + std::to_string(index) +
                      " is outside " + std::string(EnumInfo<E>::kName) + "; using " +
                      std::string(EnumInfo<E>::kNames[std::size_t(EnumInfo<E>::kDefault)]));
  return EnumInfo<E>::kDefault;
}

}  // namespace

AppSettingsModel AppSettingsEntityMapper::toEntity(const AppSettings& settings) const {
  // The enumerator's number is what gets stored, so reordering an enum would change the meaning of
  // rows already written.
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
                      .botScoringSpeed = enumAt<BotScoringAnimationSpeed>(row.botScoringSpeedIndex, "botScoringSpeedIndex"),
                      .themeMode = enumAt<ThemeMode>(row.themeModeIndex, "themeModeIndex"),
                      .themePalette = enumAt<ThemePalette>(row.themePaletteIndex, "themePaletteIndex"),
                      .languageCode = row.languageCode,
                      .showTutorial = row.showTutorial});
}

}  // namespace qv
