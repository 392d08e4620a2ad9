/*
 * Reads and writes preference strings through a QSettings object opened for each call, and builds
 * the typed accessors on that pair. The default mode is stored under its enum name. Last used
 * settings are stored as given, under a key found from the game type.
 */
#include "session/game_config_store.h"

#include <QString>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace qv {

GameConfigStoreImpl::GameConfigStoreImpl(OpenSettings openSettings) : openSettings_(std::move(openSettings)) {
  // Calling an empty std::function would throw std::bad_function_call, so the default opener is
  // put in its place here.
  if (!openSettings_) openSettings_ = [] { return std::make_unique<QSettings>(); };
}

std::optional<std::string> GameConfigStoreImpl::getString(const char* key) {
  const auto settings = openSettings_();
  const QVariant value = settings->value(QString::fromLatin1(key));
  // An invalid QVariant means that the key is absent.
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

void GameConfigStoreImpl::setString(const char* key, const std::string& text) {
  const auto settings = openSettings_();
  settings->setValue(QString::fromLatin1(key), QString::fromStdString(text));
  // setValue alone may leave the change in memory; sync writes it out now, so that the status
  // check below can see a failed write.
  settings->sync();
  if (settings->status() != QSettings::NoError) {
    throw std::runtime_error(std::string("preferences: could not write ") + key);
  }
}

void GameConfigStoreImpl::saveDefaultGameConfigMode(DefaultGameConfigMode mode) {
  setString(kDefaultGameConfigModeKey, std::string(enumName(mode)));
}

DefaultGameConfigMode GameConfigStoreImpl::loadDefaultGameConfigMode() {
  const auto text = getString(kDefaultGameConfigModeKey);
  // The view points into text, which stays alive until the call returns.
  return readDefaultGameConfigMode(text ? std::optional<std::string_view>(*text) : std::nullopt);
}

namespace {

// The game's preference key; keys are null-terminated literals.
const char* lastSettingsKey(GameType type) {
  return GameTypes::with(
      type, []<class Game>(std::type_identity<Game>) { return Game::Traits::kLastSettingsKey.data(); });
}

}  // namespace

void GameConfigStoreImpl::saveLastSettingsText(GameType type, const std::string& json) {
  setString(lastSettingsKey(type), json);
}

std::optional<std::string> GameConfigStoreImpl::loadLastSettingsText(GameType type) {
  return getString(lastSettingsKey(type));
}

}  // namespace qv
