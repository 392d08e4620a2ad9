#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engines/bot/play_x01_bot_visit.h"
#include "engines/controllers/game_controller.h"
#include "engines/controllers/x01_game_events.h"
#include "engines/controllers/x01_game_state.h"
#include "engines/controllers/x01_game_ui_channel.h"
#include "engines/x01/advance_x01_turn.h"
#include "engines/x01/apply_x01_visit.h"
#include "engines/x01/edit_x01_typed_score.h"
#include "engines/x01/undo_x01_visit.h"
#include "engines/x01/x01_typed_visit.h"
#include "platform/controller/controller.h"
#include "repositories/x01/x01_games_use_cases.h"
#include "session/app_event_bus.h"
#include "session/game_config_store.h"
#include "session/game_replay_source.h"

namespace qv {

// The services of X01GameController, in the order the service locator passes them. `saveGame`
// stores the game with its players' and teams' statistics rows in one transaction.
struct X01GameServices {
  std::shared_ptr<const SaveX01GameUseCase> saveGame;
  std::shared_ptr<const EditX01TypedScore> editTypedScore;
  std::shared_ptr<const EditX01CheckedScores> editCheckedScores;
  std::shared_ptr<AppEventBusContract> eventBus;
  std::shared_ptr<X01GameUiChannel> uiChannel;
  std::shared_ptr<GameConfigStore> configStore;
  std::shared_ptr<const ApplyX01Visit> applyVisit;
  std::shared_ptr<const AdvanceX01Turn> advanceTurn;
  std::shared_ptr<const UndoX01Visit> undoVisit;
  std::shared_ptr<const PlayX01BotVisit> playBotVisit;
};

// The X01 family of the shared game controller lifecycle.
struct X01ControllerFamily {
  using Game = X01Game;
  using State = X01GameState;
  using Event = X01GameEvent;
  using Notices = X01UiNotices;
  using BotSpeedChanged = X01BotSpeedChanged;
  using SaveRequested = X01SaveGameRequested;
  using BotTurn = X01BotTurn;
  using UndoRequested = X01UndoRequested;
  using MatchStartRequested = X01MatchStartRequested;
  using MatchStartedNotice = X01MatchStartedNotice;
  using MatchFinishedNotice = X01MatchFinishedNotice;
  static constexpr std::string_view kGameEntity = "X01Game";
  static constexpr std::string_view kReplayGameType = "x01";
  static constexpr NewcomerColor kNewcomerColor = NewcomerColor::kept;
  static X01UiNotice saveFailedNotice(SaveFailure failure) { return X01SaveFailedNotice{std::move(failure)}; }
  static std::optional<X01GameSettings> loadLastSettings(GameConfigStore& store) {
    return store.loadLastSettings<X01Game>();
  }
  static void saveLastSettings(GameConfigStore& store, const X01GameSettings& settings) {
    store.saveLastSettings<X01Game>(settings);
  }
  static IX01Participant resetForMatch(const IX01Participant& participant, bool isFirst,
                                       const X01GameSettings& settings) {
    return resetX01ParticipantForMatch(participant, isFirst, settings->points);
  }
  static X01GameSettings rematchSettings(const X01GameSettings& old) {
    return X01GameSettings(X01GameSettings::Args{.sets = old->sets,
                                                 .legs = old->legs,
                                                 .scoreInputType = old->scoreInputType,
                                                 .winType = old->winType,
                                                 .doubleIn = old->doubleIn,
                                                 .doubleOut = old->doubleOut,
                                                 .twoLegsDifference = old->twoLegsDifference,
                                                 .points = old->points});
  }
};

// Runs one X01 game from set-up to the saved end of the match. Game events (visits, answers, typed
// entry, undo, start, set-up, settings, next turn, bot turn) are handled strictly one after another,
// waits included, and events a handler adds join the back of that queue; participant and view
// changes, the bot speed, load, rematch and save are handled as they arrive.
//
// The screen sends its keys as pressed (a digit, remove, check, enter, a dart, undo) and the
// controller applies each to the game as it stands when the key is handled, in the order the keys
// came: the visit is built and judged here, never from a state the screen showed before the keys
// before it were applied. A total double-in refuses is told to the screens (X01ScoreNotAllowedNotice).
//
// A key typed on the keyboard names no turn: it belongs to the visit the keys before it leave, so keys
// typed after an Enter that booked a visit wait until the turn has passed and then build the next
// visit, in the order they were typed.
//
// Turn input is guarded: a tap or visit made against a turn that has passed, taps while a booked
// visit's turn passes, keys while a question is pending, while another participant is viewed or
// while the match is not running, a visit or undo while a question is pending, an answer to no pending
// question, and human input while a bot's visit is shown are dropped. A save stores the game as it was when
// the save began; its id and statistics belong to that game even if a rematch replaced it meanwhile. A failed
// save is told to the waiting caller (false) and to the screens (X01SaveFailedNotice, naming what failed) and
// leaves the game as it was (see GameController).
//
// Obtained as a factory product; close it (or destroy it) when its screen goes away. UI thread only.
class X01GameController final : public GameController<X01ControllerFamily> {
 public:
  static constexpr std::string_view kTypeName = "X01GameController";
  std::string_view typeName() const override { return kTypeName; }

  explicit X01GameController(X01GameServices services, std::shared_ptr<Scheduler> scheduler = nullptr);

  // The visits taken back from bots by an undo, replayed on their next turns.
  const X01BotPlans& botPlans() const { return botPlans_; }

 private:
  void onVisitSubmitted(const X01VisitSubmitted& event, Emitter& emit);
  void onCheckoutDartsAnswered(const X01CheckoutDartsAnswered& event, Emitter& emit);
  void onDartsAtDoubleAnswered(const X01DartsAtDoubleAnswered& event, Emitter& emit);
  // The answered game's turn passes on: input waits until it has passed.
  void passTurn(const X01Game& answered, X01NextTurn next, Emitter& emit);
  void onNextTurn(const X01NextTurn& event, Emitter& emit);
  Task<> onBotTurn(X01BotTurn event, Emitter& emit);
  void onDigitTyped(const X01DigitTyped& event, Emitter& emit);
  void onInputRemoved(const X01InputRemoved& event, Emitter& emit);
  void onInputCleared(const X01InputCleared& event, Emitter& emit);
  void onCheckPressed(const X01CheckPressed& event, Emitter& emit);
  void onEnterPressed(const X01EnterPressed& event, Emitter& emit);
  void onDartKeyPressed(const X01DartKeyPressed& event, Emitter& emit);
  void onUndo(Emitter& emit);
  void onMatchStart(Emitter& emit);
  void onSettingsChanged(const X01SettingsChanged& event, Emitter& emit);

  // Whether the question waiting for its answer is the one `answer` (an event's kTypeName) answers
  // about `visit`.
  bool takesAnswer(std::string_view answer, const AnyX01Visit& visit) const;
  void editTyped(const EditX01TypedScoreParams& params, Emitter& emit);
  void editChecked(CheckScoreAction action, Emitter& emit);
  void forgetBotPlans() override;

  X01GameServices services_;
  X01BotPlans botPlans_;
};

}  // namespace qv
