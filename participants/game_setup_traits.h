#pragma once

#include <vector>

#include "engines/controllers/atc_game_controller.h"
#include "engines/controllers/cricket_game_controller.h"
#include "engines/controllers/x01_game_controller.h"
#include "participants/bot_level_info.h"

namespace qv {

// What a setup page and its participant chooser need of one game type: its controller, the events
// they add to it, the notice that opens the match (of the game kGame) and what the bot-level picker
// shows.
struct X01Setup {
  using Controller = X01GameController;
  using SettingsChanged = X01SettingsChanged;
  using ParticipantsSet = X01ParticipantsSet;
  using ParticipantRemoved = X01ParticipantRemoved;
  using ParticipantsAdded = X01ParticipantsAdded;
  using StartRequested = X01MatchStartRequested;
  using StartedNotice = X01MatchStartedNotice;
  static constexpr GameType kGame = GameType::x01;
  static constexpr bool kStartNeedsUser = false;
  static std::vector<BotLevelInfoRow> botLevelInfo(int level) { return x01BotLevelInfoRows(level); }
};

struct CricketSetup {
  using Controller = CricketGameController;
  using SettingsChanged = CricketSettingsChanged;
  using ParticipantsSet = CricketParticipantsSet;
  using ParticipantRemoved = CricketParticipantRemoved;
  using ParticipantsAdded = CricketParticipantAdded;
  using StartRequested = CricketMatchStartRequested;
  using StartedNotice = CricketMatchStartedNotice;
  static constexpr GameType kGame = GameType::cricket;
  static constexpr bool kStartNeedsUser = true;
  // The Cricket picker tells nothing about a level.
  static std::vector<BotLevelInfoRow> botLevelInfo(int) { return {}; }
};

struct AtcSetup {
  using Controller = AtcGameController;
  using SettingsChanged = AtcSettingsChanged;
  using ParticipantsSet = AtcParticipantsSet;
  using ParticipantRemoved = AtcParticipantRemoved;
  using ParticipantsAdded = AtcParticipantAdded;
  using StartRequested = AtcMatchStartRequested;
  using StartedNotice = AtcMatchStartedNotice;
  static constexpr GameType kGame = GameType::aroundTheClock;
  static constexpr bool kStartNeedsUser = true;
  static std::vector<BotLevelInfoRow> botLevelInfo(int level) { return atcBotLevelInfoRows(level); }
};

}  // namespace qv
