/*
 * Turns the settings value into its one row and back. In both directions the shared helpers copy
 * the plain fields by name, while the id on writing and the three enums are converted by hand,
 * since the row holds the enums as numbers under other field names.
 */
#include "repositories/settings/app_settings_entity_mapper.h"

#include "repositories/frame/plain_field_copy.h"
#include "repositories/frame/stored_value_codec.h"

namespace qv {

AppSettingsModel AppSettingsEntityMapper::toEntity(const AppSettings& settings) const {
  auto row = makeRow<AppSettingsModel>(settings);
  row.id = settings->id;
  // The cast stores the enumerator's own number, so reordering an enum would change what existing
  // rows mean.
  row.botScoringSpeedIndex = std::int64_t(settings->botScoringSpeed);
  row.themeModeIndex = std::int64_t(settings->themeMode);
  row.themePaletteIndex = std::int64_t(settings->themePalette);
  return row;
}

// The constructor requires the language and tutorial flag by name; the copy by name sets them again.
AppSettings AppSettingsEntityMapper::fromEntity(const AppSettingsModel& row) const {
  AppSettings::Args args{.botScoringSpeed = enumFromIndex<BotScoringAnimationSpeed>(row.botScoringSpeedIndex),
                         .themeMode = enumFromIndex<ThemeMode>(row.themeModeIndex),
                         .themePalette = enumFromIndex<ThemePalette>(row.themePaletteIndex),
                         .languageCode = row.languageCode,
                         .showTutorial = row.showTutorial};
  // Must come before the constructor call, which moves the filled args into the value.
  readPlainFields(row, args);
  return AppSettings(std::move(args));
}

}  // namespace qv
