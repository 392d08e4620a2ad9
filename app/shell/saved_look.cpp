/*
 * Keeps three look settings in QSettings: the two enums as their index in decimal text, the locale
 * as its language code. Reading starts from a default AppSettingsState and replaces only the
 * values that pass their checks, while writing touches a key only when its stored text differs.
 */
#include "app/shell/saved_look.h"

#include <QString>
#include <utility>

namespace qv {
namespace {

// The enum's index read back; out of range (or not a number) reads as `fallback`.
template <class Enum>
Enum readIndex(const QSettings& settings, const char* key, Enum last, Enum fallback) {
  bool ok = false;
  // toInt also parses text, so "1" gives 1; a missing key gives an invalid QVariant, which leaves
  // `ok` false.
  const int index = settings.value(QString::fromLatin1(key)).toInt(&ok);
  if (!ok || index < 0 || index > int(last)) return fallback;
  return Enum(index);
}

}  // namespace

SavedLook::SavedLook(OpenSettings openSettings) : openSettings_(std::move(openSettings)) {
  if (!openSettings_) openSettings_ = [] { return std::make_unique<QSettings>(); };
}

AppSettingsState SavedLook::read() const {
  const auto settings = openSettings_();
  AppSettingsState look;
  // The `last` argument must be the enum's final enumerator: one added after it would be written,
  // then read back as the default.
  look.themeMode = readIndex(*settings, kSavedThemeModeKey, ThemeMode::dark, look.themeMode);
  look.themePalette = readIndex(*settings, kSavedThemePaletteKey, ThemePalette::amethyst, look.themePalette);
  const QString language = settings->value(QString::fromLatin1(kSavedLanguageKey)).toString();
  if (!language.isEmpty()) look.locale = Locale(language.toStdString());
  return look;
}

void SavedLook::write(const AppSettingsState& state) const {
  const auto settings = openSettings_();
  // Compared as text: that is how the preferences file gives every value back.
  const std::pair<const char*, QString> values[] = {
      {kSavedThemeModeKey, QString::number(int(state.themeMode))},
      {kSavedThemePaletteKey, QString::number(int(state.themePalette))},
      {kSavedLanguageKey, QString::fromStdString(state.locale.languageCode())}};
  for (const auto& [key, value] : values) {
    if (settings->value(QString::fromLatin1(key)).toString() != value)
      settings->setValue(QString::fromLatin1(key), value);
  }
}

}  // namespace qv
