#pragma once

#include <QSettings>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "domain/atc_game_settings.h"
#include "domain/cricket_game_settings.h"
#include "domain/enums.h"
#include "domain/x01_game_settings.h"

namespace qv {

// The default game configuration mode and the last used settings of each game type, kept in the
// platform's preferences (not in the object store). A read builds fresh settings (id 0, a new uid,
// set and leg 1) from the stored match options only; unreadable text reads as none, and an option
// outside its range (no sets, no legs, an unknown start score) takes its default. A failing
// preference store throws std::runtime_error. UI thread only.
class GameConfigStore {
 public:
  static constexpr std::string_view kTypeName = "GameConfigStore";
  virtual ~GameConfigStore() = default;

  virtual void saveDefaultGameConfigMode(DefaultGameConfigMode mode) = 0;
  virtual DefaultGameConfigMode loadDefaultGameConfigMode() = 0;
  virtual void saveLastX01GameSettings(const X01GameSettings& settings) = 0;
  virtual std::optional<X01GameSettings> loadLastX01GameSettings() = 0;
  virtual void saveLastCricketGameSettings(const CricketGameSettings& settings) = 0;
  virtual std::optional<CricketGameSettings> loadLastCricketGameSettings() = 0;
  virtual void saveLastAtcGameSettings(const AtcGameSettings& settings) = 0;
  virtual std::optional<AtcGameSettings> loadLastAtcGameSettings() = 0;
};

// Preference keys. They are stored data and must never change.
inline constexpr char kDefaultGameConfigModeKey[] = "default_game_config_mode";
inline constexpr char kLastX01GameSettingsKey[] = "last_x01_game_settings";
inline constexpr char kLastCricketGameSettingsKey[] = "last_cricket_game_settings";
inline constexpr char kLastAtcGameSettingsKey[] = "last_atc_game_settings";

// GameConfigStore over QSettings, opened anew for each call from `openSettings` (by default the
// application's own preferences).
class GameConfigStoreImpl final : public GameConfigStore {
 public:
  using OpenSettings = std::function<std::unique_ptr<QSettings>()>;
  explicit GameConfigStoreImpl(OpenSettings openSettings = {});

  void saveDefaultGameConfigMode(DefaultGameConfigMode mode) override;
  DefaultGameConfigMode loadDefaultGameConfigMode() override;
  void saveLastX01GameSettings(const X01GameSettings& settings) override;
  std::optional<X01GameSettings> loadLastX01GameSettings() override;
  void saveLastCricketGameSettings(const CricketGameSettings& settings) override;
  std::optional<CricketGameSettings> loadLastCricketGameSettings() override;
  void saveLastAtcGameSettings(const AtcGameSettings& settings) override;
  std::optional<AtcGameSettings> loadLastAtcGameSettings() override;

  std::optional<std::string> getString(const char* key);
  void setString(const char* key, const std::string& text);

 private:
  OpenSettings openSettings_;
};

}  // namespace qv
