#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/cricket_game.h"
#include "domain/cricket_score.h"
#include "domain/enums.h"
#include "domain/user.h"
#include "engines/controllers/save_completer.h"
#include "engines/match/participant_lineup.h"

namespace qv {

// Events of CricketGameController. Their names are recorded in the game replay log.

// `botTurnId` is set only by the controller, on the darts and the submission of a bot's round:
// while a bot throws, nothing else is booked.
struct CricketDartEntered {
  static constexpr std::string_view kTypeName = "CricketDartEntered";
  CricketScore dart;
  std::string botTurnId;
};
struct CricketDartRemoved {
  static constexpr std::string_view kTypeName = "CricketDartRemoved";
};
struct CricketRoundSubmitted {
  static constexpr std::string_view kTypeName = "CricketRoundSubmitted";
  std::string botTurnId;
};
// Added by the controller itself; it names its game so a stale one never moves a newer game on.
struct CricketNextTurn {
  static constexpr std::string_view kTypeName = "CricketNextTurn";
  bool legWon = false;
  bool setWon = false;
  bool matchWon = false;
  std::string gameUid;
};
struct CricketUndoRequested {
  static constexpr std::string_view kTypeName = "CricketUndoRequested";
};
struct CricketBotTurn {
  static constexpr std::string_view kTypeName = "CricketBotTurn";
  std::string gameUid;
};
struct CricketViewedParticipantToggled {
  static constexpr std::string_view kTypeName = "CricketViewedParticipantToggled";
  std::string viewedUid;
};
struct CricketBotSpeedChanged {
  static constexpr std::string_view kTypeName = "CricketBotSpeedChanged";
  BotScoringAnimationSpeed speed;
};
struct CricketParticipantsSet {
  static constexpr std::string_view kTypeName = "CricketParticipantsSet";
  std::vector<ICricketParticipant> participants;
};
struct CricketParticipantRemoved {
  static constexpr std::string_view kTypeName = "CricketParticipantRemoved";
  ICricketParticipant participant;
};
// What the participant chooser hands over: a kept player or team, or a ready participant.
using CricketParticipantChoice = ParticipantChoice<ICricketParticipant>;
struct CricketParticipantAdded {
  static constexpr std::string_view kTypeName = "CricketParticipantAdded";
  std::vector<CricketParticipantChoice> picked;
};
struct CricketSettingsChanged {
  static constexpr std::string_view kTypeName = "CricketSettingsChanged";
  CricketGameSettings settings;
};
struct CricketSetupOpened {
  static constexpr std::string_view kTypeName = "CricketSetupOpened";
};
struct CricketMatchStartRequested {
  static constexpr std::string_view kTypeName = "CricketMatchStartRequested";
};
struct CricketGameLoaded {
  static constexpr std::string_view kTypeName = "CricketGameLoaded";
  CricketGame game;
};
struct CricketRematch {
  static constexpr std::string_view kTypeName = "CricketRematch";
  std::optional<CricketGame> game;
};
// The completer, when given, answers whether the game and its statistics were stored.
struct CricketSaveGameRequested {
  static constexpr std::string_view kTypeName = "CricketSaveGameRequested";
  User user;
  std::shared_ptr<SaveCompleter> completer;
};

using CricketGameEvent =
    std::variant<CricketDartEntered, CricketDartRemoved, CricketRoundSubmitted, CricketNextTurn, CricketUndoRequested,
                 CricketBotTurn, CricketViewedParticipantToggled, CricketBotSpeedChanged, CricketParticipantsSet,
                 CricketParticipantRemoved, CricketParticipantAdded, CricketSettingsChanged, CricketSetupOpened,
                 CricketMatchStartRequested, CricketGameLoaded, CricketRematch, CricketSaveGameRequested>;

}  // namespace qv
