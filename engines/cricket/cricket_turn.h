#pragma once

#include "domain/cricket_game.h"
#include "engines/bot/play_cricket_bot_round.h"

namespace qv {

// Passes the turn after a booked round: leg and set numbers, starters and team members rotated,
// every participant's (and team member's) statistics of the leg rewritten, the match ended, the
// next leg started. Wins were recorded when the round was booked. Stateless.
class AdvanceCricketTurn {
 public:
  CricketGame call(const CricketGame& game, bool legWon, bool setWon, bool matchWon) const;
};

struct UndoCricketRoundResult {
  CricketGame game;
  CricketBotPlans botPlans;
};

// Takes back the last booked round of the leg, skipping back over bots' rounds (which go to the
// plans, to be replayed) so that a human throws next. Counters come from the shortened log as dart
// entry builds them. Member and starter rotation are not rewound. Stateless.
class UndoCricketRound {
 public:
  UndoCricketRoundResult call(const CricketGame& game, const CricketBotPlans& botPlans) const;
};

}  // namespace qv
