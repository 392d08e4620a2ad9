#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engines/bot/play_cricket_bot_round.h"
#include "engines/controllers/cricket_game_events.h"
#include "engines/controllers/cricket_game_state.h"
#include "engines/controllers/cricket_game_ui_channel.h"
#include "engines/controllers/game_controller.h"
#include "engines/cricket/cricket_round_rules.h"
#include "engines/cricket/cricket_turn.h"
#include "session/app_event_bus.h"
#include "session/game_config_store.h"

namespace qv {

// The Cricket family of the shared game controller lifecycle.
struct CricketControllerFamily {
  using Game = CricketGame;
  using State = CricketGameState;
  using Event = CricketGameEvent;
  using Notices = CricketUiNotices;
  using BotSpeedChanged = CricketBotSpeedChanged;
  using SaveRequested = CricketSaveGameRequested;
  using BotTurn = CricketBotTurn;
  using UndoRequested = CricketUndoRequested;
  using MatchStartRequested = CricketMatchStartRequested;
  using MatchStartedNotice = CricketMatchStartedNotice;
  using MatchFinishedNotice = CricketMatchFinishedNotice;
  static constexpr std::string_view kGameEntity = "CricketGame";
  static constexpr std::string_view kReplayGameType = "cricket";
  // A rematch draws new colours.
  static constexpr NewcomerColor kNewcomerColor = NewcomerColor::fresh;
  static CricketUiNotice saveFailedNotice(SaveFailure failure) {
    return CricketSaveFailedNotice{std::move(failure)};
  }
  static std::optional<CricketGameSettings> loadLastSettings(GameConfigStore& store) {
    return store.loadLastSettings<CricketGame>();
  }
  static void saveLastSettings(GameConfigStore& store, const CricketGameSettings& settings) {
    store.saveLastSettings<CricketGame>(settings);
  }
  static ICricketParticipant resetForMatch(const ICricketParticipant& participant, bool isFirst,
                                           const CricketGameSettings& settings);
  // Every target number open again.
  static CricketGameSettings matchStartSettings(const CricketGameSettings& settings);
  static CricketGameSettings rematchSettings(const CricketGameSettings& old);
};

// The services of CricketGameController, in the order the service locator passes them. `save`
// stores the game with its players' and teams' statistics rows (see cricketSaveSteps).
struct CricketGameServices {
  std::shared_ptr<AppEventBusContract> eventBus;
  std::shared_ptr<CricketGameUiChannel> uiChannel;
  GameController<CricketControllerFamily>::SaveSteps save;
  std::shared_ptr<const ApplyCricketRound> applyRound;
  std::shared_ptr<const AdvanceCricketTurn> advanceTurn;
  std::shared_ptr<const PlayCricketBotRound> playBotRound;
  std::shared_ptr<const UndoCricketRound> undoRound;
  std::shared_ptr<const EditCricketTypedDarts> editTypedDarts;
  std::shared_ptr<GameConfigStore> configStore;
};

// The save step over the storage use case of Cricket games, which stores the game with the
// statistics rows of its players (team members included, bots never) and of its teams.
template <class SaveGame>
GameController<CricketControllerFamily>::SaveSteps cricketSaveSteps(
    std::shared_ptr<const SaveGame> saveGame) {
  return {.game = [saveGame](const CricketGame& game, const User& user) {
    return saveGame->call({game, user});
  }};
}

// Runs one Cricket game from set-up to the saved end of the match. Every event but the rematch and
// the bot speed is handled strictly one after another, waits and saves included, and events a
// handler adds join the back of that queue; the rematch and the bot speed are handled as they arrive.
//
// The screen sends its keys as pressed; the controller judges each on the game as it stands when
// the key is handled, in the order the keys came (a number closed or a round completed by the dart
// before takes no further dart; a submission follows the darts sent before it).
//
// Turn input is guarded: darts, removals, submissions and undo are dropped while the match is not
// running, while a booked round waits for its turn to pass, and from the start of a bot's turn until
// its round is booked; the keys also while another participant is viewed, and when they were pressed
// for a turn that has passed (a dart tapped while the turn passed on lands on nobody's round). A key's dart
// on a number that is off or closed, a fourth dart, and a submission of a round of fewer than three darts are
// dropped. A loaded game gets its counters and points from its logs (the darts of a
// round being typed entered again), and a bot to throw starts at once. A save stores the game as it
// was when the save began; its id and statistics belong to that game even if a rematch replaced it
// meanwhile. A failed save is told to the waiting caller (false) and to the screens
// (CricketSaveFailedNotice) and leaves the game as it was (see GameController).
//
// Obtained as a factory product; close it (or destroy it) when its screen goes away. UI thread only.
class CricketGameController final : public GameController<CricketControllerFamily> {
 public:
  static constexpr std::string_view kTypeName = "CricketGameController";
  std::string_view typeName() const override { return kTypeName; }

  explicit CricketGameController(CricketGameServices services,
                                 std::shared_ptr<Scheduler> scheduler = nullptr);

  // The rounds taken back from bots by an undo, replayed on their next turns.
  const CricketBotPlans& botPlans() const { return botPlans_; }

 private:
  void onDartEntered(const CricketDartEntered& event, Emitter& emit);
  void onDartRemoved(const CricketDartRemoved& event, Emitter& emit);
  void onRoundSubmitted(const CricketRoundSubmitted& event, Emitter& emit);
  void onNextTurn(const CricketNextTurn& event, Emitter& emit);
  void onUndo(Emitter& emit);
  Task<> onBotTurn(CricketBotTurn event, Emitter& emit);
  void onViewedParticipantToggled(const CricketViewedParticipantToggled& event, Emitter& emit);
  void onMatchStart(Emitter& emit);

  // Whether the number key (0 the miss key) may add a dart to the round being typed now.
  bool takesNumberKey(std::int64_t number) const;
  void forgetBotPlans() override;

  CricketGameServices services_;
  CricketBotPlans botPlans_;
};

}  // namespace qv
