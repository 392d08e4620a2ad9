#include "session/game_config_store.h"

#include <QString>
#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <utility>

#include "domain/sets_or_legs.h"

namespace qv {
namespace {

constexpr std::array<std::int64_t, 11> kX01StartScores = {101, 170, 201, 301, 401, 501, 601, 701, 801, 901, 1001};

// Decodes stored JSON; any failure (no JSON, wrong types, unknown enum names) reads as none.
template <class Settings, class Build>
std::optional<Settings> readSettings(const std::optional<std::string>& text, Build build) {
  if (!text) return std::nullopt;
  try {
    return build(Settings::fromJson(*text));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

GameConfigStoreImpl::GameConfigStoreImpl(OpenSettings openSettings) : openSettings_(std::move(openSettings)) {
  if (!openSettings_) openSettings_ = [] { return std::make_unique<QSettings>(); };
}

std::optional<std::string> GameConfigStoreImpl::getString(const char* key) {
  const auto settings = openSettings_();
  const QVariant value = settings->value(QString::fromLatin1(key));
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

void GameConfigStoreImpl::setString(const char* key, const std::string& text) {
  const auto settings = openSettings_();
  settings->setValue(QString::fromLatin1(key), QString::fromStdString(text));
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
  return readDefaultGameConfigMode(text ? std::optional<std::string_view>(*text) : std::nullopt);
}

void GameConfigStoreImpl::saveLastX01GameSettings(const X01GameSettings& settings) {
  setString(kLastX01GameSettingsKey, settings.toJson());
}

std::optional<X01GameSettings> GameConfigStoreImpl::loadLastX01GameSettings() {
  return readSettings<X01GameSettings>(getString(kLastX01GameSettingsKey), [](const X01GameSettings& s) {
    const X01GameSettings defaults;
    const bool knownStart = std::find(kX01StartScores.begin(), kX01StartScores.end(), s->points) != kX01StartScores.end();
    return X01GameSettings(X01GameSettings::Args{.sets = clampSetsOrLegs(s->sets),
                                                 .legs = clampSetsOrLegs(s->legs),
                                                 .scoreInputType = s->scoreInputType,
                                                 .winType = s->winType,
                                                 .doubleIn = s->doubleIn,
                                                 .doubleOut = s->doubleOut,
                                                 .twoLegsDifference = s->twoLegsDifference,
                                                 .points = knownStart ? s->points : defaults->points});
  });
}

void GameConfigStoreImpl::saveLastCricketGameSettings(const CricketGameSettings& settings) {
  setString(kLastCricketGameSettingsKey, settings.toJson());
}

std::optional<CricketGameSettings> GameConfigStoreImpl::loadLastCricketGameSettings() {
  return readSettings<CricketGameSettings>(getString(kLastCricketGameSettingsKey), [](const CricketGameSettings& s) {
    return CricketGameSettings(CricketGameSettings::Args{.sets = clampSetsOrLegs(s->sets),
                                                         .legs = clampSetsOrLegs(s->legs),
                                                         .scoreInputType = s->scoreInputType,
                                                         .winType = s->winType,
                                                         .doubleIn = s->doubleIn,
                                                         .doubleOut = s->doubleOut,
                                                         .twoLegsDifference = s->twoLegsDifference,
                                                         .targetNumbers = s->targetNumbers});
  });
}

void GameConfigStoreImpl::saveLastAtcGameSettings(const AtcGameSettings& settings) {
  setString(kLastAtcGameSettingsKey, settings.toJson());
}

std::optional<AtcGameSettings> GameConfigStoreImpl::loadLastAtcGameSettings() {
  return readSettings<AtcGameSettings>(getString(kLastAtcGameSettingsKey), [](const AtcGameSettings& s) {
    return AtcGameSettings(AtcGameSettings::Args{.sets = clampSetsOrLegs(s->sets),
                                                 .legs = clampSetsOrLegs(s->legs),
                                                 .scoreInputType = s->scoreInputType,
                                                 .winType = s->winType,
                                                 .targetMode = s->targetMode,
                                                 .oneDartPerDouble = s->oneDartPerDouble});
  });
}

}  // namespace qv
