/*
 * Runs a Cricket game by answering events with new game states, on top of the shared
 * GameController lifecycle. Darts are typed into the current round first and booked only when the
 * round is submitted; a separate next-turn event then advances the game, posts the notices and
 * starts a bot if one is due. A bot plans its whole round at once, waits, and sends its darts and
 * the submission through the same handlers as the pad. The flow part of the state, with botVisit
 * and passing, tells these handlers whose input counts. Loaded games have their counters rebuilt
 * from the logs first.
 */
#include "engines/controllers/cricket_game_controller.h"

#include <utility>
#include <vector>

#include "domain/value/uid.h"
#include "engines/match/match_flow.h"
#include "engines/match/participant_lineup.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_events.h"

namespace qv {
namespace {

CricketGameScore freshScore() { return CricketGameScore(); }

// Every target number open again, enabled ones as they were.
OrderedMap<std::string, CricketTargetNumberStatus> reopened(
    const OrderedMap<std::string, CricketTargetNumberStatus>& statuses) {
  auto open = statuses;
  // Walks the original while writing to the copy, so the container being iterated is not changed.
  for (const auto& [key, status] : statuses) open.set(key, status.copyWith({.closed = false}));
  return open;
}

// A score as dart entry builds it from the booked rounds of its leg, with nothing typed.
CricketGameScore fromLog(const CricketGameScore& score, CricketCounters counters) {
  // Points come from the same counters that are stored below, so total and counters cannot
  // disagree. Typed and entered counters start equal because no dart of a new round counts yet.
  const std::int64_t points = cricketPointsOf(counters);
  return score.copyWith({.typedTargetNumbersStatus = counters,
                         .enteredTargetNumbersStatus = counters,
                         .totalScore = points,
                         .typedScore = CricketTypedScore()});
}

// The dart as the input pad gave it, before entry scored it: a team's dart without its thrower.
CricketScore untyped(const CricketScore& dart) {
  return CricketScore(CricketScore::Args{.id = dart->id,
                                         .number = dart->number,
                                         .label = dart->label,
                                         .value = dart->value,
                                         .index = dart->index,
                                         .uid = dart->uid});
}

// A stored game as dart entry would have built it: counters and points from each log (a team
// member's from the team's log, as its darts were entered), then the darts of the round being
// typed entered again. The store keeps logs, not counters, so nothing else is trusted.
CricketGame withCountersFromLogs(const CricketGame& game, const EditCricketTypedDarts& edit) {
  OrderedMap<std::string, ICricketParticipant> participants;
  std::vector<CricketScore> typing;
  for (const auto& [uid, participant] : game->participants) {
    const CricketGameScore& score = participant.gameScore();
    // Only the current participant can have a round in progress that is worth keeping. Typed darts
    // of the others are not collected, and fromLog clears them.
    if (uid == game->currentParticipantId) {
      // Taken in the order dart1 to dart3, so that the replay at the end enters them as they were
      // thrown. Empty slots are skipped: a round with two darts typed gives two entries.
      for (const auto& dart :
           {score->typedScore->dart1, score->typedScore->dart2, score->typedScore->dart3}) {
        if (dart) typing.push_back(untyped(*dart));
      }
    }
    // A team needs two rebuilds from one log: each member's counters, picked out by the member's
    // uid, and the team's own from the whole log.
    if (const CricketTeam* team = participant.team()) {
      std::vector<CricketPlayer> members;
      for (const CricketPlayer& member : (*team)->players) {
        members.push_back(member.copyWith(
            {.gameScore = fromLog(member->gameScore, rebuildMemberCounters(score->scoreLog, member->uid))}));
      }
      participants.set(
          uid,
          ICricketParticipant(team->copyWith(
              {.gameScore = fromLog(score, rebuildTargetCounters(score->scoreLog)), .players = members})));
    } else {
      participants.set(
          uid, participant.copyWith({.gameScore = fromLog(score, rebuildTargetCounters(score->scoreLog))}));
    }
  }
  // Closed statuses are refreshed only after the counters of all participants are rebuilt, and
  // before the typed darts go in. Each addDart then works on the game the previous one returned,
  // so the darts build on each other.
  CricketGame rebuilt = refreshCricketClosedStatuses(game.copyWith({.participants = participants}));
  for (const CricketScore& dart : typing) rebuilt = edit.addDart(rebuilt, dart);
  return rebuilt;
}

GameController<CricketControllerFamily>::Lifecycle lifecycleOf(const CricketGameServices& services) {
  return {.eventBus = services.eventBus,
          .uiChannel = services.uiChannel,
          .configStore = services.configStore,
          .save = services.save};
}

}  // namespace

ICricketParticipant CricketControllerFamily::resetForMatch(const ICricketParticipant& participant,
                                                           bool isFirst, const CricketGameSettings&) {
  return qv::resetForMatch(participant, isFirst, freshScore, freshScore);
}

// Closed marks left from earlier play would make takesNumberKey refuse those numbers in the new
// match. If 20 was closed before, its key works again from the start.
CricketGameSettings CricketControllerFamily::matchStartSettings(const CricketGameSettings& settings) {
  return settings.copyWith({.targetNumbers = reopened(settings->targetNumbers)});
}

CricketGameSettings CricketControllerFamily::rematchSettings(const CricketGameSettings& old) {
  // Names the settings that carry over, with the target numbers reopened; other fields of the old
  // settings are not copied.
  return CricketGameSettings(CricketGameSettings::Args{.sets = old->sets,
                                                       .legs = old->legs,
                                                       .winType = old->winType,
                                                       .targetNumbers = reopened(old->targetNumbers)});
}

CricketGameController::CricketGameController(CricketGameServices services,
                                             std::shared_ptr<Scheduler> scheduler)
    : GameController(lifecycleOf(services), std::move(scheduler)), services_(std::move(services)) {
  // Registered apart from the sequential group below, so a rematch need not wait for a bot round
  // that is pausing. That is why onBotTurn checks after each pause that its visit still runs.
  on<CricketRematch>(
      [this](const CricketRematch& event, Emitter& emit) { return rematch(event.game, emit); });
  // These events share one sequential queue, so the darts and the submission that a bot turn adds
  // are handled after that turn has returned, in the order they were added.
  onEach<CricketDartEntered, CricketDartRemoved, CricketRoundSubmitted, CricketNextTurn, CricketUndoRequested,
         CricketBotTurn, CricketViewedParticipantToggled, CricketParticipantsSet, CricketParticipantRemoved,
         CricketParticipantAdded, CricketSettingsChanged, CricketSetupOpened, CricketMatchStartRequested,
         CricketGameLoaded, CricketSaveGameRequested>(
      EventHandlers{
          [this](const CricketDartEntered& e, Emitter& emit) { onDartEntered(e, emit); },
          [this](const CricketDartRemoved& e, Emitter& emit) { onDartRemoved(e, emit); },
          [this](const CricketRoundSubmitted& e, Emitter& emit) { onRoundSubmitted(e, emit); },
          [this](const CricketNextTurn& e, Emitter& emit) { onNextTurn(e, emit); },
          [this](const CricketUndoRequested&, Emitter& emit) { onUndo(emit); },
          [this](const CricketBotTurn& e, Emitter& emit) { return onBotTurn(e, emit); },
          [this](const CricketViewedParticipantToggled& e, Emitter& emit) {
            onViewedParticipantToggled(e, emit);
          },
          [this](const CricketParticipantsSet& e, Emitter& emit) { setParticipants(e.participants, emit); },
          [this](const CricketParticipantRemoved& e, Emitter& emit) {
            removeParticipant(e.participant.uid(), emit);
          },
          // The set-up screen checks the line-up before the start; here it is unlimited.
          [this](const CricketParticipantAdded& e, Emitter& emit) {
            addParticipants(e.picked, std::nullopt, emit);
          },
          [this](const CricketSettingsChanged& e, Emitter& emit) {
            emitGame(emit, state().game.copyWith({.settings = e.settings}));
          },
          [this](const CricketSetupOpened&, Emitter& emit) { openSetup(emit); },
          [this](const CricketMatchStartRequested&, Emitter& emit) { onMatchStart(emit); },
          [this](const CricketGameLoaded& e, Emitter& emit) {
            // The counters must be rebuilt before loadGame, so that the game it takes over already
            // has points and closed statuses that match its logs.
            loadGame(withCountersFromLogs(e.game, *services_.editTypedDarts), emit);
          },
          [this](const CricketSaveGameRequested& e, Emitter& emit) {
            return saveGame(e.user, e.completer, emit);
          },
      },
      HandlerMode::sequential);
}

// Decides whether the pad may enter a number now. A full round refuses every key, even 0.
// Otherwise 0 is accepted without a lookup, and any other number must be listed, enabled and not
// closed: 20 is looked up under the key "20", and a number missing from the settings is refused.
bool CricketGameController::takesNumberKey(std::int64_t number) const {
  const CricketGame& game = state().game;
  const ICricketParticipant* current = currentParticipant(game);
  if (!current || current->gameScore()->typedScore->isRoundFinished) return false;
  if (number == 0) return true;
  const auto* status = game->settings->targetNumbers.get(std::to_string(number));
  return status != nullptr && (*status)->enabled && !(*status)->closed;
}

void CricketGameController::onDartEntered(const CricketDartEntered& event, Emitter& emit) {
  if (!takesTurnInput(event.turn, event.botTurnId)) return;
  // Only pad darts, which carry no bot turn id, pass the key check. A bot's darts were planned as
  // a round and are entered even where the pad would refuse the number.
  if (event.botTurnId.empty() && !takesNumberKey(event.dart->number)) return;
  emitGame(emit, services_.editTypedDarts->addDart(state().game, event.dart));
  post(CricketDartNotice{event.dart->number});
}

void CricketGameController::onDartRemoved(const CricketDartRemoved& event, Emitter& emit) {
  // No bot turn id is passed, because bots do not take darts back; removal comes from the pad.
  if (!takesTurnInput(event.turn)) return;
  emitGame(emit, services_.editTypedDarts->removeLastDart(state().game));
}

void CricketGameController::onRoundSubmitted(const CricketRoundSubmitted& event, Emitter& emit) {
  if (!takesTurnInput(event.turn, event.botTurnId)) return;
  // The pad can submit only a full round, while a bot's submission ends its round with however
  // many darts it planned.
  if (event.botTurnId.empty() &&
      !currentParticipant(state().game)->gameScore()->typedScore->isRoundFinished) {
    return;
  }
  const ApplyCricketRoundResult applied = services_.applyRound->call(state().game);
  CricketGameState next = state();
  next.game = applied.game;
  next.flow.botVisit.reset();
  // Marks the gap between booking the round and moving the turn on. While it is set, onBotTurn
  // does nothing, so no bot plays on a game whose current participant has already thrown.
  next.flow.passing = true;
  emit(std::move(next));
  // The win flags travel with the event because advanceTurn needs them, and the game uid lets
  // onNextTurn drop the event if another game has taken over by then.
  add(CricketNextTurn{applied.legWon, applied.setWon, applied.matchWon, applied.game->uid});
}

void CricketGameController::onNextTurn(const CricketNextTurn& event, Emitter& emit) {
  if (event.gameUid != state().game->uid) return;
  CricketGameState next = state();
  next.game = services_.advanceTurn->call(state().game, event.legWon, event.setWon, event.matchWon);
  // Cleared in the same state that holds the advanced game, so the bot turn requested at the end
  // of this method is not turned away.
  next.flow.passing = false;
  // Copied before next is moved into emit, as the notices and the bot start below still need the
  // game.
  const CricketGame game = next.game;
  emit(std::move(next));
  const std::int64_t index = participantPosition(game->participants, game->currentParticipantId);
  post(CricketTurnIndexNotice{index});
  post(CricketParticipantIndexNotice{index});
  // A won match returns here, so neither a set or leg notice nor a bot turn follows it.
  if (event.matchWon) {
    services_.eventBus->publishGameFinished();
    finishMatch();
    return;
  }
  // A set win takes precedence: when both flags are true, only the set notice is posted.
  if (event.setWon) {
    post(CricketSetWonNotice{});
  } else if (event.legWon) {
    post(CricketLegWonNotice{});
  }
  startBotIfDue(game);
}

void CricketGameController::onUndo(Emitter& emit) {
  if (!takesUndo()) return;
  // With nobody having booked a round there is nothing to take back, so undo leaves state and bot
  // plans as they are.
  if (isAtMatchStart(state().game,
                     [](const ICricketParticipant& first) { return first.gameScore()->scoreLog.empty(); })) {
    return;
  }
  UndoCricketRoundResult undone = services_.undoRound->call(state().game, botPlans_);
  // Kept before startBotIfDue, because the bot turn it may request reads botPlans_ to choose its
  // darts.
  botPlans_ = std::move(undone.botPlans);
  emitGame(emit, undone.game);
  startBotIfDue(undone.game);
}

Task<> CricketGameController::onBotTurn(CricketBotTurn event, Emitter& emit) {
  if (event.gameUid != state().game->uid || state().game->status != GameStatus::onGoing ||
      state().flow.botVisit || state().flow.passing) {
    co_return;
  }
  const ICricketParticipant* current = currentParticipant(state().game);
  if (!current || !current->isBot()) co_return;
  const std::string botName = (*current->bot())->name;
  const std::chrono::milliseconds pace = botPace();
  // The round is planned before the bot is shown throwing, since the number of darts sets the
  // length of the pause. An empty plan ends the turn with no visit registered, so nothing has to
  // be cleared.
  PlayCricketBotRoundResult played = services_.playBotRound->call(*current, state().game, botPlans_);
  botPlans_ = std::move(played.plans);
  if (played.darts.empty()) co_return;
  const std::string turnId = generateUid();
  const TurnStamp turn = TurnStamp::of(state().game);
  showBotThrowing(BotVisit{turnId, turn}, botName, emit);
  // Shown throwing for a pace per dart, then the darts land together one pace later.
  if (pace.count() > 0) co_await delay(pace * static_cast<int>(played.darts.size()));
  // A rematch or a load during the pause has forgotten this round.
  if (!botVisitRuns(turnId)) co_return;
  // Read after the pause, not before: an older copy would undo whatever changed the state in the
  // meantime.
  CricketGameState shown = state();
  shown.isBotThrowing = false;
  emit(std::move(shown));
  if (pace.count() > 0) co_await delay(pace);
  // The second pause gives a rematch another chance to replace the game, so the visit is checked
  // again before any dart is added.
  if (!botVisitRuns(turnId)) co_return;
  for (const std::string& text : played.darts) add(CricketDartEntered{cricketDartOf(text), turnId, turn});
  // Added last, because booking the round forgets the visit, and a dart arriving later with this
  // turn id would no longer match it.
  add(CricketRoundSubmitted{turnId, turn});
}

void CricketGameController::onViewedParticipantToggled(const CricketViewedParticipantToggled& event,
                                                       Emitter& emit) {
  const bool viewed = state().game->viewParticipantId == event.viewedUid;
  emitGame(emit, state().game.copyWith({.viewParticipantId = viewed ? std::string() : event.viewedUid}));
}

void CricketGameController::onMatchStart(Emitter& emit) {
  // Analytics takes legs and sets from the game startMatch returns, so the figures describe the
  // match as it really began.
  const CricketGame started = startMatch(emit);
  analytics::logAnalyticsEvent(analytics::kStartedGame,
                               {{analytics::kGameTypeParameter, QStringLiteral("cricket")},
                                {analytics::kLegsParameter, static_cast<qint64>(started->settings->legs)},
                                {analytics::kSetsParameter, static_cast<qint64>(started->settings->sets)}});
}

// Keeps rounds undone in an earlier game from being replayed by the bots of the next one.
void CricketGameController::forgetBotPlans() { botPlans_ = CricketBotPlans(); }

}  // namespace qv
