#pragma once

#include <optional>
#include <string>

#include "domain/x01_game.h"
#include "engines/bot/x01_dart_thrower.h"
#include "engines/x01/undo_x01_visit.h"

namespace qv {

struct PlayX01BotVisitParams {
  X01Game game;
  X01BotPlans plans;
};

struct PlayX01BotVisitResult {
  // None when the participant to throw is no computer opponent.
  std::optional<X01Score> visit;
  X01BotPlans plans;
  // The bot's name, only for a visit thrown anew (not for a replayed one).
  std::optional<std::string> botName;
};

// Plays one visit for the computer opponent whose turn it is, by the rules a person plays by: with
// double-out the finishing dart must be a double or the bull, and a bust scores 0 for the whole visit;
// with double-in nothing counts before the first double of the leg. A visit an undo took back is
// replayed first while it still fits. Throws std::out_of_range for a bot level outside 1 to 20.
class PlayX01BotVisit {
 public:
  explicit PlayX01BotVisit(X01DartThrower thrower) : thrower_(std::move(thrower)) {}

  PlayX01BotVisitResult call(const PlayX01BotVisitParams& params) const;

 private:
  X01DartThrower thrower_;
};

}  // namespace qv
