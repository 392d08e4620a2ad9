#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engines/atc/atc_rules.h"
#include "engines/atc/undo_atc_dart.h"
#include "engines/bot/play_atc_bot_darts.h"
#include "engines/controllers/atc_game_events.h"
#include "engines/controllers/atc_game_state.h"
#include "engines/controllers/atc_game_ui_channel.h"
#include "engines/controllers/game_controller.h"
#include "repositories/atc/atc_games_use_cases.h"
#include "session/app_event_bus.h"
#include "session/game_config_store.h"

namespace qv {

// The services of AtcGameController, in the order the service locator passes them.
struct AtcGameServices {
  std::shared_ptr<const SaveAtcGameUseCase> saveGame;
  std::shared_ptr<AppEventBusContract> eventBus;
  std::shared_ptr<AtcGameUiChannel> uiChannel;
  std::shared_ptr<const PlayAtcBotDarts> playBotDarts;
  std::shared_ptr<GameConfigStore> configStore;
};

// The Around-the-clock family of the shared game controller lifecycle.
struct AtcControllerFamily {
  using Game = AtcGame;
  using State = AtcGameState;
  using Event = AtcGameEvent;
  using Notices = AtcUiNotices;
  using BotSpeedChanged = AtcBotSpeedChanged;
  using SaveRequested = AtcSaveGameRequested;
  using BotTurn = AtcBotTurn;
  using UndoRequested = AtcUndoRequested;
  using MatchStartRequested = AtcMatchStartRequested;
  using MatchStartedNotice = AtcMatchStartedNotice;
  using MatchFinishedNotice = AtcMatchFinishedNotice;
  static constexpr std::string_view kGameEntity = "AtcGame";
  static constexpr std::string_view kReplayGameType = "atc";
  static constexpr NewcomerColor kNewcomerColor = NewcomerColor::kept;
  static AtcUiNotice saveFailedNotice(SaveFailure failure) { return AtcSaveFailedNotice{std::move(failure)}; }
  static std::optional<AtcGameSettings> loadLastSettings(GameConfigStore& store) {
    return store.loadLastSettings<AtcGame>();
  }
  static void saveLastSettings(GameConfigStore& store, const AtcGameSettings& settings) {
    store.saveLastSettings<AtcGame>(settings);
  }
  static IAtcParticipant resetForMatch(const IAtcParticipant& participant, bool isFirst,
                                       const AtcGameSettings&);
  static AtcGameSettings rematchSettings(const AtcGameSettings& old);
};

// Runs one Around-the-clock game from set-up to the saved end of the match. Every event is handled
// as it arrives, so a handler that waits (the save, a bot's visit between its darts) can be
// overtaken by later events.
//
// Darts are guarded: a dart made for a turn that has passed is dropped, and human input (darts,
// undo) is dropped from the moment a bot's visit is due until its last dart is booked, while another
// participant is viewed and while the match is not running, judged when the key is handled. A bot's darts
// go only to the visit they were planned for: a second bot turn for a visit already being thrown is
// dropped, a resumed visit gets only the darts it lacks, and darts still on their way when an undo,
// a rematch or a load replaced the game do nothing. Start, load and rematch forget the bot plans
// an undo left; a loaded game on a bot's turn starts the bot. The rematch posts no match-started
// notice: the match page is already open. A failed save keeps the game as it was and is told to the
// waiting caller and the screens (see GameController).
//
// Obtained as a factory product; close it (or destroy it) when its screen goes away. UI thread only.
class AtcGameController final : public GameController<AtcControllerFamily> {
 public:
  static constexpr std::string_view kTypeName = "AtcGameController";
  std::string_view typeName() const override { return kTypeName; }

  explicit AtcGameController(AtcGameServices services, std::shared_ptr<Scheduler> scheduler = nullptr);

  // The bot visits taken back by an undo, replayed on the bots' next turns.
  const AtcBotPlans& botPlans() const { return botPlans_; }

 private:
  void onDart(bool hit, const TurnStamp& turn, const std::string& botVisit, Emitter& emit);
  Task<> onBotTurn(AtcBotTurn event, Emitter& emit);
  void onUndo(Emitter& emit);
  void onMatchStart(Emitter& emit);
  // The darts the bot throws now: its plan, cut to what its visit lacks and to the dart that
  // finishes, topped up with fresh darts when a plan falls short.
  std::vector<bool> planBotDarts(const IAtcParticipant& bot, bool oneDartPerDouble);
  void forgetBotPlans() override;

  AtcGameServices services_;
  AtcBotPlans botPlans_;
};

}  // namespace qv
