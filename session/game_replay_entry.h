#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "domain/value/date_time.h"

namespace qv {

// One recorded step of a game controller: when, which game type, the action (an event name or
// "GameStarted"), a short text and, for a match start only, the game's settings map.
struct GameReplayEntry {
  DateTime time;
  std::string gameType;
  std::string action;
  std::string details;
  std::optional<nlohmann::ordered_json> data;

  // "time" (local ISO-8601 without zone), "gameType", "action", "details" and "data" when present.
  nlohmann::ordered_json toMap() const;

  bool operator==(const GameReplayEntry&) const = default;
};

}  // namespace qv
