#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engines/match/turn_stamp.h"

namespace qv {

// A bot's visit under way: only input that names it is booked until it ends.
struct BotVisit {
  std::string id;
  // The turn it was started for; a second start for the same turn is dropped.
  TurnStamp turn;
};

// A question about a booked visit: the turn waits for its answer.
struct TurnQuestion {
  // The kTypeName of the event that answers it.
  std::string_view answer;
  std::string gameUid;
  std::string visitUid;
};

// What a game controller's state holds of the turn in play besides the game: whether a booked
// visit's turn is passing, the bot visit under way and a question waiting for its answer. Turn input
// waits while any of them stands (see GameController::takesTurnInput). A replaced game starts
// without any.
struct TurnFlow {
  bool passing = false;
  std::optional<BotVisit> botVisit;
  std::optional<TurnQuestion> question;
};

// The save of a finished game that the controller starts itself, as the screens show it: the game
// whose save runs (also while it waits for the user to be loaded) and the last game it stored.
struct FinishedGameSave {
  std::string saving;
  std::string stored;
};

}  // namespace qv
