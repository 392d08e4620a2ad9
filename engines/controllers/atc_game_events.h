#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/atc_game.h"
#include "domain/enums.h"
#include "domain/user.h"
#include "engines/controllers/save_completer.h"
#include "engines/match/participant_lineup.h"
#include "engines/match/turn_stamp.h"

namespace qv {

// The visit of an Around-the-clock participant that its next dart joins: the one in progress, or a
// new one after the last complete visit.
inline std::size_t turnVisitOf(const IAtcParticipant& participant) {
  const auto& log = participant.gameScore()->scoreLog;
  if (!log.empty() && log.back()->dartsUsed < 3) return log.size() - 1;
  return log.size();
}

// Events of AtcGameController. Their names are recorded in the game replay log.

struct AtcSettingsChanged {
  static constexpr std::string_view kTypeName = "AtcSettingsChanged";
  AtcGameSettings settings;
};
struct AtcSetupOpened {
  static constexpr std::string_view kTypeName = "AtcSetupOpened";
};
// What the participant chooser hands over: a kept player or team, or a ready participant.
using AtcParticipantChoice = ParticipantChoice<IAtcParticipant>;
struct AtcParticipantAdded {
  static constexpr std::string_view kTypeName = "AtcParticipantAdded";
  std::vector<AtcParticipantChoice> items;
};
struct AtcParticipantRemoved {
  static constexpr std::string_view kTypeName = "AtcParticipantRemoved";
  IAtcParticipant participant;
};
struct AtcParticipantsSet {
  static constexpr std::string_view kTypeName = "AtcParticipantsSet";
  std::vector<IAtcParticipant> participants;
};
struct AtcViewedParticipantToggled {
  static constexpr std::string_view kTypeName = "AtcViewedParticipantToggled";
  std::string participantId;
};
struct AtcMatchStartRequested {
  static constexpr std::string_view kTypeName = "AtcMatchStartRequested";
};
// One dart at the thrower's target. `turn` is the turn it was thrown in (TurnStamp::of the game the
// pad showed); `botVisit` names the bot visit that threw it, empty for the pad.
struct AtcHit {
  static constexpr std::string_view kTypeName = "AtcHit";
  TurnStamp turn;
  std::string botVisit;
};
struct AtcMiss {
  static constexpr std::string_view kTypeName = "AtcMiss";
  TurnStamp turn;
  std::string botVisit;
};
struct AtcUndoRequested {
  static constexpr std::string_view kTypeName = "AtcUndoRequested";
};
// Without a user it is the finished game's own save, for the user once loaded (see GameController).
struct AtcSaveGameRequested {
  static constexpr std::string_view kTypeName = "AtcSaveGameRequested";
  std::optional<User> user;
  std::shared_ptr<SaveCompleter> completer;
};
struct AtcRematch {
  static constexpr std::string_view kTypeName = "AtcRematch";
  std::optional<AtcGame> game;
};
struct AtcGameLoaded {
  static constexpr std::string_view kTypeName = "AtcGameLoaded";
  AtcGame game;
};
struct AtcTeamMemberSelected {
  static constexpr std::string_view kTypeName = "AtcTeamMemberSelected";
  std::string memberId;
};
struct AtcBotSpeedChanged {
  static constexpr std::string_view kTypeName = "AtcBotSpeedChanged";
  BotScoringAnimationSpeed speed;
};
// Added by the controller itself; it names its game so a stale one never moves a newer game on.
struct AtcBotTurn {
  static constexpr std::string_view kTypeName = "AtcBotTurn";
  std::string gameUid;
};

using AtcGameEvent =
    std::variant<AtcSettingsChanged, AtcSetupOpened, AtcParticipantAdded, AtcParticipantRemoved,
                 AtcParticipantsSet, AtcViewedParticipantToggled, AtcMatchStartRequested, AtcHit, AtcMiss,
                 AtcUndoRequested, AtcSaveGameRequested, AtcRematch, AtcGameLoaded, AtcTeamMemberSelected,
                 AtcBotSpeedChanged, AtcBotTurn>;

}  // namespace qv
