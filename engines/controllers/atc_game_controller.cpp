/*
 * Turns the events of an Around-the-clock game into new game states, leaving line-up, start, save,
 * load and rematch to the shared GameController lifecycle. Darts from the pad and from a bot meet
 * in onDart, which books one dart at a time; when a dart ends the visit, it either finishes the
 * match or posts a notice and lets a due bot start. A bot turn plans its darts first, then adds
 * them as ordinary hit and miss events stamped with its turn and visit id. Undo and bot turns
 * share botPlans_.
 */
#include "engines/controllers/atc_game_controller.h"

#include <utility>

#include "domain/value/uid.h"
#include "engines/match/match_flow.h"

namespace qv {
namespace {

// There is no default case, so a value that matches none of the cases reaches the throw instead of
// being shown as a wrong notice.
AtcUiNotice uiNoticeOf(AtcNotice notice) {
  switch (notice) {
    case AtcNotice::turn:
      return AtcTurnNotice{};
    case AtcNotice::legWon:
      return AtcLegWonNotice{};
    case AtcNotice::setWon:
      return AtcSetWonNotice{};
    case AtcNotice::matchFinished:
      return AtcMatchFinishedNotice{};
  }
  throw std::logic_error("unknown Around-the-clock notice");
}

// The save lambda holds its own shared pointer to the use case, so it does not depend on how long
// the passed services struct lives.
GameController<AtcControllerFamily>::Lifecycle lifecycleOf(const AtcGameServices& services) {
  return {.eventBus = services.eventBus,
          .uiChannel = services.uiChannel,
          .configStore = services.configStore,
          .save = {.game = [saveGame = services.saveGame](const AtcGame& game, const User& user) {
            return saveGame->call({game, user});
          }}};
}

}  // namespace

IAtcParticipant AtcControllerFamily::resetForMatch(const IAtcParticipant& participant, bool isFirst,
                                                   const AtcGameSettings&) {
  const auto fresh = [] { return AtcGameScore(); };
  // The qv:: prefix is needed, because inside this member the plain name would find the member
  // itself and not the shared function.
  return qv::resetForMatch(participant, isFirst, fresh, fresh);
}

AtcGameSettings AtcControllerFamily::rematchSettings(const AtcGameSettings& old) {
  return AtcGameSettings(AtcGameSettings::Args{.sets = old->sets,
                                               .legs = old->legs,
                                               .winType = old->winType,
                                               .targetMode = old->targetMode,
                                               .oneDartPerDouble = old->oneDartPerDouble});
}

// The base is built before services_, so lifecycleOf reads the services while they are still
// whole; the move into the member comes after.
AtcGameController::AtcGameController(AtcGameServices services, std::shared_ptr<Scheduler> scheduler)
    : GameController(lifecycleOf(services), std::move(scheduler)), services_(std::move(services)) {
  on<AtcSettingsChanged>([this](const AtcSettingsChanged& event, Emitter& emit) {
    emitGame(emit, state().game.copyWith({.settings = event.settings}));
  });
  on<AtcSetupOpened>([this](const AtcSetupOpened&, Emitter& emit) { openSetup(emit); });
  on<AtcParticipantAdded>([this](const AtcParticipantAdded& event, Emitter& emit) {
    addParticipants(event.items, std::nullopt, emit);
  });
  on<AtcParticipantRemoved>([this](const AtcParticipantRemoved& event, Emitter& emit) {
    removeParticipant(event.participant.uid(), emit);
  });
  on<AtcParticipantsSet>(
      [this](const AtcParticipantsSet& event, Emitter& emit) { setParticipants(event.participants, emit); });
  on<AtcViewedParticipantToggled>([this](const AtcViewedParticipantToggled& event, Emitter& emit) {
    // Toggling the participant already viewed clears the view: with p1 shown, p1 again stores an
    // empty id, while p2 switches to p2.
    const bool viewed = state().game->viewParticipantId == event.participantId;
    emitGame(emit,
             state().game.copyWith({.viewParticipantId = viewed ? std::string() : event.participantId}));
  });
  on<AtcMatchStartRequested>([this](const AtcMatchStartRequested&, Emitter& emit) { onMatchStart(emit); });
  on<AtcHit>([this](const AtcHit& event, Emitter& emit) { onDart(true, event.turn, event.botVisit, emit); });
  on<AtcMiss>(
      [this](const AtcMiss& event, Emitter& emit) { onDart(false, event.turn, event.botVisit, emit); });
  on<AtcUndoRequested>([this](const AtcUndoRequested&, Emitter& emit) { onUndo(emit); });
  on<AtcSaveGameRequested>([this](const AtcSaveGameRequested& event, Emitter& emit) {
    return saveGame(event.user, event.completer, emit);
  });
  on<AtcRematch>([this](const AtcRematch& event, Emitter& emit) { return rematch(event.game, emit); });
  on<AtcGameLoaded>([this](const AtcGameLoaded& event, Emitter& emit) { loadGame(event.game, emit); });
  on<AtcTeamMemberSelected>(
      [this](const AtcTeamMemberSelected& event, Emitter& emit) { selectTeamMember(event.memberId, emit); });
  // Not dropping: a bot turn still waiting for a game that was replaced must not keep the new game's
  // bot from throwing. A second turn for the visit being thrown is dropped by the visit it names.
  on<AtcBotTurn>([this](const AtcBotTurn& event, Emitter& emit) { return onBotTurn(event, emit); });
}

void AtcGameController::onMatchStart(Emitter& emit) {
  if (state().game->participants.empty()) return;
  startMatch(emit);
}

void AtcGameController::onDart(bool hit, const TurnStamp& turn, const std::string& botVisit, Emitter& emit) {
  if (!takesTurnInput(turn, botVisit)) return;
  const AtcDartResult thrown = throwDart(state().game, hit);
  AtcGameState next = state();
  next.game = thrown.game;
  // The finished visit is forgotten in the same state that carries the new game, so no state shows
  // the next turn with the old visit still running.
  if (thrown.visitEnded()) next.flow.botVisit.reset();
  emit(std::move(next));
  if (!thrown.visitEnded()) return;
  if (*thrown.visitEnd == AtcNotice::matchFinished) {
    finishMatch();
    return;
  }
  post(uiNoticeOf(*thrown.visitEnd));
  startBotIfDue(thrown.game);
}

// Takes the event by value because the coroutine suspends between darts, when a reference to the
// caller's event could dangle.
Task<> AtcGameController::onBotTurn(AtcBotTurn event, Emitter& emit) {
  // The copy keeps the participant that current points to alive while the emits below replace the
  // state.
  const AtcGame game = state().game;
  if (event.gameUid != game->uid || game->status != GameStatus::onGoing) co_return;
  const IAtcParticipant* current = currentParticipant(game);
  if (!current || !current->isBot()) co_return;
  const TurnStamp turn = TurnStamp::of(game);
  // Only a visit registered for this very turn blocks; one left from another turn does not.
  if (state().flow.botVisit && state().flow.botVisit->turn == turn) co_return;
  const std::string visit = generateUid();
  const IAtcParticipant bot = *current;
  const std::chrono::milliseconds pace = botPace();

  showBotThrowing(BotVisit{visit, turn}, bot.name(), emit);
  const std::vector<bool> darts = planBotDarts(bot, game->settings->oneDartPerDouble);
  // Read again after showBotThrowing, since an earlier copy would lose the visit it has just
  // registered.
  AtcGameState next = state();
  next.isBotThrowing = false;
  emit(std::move(next));

  // An extra pause comes before the first dart: at a pace of 500 ms the darts are added after
  // 1000, 1500 and 2000 ms. At pace zero they are added without waiting.
  if (pace.count() > 0) co_await delay(pace);
  for (const bool hit : darts) {
    if (pace.count() > 0) co_await delay(pace);
    // An undo, a rematch or a load has forgotten this visit.
    if (!botVisitRuns(visit)) co_return;
    if (hit) {
      add(AtcHit{turn, visit});
    } else {
      add(AtcMiss{turn, visit});
    }
  }
}

// Follows the target dart by dart without booking anything, so the plan can stop at the finishing
// dart.
std::vector<bool> AtcGameController::planBotDarts(const IAtcParticipant& bot, bool oneDartPerDouble) {
  const AtcGameScore& score = bot.gameScore();
  const auto& log = score->scoreLog;
  // A last log entry with fewer than three darts is a visit in progress: with two used, one is
  // lacking. A full entry or an empty log means a new visit of three.
  const std::int64_t thrown = !log.empty() && log.back()->dartsUsed < 3 ? log.back()->dartsUsed : 0;
  const std::size_t lacking = static_cast<std::size_t>(3 - thrown);
  std::int64_t target = score->currentTarget;
  std::vector<bool> darts;
  // A plan of a finishing visit may hold fewer darts than a visit that does not finish needs.
  while (darts.size() < lacking && target != kAtcFinished) {
    PlayAtcBotDartsResult played = services_.playBotDarts->call(bot, botPlans_);
    botPlans_ = std::move(played.plans);
    for (const bool hit : played.hits) {
      if (darts.size() == lacking || target == kAtcFinished) break;
      darts.push_back(hit);
      // With one dart per double the target moves on after a miss too, so hit, miss, hit advances
      // it three steps; otherwise two.
      if (hit || oneDartPerDouble) target = atcTargetAfter(target);
    }
    // An empty answer would leave both loop conditions unchanged and the loop would not end.
    if (played.hits.empty()) break;
  }
  return darts;
}

void AtcGameController::onUndo(Emitter& emit) {
  if (!takesUndo()) return;
  std::optional<AtcUndoResult> undone = undoLastDart(state().game, botPlans_);
  if (!undone) return;
  // Stored before startBotIfDue, so that the bot's next turn finds the plans of the visits taken
  // back.
  botPlans_ = std::move(undone->botPlans);
  AtcGameState next = state();
  next.game = undone->game;
  next.flow.botVisit.reset();
  emit(std::move(next));
  if (undone->turnChanged) post(uiNoticeOf(AtcNotice::turn));
  if (undone->playBot) startBotIfDue(undone->game);
}

void AtcGameController::forgetBotPlans() { botPlans_ = AtcBotPlans(); }

}  // namespace qv
