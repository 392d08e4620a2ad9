#pragma once

#include <optional>
#include <string_view>

#include "platform/controller/controller_observer.h"
#include "session/replay_game.h"

namespace qv {

// What a game controller tells the replay log about one of its transitions: the game of the next
// state and whether the event was the match-start request.
struct GameReplayStep {
  ReplayGame game;
  bool matchStart = false;
};

// Implemented by the game controllers beside their Controller base, so the app-wide observer can
// record them without knowing their state types.
class GameReplaySource {
 public:
  virtual ~GameReplaySource() = default;
  // "x01", "cricket" or "atc".
  virtual std::string_view replayGameType() const = 0;
  // None when the transition is not one of this controller's game states.
  virtual std::optional<GameReplayStep> replayStep(const TransitionBase& transition) const = 0;
};

}  // namespace qv
