#pragma once

#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "domain/value/clock.h"
#include "session/game_replay_entry.h"
#include "session/replay_game.h"

namespace qv {

// The game that was last active and a journal of the last 50 things the game controllers did with
// it, in memory only, for bug reports (the settings page's diagnostics and the contact form). It is
// recent while a recording happened less than 45 minutes ago. Reads never fail. UI thread only.
class GameReplayLog {
 public:
  static constexpr std::string_view kTypeName = "GameReplayLogContract";
  static constexpr std::size_t kMaxEntries = 50;
  static constexpr std::int64_t kRecentMinutes = 45;

  using Settings = GameTypes::VariantOf<GameSettingsOf>;

  // `clock` must outlive the log; none reads the default clock on every call.
  explicit GameReplayLog(const Clock* clock = nullptr);

  // Replaces the game, adds a "GameStarted" entry with the settings map and sets the analytics
  // user property "active_game_type". Earlier entries stay.
  void startSession(const ReplayGame& game, const std::string& gameType);
  void updateGame(const ReplayGame& game, const std::string& gameType);
  void addEntry(const std::string& action, const std::string& details, const std::string& gameType,
                std::optional<nlohmann::ordered_json> data = std::nullopt);

  bool isRecent() const;
  std::string toDiagnosticText() const;
  // None unless recent.
  std::optional<nlohmann::ordered_json> toJsonMap() const;
  std::optional<std::string> toPrettyJson() const;
  static nlohmann::ordered_json settingsToMap(const Settings& settings);

  const std::optional<ReplayGame>& game() const { return game_; }
  const std::optional<std::string>& gameType() const { return gameType_; }
  const std::optional<DateTime>& sessionTime() const { return sessionTime_; }
  const std::deque<GameReplayEntry>& entries() const { return entries_; }

 private:
  DateTime now() const;

  const Clock* clock_;
  std::optional<ReplayGame> game_;
  std::optional<std::string> gameType_;
  std::optional<DateTime> sessionTime_;
  std::deque<GameReplayEntry> entries_;
};

}  // namespace qv
