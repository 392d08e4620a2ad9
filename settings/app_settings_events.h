/*
 * Defines the messages the settings controller accepts, as plain structs gathered in one variant.
 * The controller registers a handler per struct type, so a new kind of change needs a struct, a
 * place in the variant and a handler.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "domain/enums.h"
#include "l10n/locale.h"

namespace qv {

struct AppSettingsLoadRequested {
  static constexpr std::string_view kTypeName = "AppSettingsLoadRequested";
};
// The text lives only in the state and saves leave it out, so it has to be sent again in each run.
struct AppVersionSet {
  static constexpr std::string_view kTypeName = "AppVersionSet";
  std::string versionText;
};
struct ThemeModeChanged {
  static constexpr std::string_view kTypeName = "ThemeModeChanged";
  ThemeMode themeMode;
};
struct ThemePaletteChanged {
  static constexpr std::string_view kTypeName = "ThemePaletteChanged";
  ThemePalette themePalette;
};
// An absent locale changes nothing.
struct LocaleChanged {
  static constexpr std::string_view kTypeName = "LocaleChanged";
  std::optional<Locale> locale;
};
struct BotScoringSpeedChanged {
  static constexpr std::string_view kTypeName = "BotScoringSpeedChanged";
  BotScoringAnimationSpeed speed;
};
struct ShowTutorialChanged {
  static constexpr std::string_view kTypeName = "ShowTutorialChanged";
  bool showTutorial;
};
// Goes to the game configuration store instead of the settings row.
struct DefaultGameConfigModeChanged {
  static constexpr std::string_view kTypeName = "DefaultGameConfigModeChanged";
  DefaultGameConfigMode mode;
};

using AppSettingsEvent =
    std::variant<AppSettingsLoadRequested, AppVersionSet, ThemeModeChanged, ThemePaletteChanged,
                 LocaleChanged, BotScoringSpeedChanged, ShowTutorialChanged, DefaultGameConfigModeChanged>;

}  // namespace qv
