#pragma once

#include <QSettings>
#include <functional>
#include <memory>

#include "settings/app_settings_state.h"

namespace qv {

// The preference keys of the copy of the settings' theme mode, palette and language. Stored: never
// change them.
inline constexpr char kSavedThemeModeKey[] = "look/theme_mode";
inline constexpr char kSavedThemePaletteKey[] = "look/theme_palette";
inline constexpr char kSavedLanguageKey[] = "look/language";

// A copy of the theme mode, palette and language of the stored settings, kept in the preferences:
// the first frame is drawn before the store is open, and looks as the settings say from this copy.
// The stored settings stay the truth: the shell writes them here whenever it has them. The
// preferences are opened anew for each call from `openSettings` (by default the app's QSettings).
// UI thread only. A value the copy does not hold, or cannot be right, reads as the default.
class SavedLook {
 public:
  using OpenSettings = std::function<std::unique_ptr<QSettings>()>;

  explicit SavedLook(OpenSettings openSettings = {});

  // The default settings with the copy's theme mode, palette and language.
  AppSettingsState read() const;
  // Keeps the theme mode, palette and language of `state`; writes nothing when the copy holds them.
  void write(const AppSettingsState& state) const;

 private:
  OpenSettings openSettings_;
};

}  // namespace qv
