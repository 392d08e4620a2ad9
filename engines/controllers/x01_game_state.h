#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/enums.h"
#include "domain/x01_game.h"
#include "engines/controllers/turn_flow.h"

namespace qv {

// What X01GameController shows: the game, the figures of the last question asked (kept after it is
// answered), whether a bot's visit is being shown and by whom, the bot pace, the turn's flow and the
// finished game's save. Changed by copying.
struct X01GameState {
  X01Game game;
  std::optional<std::int64_t> dartsUsedOnDouble;
  std::optional<std::int64_t> minDartsToFinish;
  bool isBotThrowing = false;
  std::optional<std::string> throwingBotName;
  BotScoringAnimationSpeed botScoringSpeed = BotScoringAnimationSpeed::medium;
  TurnFlow flow;
  FinishedGameSave finishedSave;
};

}  // namespace qv
