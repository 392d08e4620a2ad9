#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/enums.h"
#include "domain/player.h"
#include "domain/team.h"
#include "domain/user.h"
#include "domain/x01_game.h"
#include "engines/controllers/save_completer.h"
#include "engines/match/participant_lineup.h"
#include "engines/match/turn_stamp.h"
#include "engines/notation/dart_notation.h"
#include "engines/x01/apply_x01_visit.h"

namespace qv {

// The turn an X01 visit was typed against; its visit is the number of visits the participant has in
// the leg.
using X01TurnStamp = TurnStamp;
inline std::size_t turnVisitOf(const IX01Participant& participant) {
  return std::visit([](const auto& score) { return score->scoreLog.size(); }, participant.gameScore());
}

using X01SaveCompleter = SaveCompleter;

// Events of X01GameController. Their names are recorded in the game replay log.

struct X01VisitSubmitted {
  static constexpr std::string_view kTypeName = "X01VisitSubmitted";
  AnyX01Visit visit;
  X01TurnStamp turn;
};
struct X01CheckoutDartsAnswered {
  static constexpr std::string_view kTypeName = "X01CheckoutDartsAnswered";
  AnyX01Visit visit;
  std::int64_t dartsUsed = 3;
  std::int64_t dartsUsedOnDouble = 0;
};
struct X01DartsAtDoubleAnswered {
  static constexpr std::string_view kTypeName = "X01DartsAtDoubleAnswered";
  AnyX01Visit visit;
  std::int64_t dartsUsedOnDouble = 0;
};
// Added by the controller itself; it names its game so a stale one never moves a newer game on.
struct X01NextTurn {
  static constexpr std::string_view kTypeName = "X01NextTurn";
  bool legWon = false;
  bool setWon = false;
  bool matchWon = false;
  std::string gameUid;
};
struct X01BotTurn {
  static constexpr std::string_view kTypeName = "X01BotTurn";
  std::string gameUid;
};
// The keys of the number pad and the dart pad, as pressed. The controller applies each to the visit
// being typed as it stands when the key is handled, so keys sent in one burst build on one another.
// `turn` is the turn a tap on a pad was made in: a tap whose turn has passed is dropped. A key typed
// on the keyboard names no turn: it belongs to the visit the keys typed before it leave, the next
// one after an Enter that booked a visit (see GameController::takesKey).
struct X01DigitTyped {
  static constexpr std::string_view kTypeName = "X01DigitTyped";
  int digit = 0;
  std::optional<X01TurnStamp> turn;
};
// The remove key: the last dart on the dart pad, else the last digit, else the last checked score.
struct X01InputRemoved {
  static constexpr std::string_view kTypeName = "X01InputRemoved";
  std::optional<X01TurnStamp> turn;
};
// A long press on the remove key: the darts, or the typed score and the checked scores.
struct X01InputCleared {
  static constexpr std::string_view kTypeName = "X01InputCleared";
  X01TurnStamp turn;
};
struct X01CheckPressed {
  static constexpr std::string_view kTypeName = "X01CheckPressed";
  std::optional<X01TurnStamp> turn;
};
// The enter key of either pad: submits the visit typed so far, or tells the screens of a total
// double-in refuses (X01ScoreNotAllowedNotice).
struct X01EnterPressed {
  static constexpr std::string_view kTypeName = "X01EnterPressed";
  std::optional<X01TurnStamp> turn;
};
// A dart-pad key: `number` 0..20 or 25 under the chosen ring (none for a single).
struct X01DartKeyPressed {
  static constexpr std::string_view kTypeName = "X01DartKeyPressed";
  int number = 0;
  std::optional<DartPadMultiplier> multiplier;
  X01TurnStamp turn;
};
// The input-type key: the number pad becomes the dart pad and back.
struct X01InputTypeToggled {
  static constexpr std::string_view kTypeName = "X01InputTypeToggled";
};
struct X01TypedScoreChanged {
  static constexpr std::string_view kTypeName = "X01TypedScoreChanged";
  X01Score visit;
};
struct X01DartEntered {
  static constexpr std::string_view kTypeName = "X01DartEntered";
  X01Score dart;
};
struct X01TypedDigitRemoved {
  static constexpr std::string_view kTypeName = "X01TypedDigitRemoved";
};
struct X01TypedScoreCleared {
  static constexpr std::string_view kTypeName = "X01TypedScoreCleared";
};
struct X01TypedDartRemoved {
  static constexpr std::string_view kTypeName = "X01TypedDartRemoved";
};
struct X01TypedDartsCleared {
  static constexpr std::string_view kTypeName = "X01TypedDartsCleared";
};
struct X01ScoreChecked {
  static constexpr std::string_view kTypeName = "X01ScoreChecked";
};
struct X01CheckedScoreRemoved {
  static constexpr std::string_view kTypeName = "X01CheckedScoreRemoved";
};
struct X01CheckedScoresCleared {
  static constexpr std::string_view kTypeName = "X01CheckedScoresCleared";
};
struct X01UndoRequested {
  static constexpr std::string_view kTypeName = "X01UndoRequested";
};
struct X01MatchStartRequested {
  static constexpr std::string_view kTypeName = "X01MatchStartRequested";
};
struct X01SetupOpened {
  static constexpr std::string_view kTypeName = "X01SetupOpened";
};
struct X01SettingsChanged {
  static constexpr std::string_view kTypeName = "X01SettingsChanged";
  X01GameSettings settings;
};
struct X01ViewParticipantChanged {
  static constexpr std::string_view kTypeName = "X01ViewParticipantChanged";
  std::string participantId;
};
struct X01TeamMemberSelected {
  static constexpr std::string_view kTypeName = "X01TeamMemberSelected";
  std::string memberId;
};
struct X01BotSpeedChanged {
  static constexpr std::string_view kTypeName = "X01BotSpeedChanged";
  BotScoringAnimationSpeed speed;
};
// What the participant chooser hands over: a kept player or team, or a ready participant.
using X01ParticipantChoice = ParticipantChoice<IX01Participant>;
struct X01ParticipantsAdded {
  static constexpr std::string_view kTypeName = "X01ParticipantsAdded";
  std::vector<X01ParticipantChoice> participants;
};
struct X01ParticipantRemoved {
  static constexpr std::string_view kTypeName = "X01ParticipantRemoved";
  IX01Participant participant;
};
struct X01ParticipantsSet {
  static constexpr std::string_view kTypeName = "X01ParticipantsSet";
  std::vector<IX01Participant> participants;
};
struct X01GameLoaded {
  static constexpr std::string_view kTypeName = "X01GameLoaded";
  X01Game game;
};
struct X01Rematch {
  static constexpr std::string_view kTypeName = "X01Rematch";
  std::optional<X01Game> game;
};
// Without a user it is the finished game's own save, for the user once loaded (see GameController).
struct X01SaveGameRequested {
  static constexpr std::string_view kTypeName = "X01SaveGameRequested";
  std::optional<User> user;
  std::shared_ptr<X01SaveCompleter> completer;
};

using X01GameEvent =
    std::variant<X01VisitSubmitted, X01CheckoutDartsAnswered, X01DartsAtDoubleAnswered, X01NextTurn,
                 X01BotTurn, X01DigitTyped, X01InputRemoved, X01InputCleared, X01CheckPressed,
                 X01EnterPressed, X01DartKeyPressed, X01InputTypeToggled, X01TypedScoreChanged,
                 X01DartEntered, X01TypedDigitRemoved, X01TypedScoreCleared, X01TypedDartRemoved,
                 X01TypedDartsCleared, X01ScoreChecked, X01CheckedScoreRemoved, X01CheckedScoresCleared,
                 X01UndoRequested, X01MatchStartRequested, X01SetupOpened, X01SettingsChanged,
                 X01ViewParticipantChanged, X01TeamMemberSelected, X01BotSpeedChanged, X01ParticipantsAdded,
                 X01ParticipantRemoved, X01ParticipantsSet, X01GameLoaded, X01Rematch, X01SaveGameRequested>;

}  // namespace qv
