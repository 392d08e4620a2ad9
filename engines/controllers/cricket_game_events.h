#pragma once

#include <cstddef>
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
#include "engines/match/turn_stamp.h"

namespace qv {

// The round of a Cricket participant that its next darts join: every booked round adds three entries
// to the leg's log (a dart not thrown as none).
inline std::size_t turnVisitOf(const ICricketParticipant& participant) {
  return participant.gameScore()->scoreLog.size() / 3;
}

// Events of CricketGameController. Their names are recorded in the game replay log.

// `botTurnId` is set only by the controller, on the darts and the submission of a bot's round:
// while a bot throws, nothing else is booked. `turn` is the turn the input was made for (TurnStamp::of
// the game the pad showed); none judges it on the turn as it stands when it is handled.
struct CricketDartEntered {
  static constexpr std::string_view kTypeName = "CricketDartEntered";
  CricketScore dart;
  std::string botTurnId;
  std::optional<TurnStamp> turn;
};
struct CricketDartRemoved {
  static constexpr std::string_view kTypeName = "CricketDartRemoved";
  std::optional<TurnStamp> turn;
};
struct CricketRoundSubmitted {
  static constexpr std::string_view kTypeName = "CricketRoundSubmitted";
  std::string botTurnId;
  std::optional<TurnStamp> turn;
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
// Without a user it is the finished game's own save, for the user once loaded (see GameController).
struct CricketSaveGameRequested {
  static constexpr std::string_view kTypeName = "CricketSaveGameRequested";
  std::optional<User> user;
  std::shared_ptr<SaveCompleter> completer;
};

using CricketGameEvent =
    std::variant<CricketDartEntered, CricketDartRemoved, CricketRoundSubmitted, CricketNextTurn,
                 CricketUndoRequested, CricketBotTurn, CricketViewedParticipantToggled,
                 CricketBotSpeedChanged, CricketParticipantsSet, CricketParticipantRemoved,
                 CricketParticipantAdded, CricketSettingsChanged, CricketSetupOpened,
                 CricketMatchStartRequested, CricketGameLoaded, CricketRematch, CricketSaveGameRequested>;

}  // namespace qv
