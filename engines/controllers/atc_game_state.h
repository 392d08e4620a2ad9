#pragma once

#include <optional>
#include <string>

#include "domain/atc_game.h"
#include "domain/enums.h"

namespace qv {

// What AtcGameController shows: the game, whether a bot is planning its visit and by whom, and the
// bot pace. Changed by copying.
struct AtcGameState {
  AtcGame game;
  bool isBotThrowing = false;
  std::optional<std::string> throwingBotName;
  BotScoringAnimationSpeed botScoringSpeed = BotScoringAnimationSpeed::medium;
};

}  // namespace qv
