#pragma once

#include <QSettings>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "domain/enums.h"
#include "domain/game.h"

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
  // The last used settings of a game type as their JSON text; none when there are none.
  virtual void saveLastSettingsText(GameType type, const std::string& json) = 0;
  virtual std::optional<std::string> loadLastSettingsText(GameType type) = 0;

  template <class Game>
  void saveLastSettings(const GameSettingsOf<Game>& settings) {
    saveLastSettingsText(kGameTypeOf<Game>, settings.toJson());
  }
  // Unreadable text (no JSON, wrong types, unknown enum names) reads as none.
  template <class Game>
  std::optional<GameSettingsOf<Game>> loadLastSettings() {
    const auto text = loadLastSettingsText(kGameTypeOf<Game>);
    if (!text) return std::nullopt;
    try {
      return Game::Traits::lastUsedSettings(GameSettingsOf<Game>::fromJson(*text));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
};

// Preference keys. They are stored data and must never change.
// The last used settings of each game are kept under its traits' kLastSettingsKey.
inline constexpr char kDefaultGameConfigModeKey[] = "default_game_config_mode";

// GameConfigStore over QSettings, opened anew for each call from `openSettings` (by default the
// application's own preferences).
class GameConfigStoreImpl final : public GameConfigStore {
 public:
  using OpenSettings = std::function<std::unique_ptr<QSettings>()>;
  explicit GameConfigStoreImpl(OpenSettings openSettings = {});

  void saveDefaultGameConfigMode(DefaultGameConfigMode mode) override;
  DefaultGameConfigMode loadDefaultGameConfigMode() override;
  void saveLastSettingsText(GameType type, const std::string& json) override;
  std::optional<std::string> loadLastSettingsText(GameType type) override;

  std::optional<std::string> getString(const char* key);
  void setString(const char* key, const std::string& text);

 private:
  OpenSettings openSettings_;
};

}  // namespace qv
