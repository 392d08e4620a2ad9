/*
 * Translates between the plain values QML uses and the controller's typed ones. The setters add an
 * event and leave the state alone; the new value comes back through the subscription, which raises
 * changed().
 */
#include "settings/app_settings_face.h"

#include <optional>

namespace qv {
namespace {

// Relies on enumerators numbered from 0 without gaps. With three names, 0 to 2 convert, while -1
// and 3 give no value and the setter adds no event.
template <typename E>
std::optional<E> enumAt(int index) {
  if (index < 0 || index >= int(EnumInfo<E>::kNames.size())) return std::nullopt;
  return static_cast<E>(index);
}

}  // namespace

AppSettingsFace::AppSettingsFace(std::shared_ptr<AppSettingsController> controller, QObject* parent)
    : QObject(parent), controller_(std::move(controller)) {
  subscription_ = controller_->subscribe([this](const AppSettingsState&) { Q_EMIT changed(); });
}

QString AppSettingsFace::versionText() const { return QString::fromStdString(state().versionText); }

QString AppSettingsFace::languageCode() const {
  return QString::fromStdString(state().locale.languageCode());
}

void AppSettingsFace::setThemeMode(int index) {
  if (auto mode = enumAt<ThemeMode>(index)) controller_->add(ThemeModeChanged{*mode});
}

void AppSettingsFace::setThemePalette(int index) {
  if (auto palette = enumAt<ThemePalette>(index)) controller_->add(ThemePaletteChanged{*palette});
}

void AppSettingsFace::setLanguage(const QString& languageCode) {
  // An empty code becomes an absent locale, which the controller ignores, so Locale::fromTag() is
  // not asked to parse it.
  if (languageCode.isEmpty()) {
    controller_->add(LocaleChanged{std::nullopt});
    return;
  }
  controller_->add(LocaleChanged{Locale::fromTag(languageCode.toStdString())});
}

void AppSettingsFace::setBotScoringSpeed(int index) {
  if (auto speed = enumAt<BotScoringAnimationSpeed>(index)) controller_->add(BotScoringSpeedChanged{*speed});
}

void AppSettingsFace::setShowTutorial(bool show) { controller_->add(ShowTutorialChanged{show}); }

void AppSettingsFace::setDefaultGameConfigMode(int index) {
  if (auto mode = enumAt<DefaultGameConfigMode>(index)) controller_->add(DefaultGameConfigModeChanged{*mode});
}

}  // namespace qv
