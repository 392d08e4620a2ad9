#pragma once

#include <optional>
#include <string>

#include "domain/cricket_game.h"
#include "domain/enums.h"

namespace qv {

// What CricketGameController shows: the game, whether a bot's round is being shown and by whom,
// and the bot pace. Changed by copying.
struct CricketGameState {
  CricketGame game;
  bool isBotThrowing = false;
  std::optional<std::string> throwingBotName;
  BotScoringAnimationSpeed botScoringSpeed = BotScoringAnimationSpeed::medium;
};

}  // namespace qv
