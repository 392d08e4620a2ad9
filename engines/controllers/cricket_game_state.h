#pragma once

#include <optional>
#include <string>

#include "domain/cricket_game.h"
#include "domain/enums.h"
#include "engines/controllers/turn_flow.h"

namespace qv {

// What CricketGameController shows: the game, whether a bot's round is being shown and by whom, the
// bot pace, the turn's flow and the finished game's save. Changed by copying.
struct CricketGameState {
  CricketGame game;
  bool isBotThrowing = false;
  std::optional<std::string> throwingBotName;
  BotScoringAnimationSpeed botScoringSpeed = BotScoringAnimationSpeed::medium;
  TurnFlow flow;
  FinishedGameSave finishedSave;
};

}  // namespace qv
