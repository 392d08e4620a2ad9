#pragma once

#include <string>

#include "domain/enums.h"
#include "l10n/locale.h"

namespace qv {

// The user's app-wide choices as the screens see them, plus the version text. Until the stored
// values are loaded (isLoaded) it holds the defaults: dark, emerald, English, medium, tutorial on,
// standard. Immutable by use: handlers copy it and change the copy.
struct AppSettingsState {
  std::string versionText;
  ThemeMode themeMode = ThemeMode::dark;
  ThemePalette themePalette = ThemePalette::emerald;
  Locale locale = Locale("en");
  BotScoringAnimationSpeed botScoringSpeed = BotScoringAnimationSpeed::medium;
  bool showTutorial = true;
  DefaultGameConfigMode defaultGameConfigMode = DefaultGameConfigMode::standard;
  bool isLoaded = false;

  bool operator==(const AppSettingsState&) const = default;
};

}  // namespace qv
