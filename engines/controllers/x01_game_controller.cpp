/*
 * Turns key presses, visits, answers and bot turns into new states of one X01 game and leaves the
 * scoring to the injected services. A visit enters through onVisitSubmitted, which raises a
 * question or lets the turn pass; patchLastVisit writes an answer into the booked visit, and
 * onNextTurn then advances the game and may start a bot, whose visit comes back through
 * onVisitSubmitted. `state().flow` links these steps: it is emitted before the follow-up event is
 * added, because takesAnswer drops answers that do not match the pending question. botPlans_ is
 * kept outside that state, so undo has to carry it along separately.
 */
#include "engines/controllers/x01_game_controller.h"

#include <utility>
#include <vector>

#include "engines/bot/bot_tables.h"
#include "engines/match/match_flow.h"
#include "engines/match/participant_lineup.h"
#include "engines/x01/x01_game_rules.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_events.h"

namespace qv {
namespace {

// At most four take part in an X01 game.
constexpr std::size_t kMaxParticipants = 4;

std::string uidOf(const AnyX01Visit& visit) {
  return std::visit([](const auto& v) { return v->uid; }, visit);
}

std::int64_t dartsUsedOf(const AnyX01Visit& visit) {
  return std::visit([](const auto& v) { return v->dartsUsed; }, visit);
}

// A visit without a count of darts at a double is reported as 0, so a bot's answer carries a
// number in either case.
std::int64_t dartsAtDoubleOf(const AnyX01Visit& visit) {
  return std::visit([](const auto& v) { return v->dartsUsedOnDouble.value_or(0); }, visit);
}

// A template because a player's and a team's log hold different visit types; the visit passed in
// stays as it is and a changed copy comes back.
template <class Score>
Score withDarts(const Score& visit, std::optional<std::int64_t> dartsUsed, std::int64_t dartsUsedOnDouble) {
  return visit.copyWith({.dartsUsed = dartsUsed, .dartsUsedOnDouble = dartsUsedOnDouble});
}

// The last visit of the participant to throw gets the answered darts; for a team also the thrower's
// own copy of that visit (same uid) in its member log.
X01Game patchLastVisit(const X01Game& game, std::optional<std::int64_t> dartsUsed,
                       std::int64_t dartsUsedOnDouble) {
  // Relies on the turn not having advanced yet: the visit being answered for is the last one of
  // the current participant only until onNextTurn runs.
  const IX01Participant* current = currentX01Participant(game);
  if (!current) throw std::logic_error("no participant to throw, so no visit to answer for");
  std::optional<IX01Participant> patched;
  if (const X01Team* team = current->team()) {
    // A copy of the log, so the game passed in keeps its old visit until the patched participant
    // is put into a new game.
    auto log = (*team)->gameScore->scoreLog;
    if (log.empty()) throw std::logic_error("the team has no visit to answer for");
    log.back() = withDarts(log.back(), dartsUsed, dartsUsedOnDouble);
    // The uid links the team's visit to the thrower's copy, so the member who threw is found
    // without knowing the order of throwing.
    const std::string visitUid = log.back()->uid;
    std::vector<X01Player> members;
    for (const X01Player& member : (*team)->players) {
      auto memberLog = member->gameScore->scoreLog;
      for (auto& visit : memberLog) {
        if (visit->uid == visitUid) visit = withDarts(visit, dartsUsed, dartsUsedOnDouble);
      }
      // Members without that visit are added too, since the list built here replaces the team's
      // whole list of players.
      members.push_back(member.copyWith({.gameScore = member->gameScore.copyWith({.scoreLog = memberLog})}));
    }
    patched =
        team->copyWith({.gameScore = (*team)->gameScore.copyWith({.scoreLog = log}), .players = members});
  } else {
    auto score = std::get<X01GameScore>(current->gameScore());
    auto log = score->scoreLog;
    if (log.empty()) throw std::logic_error("the participant has no visit to answer for");
    log.back() = withDarts(log.back(), dartsUsed, dartsUsedOnDouble);
    // The score goes back in as the variant type that gameScore() hands out, so the copy keeps the
    // participant's kind.
    patched = current->copyWith({.gameScore = AnyX01GameScore(score.copyWith({.scoreLog = log}))});
  }
  return game.copyWith({.participants = game->participants.with(current->uid(), *patched)});
}

// Adapts the X01 services to what the shared base needs; the save callback holds its own copy of
// the saveGame handle and packs game and user into one parameter object.
GameController<X01ControllerFamily>::Lifecycle lifecycleOf(const X01GameServices& services) {
  return {.eventBus = services.eventBus,
          .uiChannel = services.uiChannel,
          .configStore = services.configStore,
          .save = {.game = [saveGame = services.saveGame](const X01Game& game, const User& user) {
            return saveGame->call({game, user});
          }}};
}

}  // namespace

// The base is initialized before services_, so lifecycleOf still reads a filled `services`; the
// move into the member comes after it.
X01GameController::X01GameController(X01GameServices services, std::shared_ptr<Scheduler> scheduler)
    : GameController(lifecycleOf(services), std::move(scheduler)), services_(std::move(services)) {
  on<X01ViewParticipantChanged>([this](const X01ViewParticipantChanged& event, Emitter& emit) {
    emitGame(emit, state().game.copyWith({.viewParticipantId = event.participantId}));
  });
  on<X01ParticipantsAdded>([this](const X01ParticipantsAdded& event, Emitter& emit) {
    addParticipants(event.participants, kMaxParticipants, emit);
  });
  on<X01ParticipantRemoved>([this](const X01ParticipantRemoved& event, Emitter& emit) {
    removeParticipant(event.participant.uid(), emit);
  });
  on<X01ParticipantsSet>(
      [this](const X01ParticipantsSet& event, Emitter& emit) { setParticipants(event.participants, emit); });
  on<X01TeamMemberSelected>(
      [this](const X01TeamMemberSelected& event, Emitter& emit) { selectTeamMember(event.memberId, emit); });
  on<X01SaveGameRequested>([this](const X01SaveGameRequested& event, Emitter& emit) {
    return saveGame(event.user, event.completer, emit);
  });
  on<X01GameLoaded>([this](const X01GameLoaded& event, Emitter& emit) { loadGame(event.game, emit); });
  on<X01Rematch>([this](const X01Rematch& event, Emitter& emit) { return rematch(event.game, emit); });

  // Loading and rematch are registered apart from this sequential group; they can replace the game
  // while onBotTurn is waiting, which is why that handler checks again after its pause.
  onEach<X01VisitSubmitted, X01CheckoutDartsAnswered, X01DartsAtDoubleAnswered, X01NextTurn, X01BotTurn,
         X01DigitTyped, X01InputRemoved, X01InputCleared, X01CheckPressed, X01EnterPressed, X01DartKeyPressed,
         X01InputTypeToggled, X01TypedScoreChanged, X01DartEntered, X01TypedDigitRemoved,
         X01TypedScoreCleared, X01TypedDartRemoved, X01TypedDartsCleared, X01ScoreChecked,
         X01CheckedScoreRemoved, X01CheckedScoresCleared, X01UndoRequested, X01MatchStartRequested,
         X01SetupOpened, X01SettingsChanged>(
      EventHandlers{
          [this](const X01VisitSubmitted& e, Emitter& emit) { onVisitSubmitted(e, emit); },
          [this](const X01CheckoutDartsAnswered& e, Emitter& emit) { onCheckoutDartsAnswered(e, emit); },
          [this](const X01DartsAtDoubleAnswered& e, Emitter& emit) { onDartsAtDoubleAnswered(e, emit); },
          [this](const X01NextTurn& e, Emitter& emit) { onNextTurn(e, emit); },
          [this](const X01BotTurn& e, Emitter& emit) { return onBotTurn(e, emit); },
          [this](const X01DigitTyped& e, Emitter& emit) { onDigitTyped(e, emit); },
          [this](const X01InputRemoved& e, Emitter& emit) { onInputRemoved(e, emit); },
          [this](const X01InputCleared& e, Emitter& emit) { onInputCleared(e, emit); },
          [this](const X01CheckPressed& e, Emitter& emit) { onCheckPressed(e, emit); },
          [this](const X01EnterPressed& e, Emitter& emit) { onEnterPressed(e, emit); },
          [this](const X01DartKeyPressed& e, Emitter& emit) { onDartKeyPressed(e, emit); },
          [this](const X01InputTypeToggled&, Emitter& emit) {
            // Goes through onSettingsChanged, so the toggled input type is also stored with the
            // last used settings.
            const X01GameSettings& settings = state().game->settings;
            const bool darts = settings->scoreInputType == X01ScoreInputType::darts;
            onSettingsChanged(
                X01SettingsChanged{settings.copyWith(
                    {.scoreInputType = darts ? X01ScoreInputType::numbers : X01ScoreInputType::darts})},
                emit);
          },
          [this](const X01TypedScoreChanged& e, Emitter& emit) {
            editTyped({.game = state().game, .action = TypedScoreAction::set, .number = e.visit->number},
                      emit);
          },
          [this](const X01DartEntered& e, Emitter& emit) {
            editTyped({.game = state().game, .action = TypedScoreAction::setPerDart, .dart = e.dart}, emit);
          },
          [this](const X01TypedDigitRemoved&, Emitter& emit) {
            editTyped({.game = state().game, .action = TypedScoreAction::removeLast}, emit);
          },
          [this](const X01TypedScoreCleared&, Emitter& emit) {
            editTyped({.game = state().game, .action = TypedScoreAction::clear}, emit);
          },
          [this](const X01TypedDartRemoved&, Emitter& emit) {
            editTyped({.game = state().game, .action = TypedScoreAction::removeLastPerDart}, emit);
          },
          [this](const X01TypedDartsCleared&, Emitter& emit) {
            editTyped({.game = state().game, .action = TypedScoreAction::clearPerDart}, emit);
          },
          [this](const X01ScoreChecked&, Emitter& emit) { editChecked(CheckScoreAction::check, emit); },
          [this](const X01CheckedScoreRemoved&, Emitter& emit) {
            editChecked(CheckScoreAction::removeLast, emit);
          },
          [this](const X01CheckedScoresCleared&, Emitter& emit) {
            editChecked(CheckScoreAction::clear, emit);
          },
          [this](const X01UndoRequested&, Emitter& emit) { onUndo(emit); },
          [this](const X01MatchStartRequested&, Emitter& emit) { onMatchStart(emit); },
          [this](const X01SetupOpened&, Emitter& emit) { openSetup(emit); },
          [this](const X01SettingsChanged& e, Emitter& emit) { onSettingsChanged(e, emit); },
      },
      HandlerMode::sequential);
}

// Books a visit and decides what the turn waits for next. Typed as a number, a leg-winning visit
// with minDartsToFinish 2 raises the checkout question, since 2 < 3; with 3 there is nothing to
// ask and X01NextTurn follows directly.
void X01GameController::onVisitSubmitted(const X01VisitSubmitted& event, Emitter& emit) {
  const std::string visitUid = uidOf(event.visit);
  // True only when the submitted visit is the bot visit under way; a visit entered by hand carries
  // another uid.
  const bool botThrew = botVisitRuns(visitUid);
  if (!takesTurnInput(event.turn, botThrew ? visitUid : std::string())) {
    // A refused bot visit still has to end here: left in the flow, it would keep turn input
    // waiting.
    if (botThrew) {
      X01GameState next = state();
      next.isBotThrowing = false;
      next.flow.botVisit.reset();
      emit(std::move(next));
    }
    return;
  }

  const ApplyX01VisitResult applied =
      services_.applyVisit->call({.game = state().game, .score = event.visit});
  // The uid travels with the follow-up events, so that those arriving after the game was replaced
  // can be told apart and dropped.
  const std::string gameUid = applied.game->uid;
  const bool numbers = applied.game->settings->scoreInputType == X01ScoreInputType::numbers;
  const bool legEnded = applied.legWon || applied.setWon;
  // Typed as a number, a finish that fewer than three darts could have made asks how many it took,
  // and a visit that left a finish in reach asks for the darts at a double. A bot answers its own.
  const bool askCheckout = legEnded && numbers && applied.minDartsToFinish && *applied.minDartsToFinish < 3;
  // Excludes legEnded, so one visit never raises both questions.
  const bool askAtDouble = !legEnded && numbers && applied.maxDartsAtDouble && *applied.maxDartsAtDouble > 0;
  X01GameState next = state();
  next.game = applied.game;
  if (botThrew) next.isBotThrowing = false;
  next.flow.botVisit.reset();
  // A bot's finish takes the question path whatever the input type is, so its own dart counts
  // reach the game through the same handler as a person's answer.
  if (legEnded && (botThrew || askCheckout)) {
    next.flow.question = TurnQuestion{X01CheckoutDartsAnswered::kTypeName, gameUid, visitUid};
  } else if (askAtDouble) {
    next.flow.question = TurnQuestion{X01DartsAtDoubleAnswered::kTypeName, gameUid, visitUid};
  } else {
    // No question stands, so the passing flag holds back turn input until onNextTurn clears it.
    next.flow.passing = true;
  }
  // Emitted before any follow-up event is added, because takesAnswer looks for the question in the
  // state. It is passed as a copy, since the branches below may change `next` and emit it again.
  emit(next);

  if (legEnded) {
    if (botThrew) {
      // Answers the question just raised with the darts the bot's visit itself records.
      add(X01CheckoutDartsAnswered{event.visit, dartsUsedOf(event.visit), dartsAtDoubleOf(event.visit)});
      return;
    }
    if (askCheckout) {
      const std::int64_t maxAtDouble = applied.maxDartsAtDouble.value_or(0);
      post(X01AskCheckoutDartsNotice{*applied.minDartsToFinish, maxAtDouble, event.visit});
      // The second emission gives the screens the limits of the question. With minDartsToFinish 2
      // and maxDartsAtDouble 1, the state holds 2 and 1; a missing maximum counts as 0.
      next.dartsUsedOnDouble = maxAtDouble;
      next.minDartsToFinish = *applied.minDartsToFinish;
      emit(std::move(next));
      return;
    }
    add(X01NextTurn{applied.legWon, applied.setWon, applied.matchWon, gameUid});
    return;
  }
  if (askAtDouble) {
    if (botThrew) {
      // The bot knows what it threw at a double; the table's maximum would invent darts.
      add(X01DartsAtDoubleAnswered{event.visit, dartsAtDoubleOf(event.visit)});
      return;
    }
    next.dartsUsedOnDouble = *applied.maxDartsAtDouble;
    emit(std::move(next));
    post(X01AskDartsAtDoubleNotice{*applied.maxDartsAtDouble, event.visit});
    return;
  }
  add(X01NextTurn{false, applied.setWon, applied.matchWon, gameUid});
}

// The kind of answer, the game and the visit must all match. A repeated answer fails here, because
// passTurn has already removed the question.
bool X01GameController::takesAnswer(std::string_view answer, const AnyX01Visit& visit) const {
  const std::optional<TurnQuestion>& question = state().flow.question;
  return question && question->answer == answer && question->gameUid == state().game->uid &&
         question->visitUid == uidOf(visit);
}

// The set and match flags are worked out from the patched game, as the answer event does not carry
// them; legWon is true because this question is raised only after a visit that ended the leg.
void X01GameController::onCheckoutDartsAnswered(const X01CheckoutDartsAnswered& event, Emitter& emit) {
  if (!takesAnswer(X01CheckoutDartsAnswered::kTypeName, event.visit)) return;
  const X01Game game = patchLastVisit(state().game, event.dartsUsed, event.dartsUsedOnDouble);
  passTurn(game, X01NextTurn{true, isX01SetWon(game), isX01MatchWon(game), game->uid}, emit);
}

void X01GameController::onDartsAtDoubleAnswered(const X01DartsAtDoubleAnswered& event, Emitter& emit) {
  if (!takesAnswer(X01DartsAtDoubleAnswered::kTypeName, event.visit)) return;
  // Only the darts at a double were asked for, so no count of darts used is handed over.
  const X01Game game = patchLastVisit(state().game, std::nullopt, event.dartsUsedOnDouble);
  passTurn(game, X01NextTurn{false, false, false, game->uid}, emit);
}

// Removes the question and marks the turn as passing in one emission, leaving no state in between
// in which turn input would be accepted for the old turn.
void X01GameController::passTurn(const X01Game& answered, X01NextTurn next, Emitter& emit) {
  X01GameState state = this->state();
  state.game = answered;
  state.flow.question.reset();
  state.flow.passing = true;
  emit(std::move(state));
  add(std::move(next));
}

// Ends the turn: advances the game, records the winner if the match is over, and otherwise starts
// the bot when it is next.
void X01GameController::onNextTurn(const X01NextTurn& event, Emitter& emit) {
  // The event was queued for a game that a load or rematch may have replaced since; the new game's
  // turn must not be advanced by it.
  if (event.gameUid != state().game->uid) return;
  const AdvanceX01TurnResult advanced = services_.advanceTurn->call(
      {.game = state().game, .legWon = event.legWon, .setWon = event.setWon, .matchWon = event.matchWon});
  X01GameState next = state();
  next.game = advanced.game;
  if (event.matchWon) {
    auto winner = x01MatchWinner(next.game);
    if (!winner) throw std::logic_error("a match was won without participants");
    // Status and winner are set together, before the emission, so observers do not see a finished
    // game that lacks its winner.
    next.game = next.game.copyWith({.status = GameStatus::finished, .winner = *winner});
  }
  next.flow.passing = false;
  // Kept as a copy because `next` is moved away in the emission, while the uid is still needed for
  // the bot turn.
  const X01Game game = next.game;
  emit(std::move(next));
  // Runs after the emission, so the finished game is already in the state when the news goes out
  // and finishMatch starts. The return keeps a bot from being started after the last leg.
  if (event.matchWon) {
    services_.eventBus->publishGameFinished();
    finishMatch();
    return;
  }
  if (advanced.nextIsBot) add(X01BotTurn{game->uid});
}

// Works out the bot's whole visit first, shows it as being thrown, waits, and only then submits it
// like any other visit.
Task<> X01GameController::onBotTurn(X01BotTurn event, Emitter& emit) {
  if (event.gameUid != state().game->uid || state().game->status != GameStatus::onGoing) co_return;
  const std::chrono::milliseconds pace = botPace();
  PlayX01BotVisitResult played = services_.playBotVisit->call({.game = state().game, .plans = botPlans_});
  // Kept even when no visit came back, so the next call continues from the plans this one
  // returned.
  botPlans_ = std::move(played.plans);
  if (!played.visit) co_return;
  const X01Score visit = *played.visit;
  // Stamped before the pause, so the submission names the turn the visit was worked out for and
  // not whichever is in play afterwards.
  const X01TurnStamp turn = X01TurnStamp::of(state().game);
  showBotThrowing(BotVisit{visit->uid, turn}, played.botName, emit);
  // The wait grows with the darts thrown: at a pace of 500 ms, three darts take 1500 ms and a
  // finish with two takes 1000 ms. A pace of zero submits at once.
  if (pace.count() > 0) co_await delay(pace * visit->dartsUsed);
  // A rematch or a load during the pause has forgotten this visit.
  if (!botVisitRuns(visit->uid)) co_return;
  add(X01VisitSubmitted{visit, turn});
}

void X01GameController::onDigitTyped(const X01DigitTyped& event, Emitter& emit) {
  if (!takesKey(event)) return;
  // An empty result means the digit is not taken, and the typed score stays as it was.
  if (const auto typed = typedScoreWithDigit(state().game, event.digit)) {
    editTyped({.game = state().game, .action = TypedScoreAction::set, .number = (*typed)->number}, emit);
  }
}

// One key serves three inputs: the last dart in dart mode, else the last digit of the typed score,
// else the last checked score. With 45 typed it edits the typed score; with 0 typed it takes back
// a checked score.
void X01GameController::onInputRemoved(const X01InputRemoved& event, Emitter& emit) {
  if (!takesKey(event)) return;
  const X01Game& game = state().game;
  if (game->settings->scoreInputType == X01ScoreInputType::darts) {
    editTyped({.game = game, .action = TypedScoreAction::removeLastPerDart}, emit);
    return;
  }
  const IX01Participant* current = currentX01Participant(game);
  const bool typing = current && std::visit([](const auto& score) { return score->typedScore->number != 0; },
                                            current->gameScore());
  if (typing) {
    editTyped({.game = game, .action = TypedScoreAction::removeLast}, emit);
  } else {
    editChecked(CheckScoreAction::removeLast, emit);
  }
}

void X01GameController::onInputCleared(const X01InputCleared& event, Emitter& emit) {
  if (!takesTurnInput(event.turn)) return;
  if (state().game->settings->scoreInputType == X01ScoreInputType::darts) {
    editTyped({.game = state().game, .action = TypedScoreAction::clearPerDart}, emit);
    return;
  }
  editTyped({.game = state().game, .action = TypedScoreAction::clear}, emit);
  // Reads the state again inside editChecked, so it builds on the game whose typed score was just
  // cleared.
  editChecked(CheckScoreAction::clear, emit);
}

void X01GameController::onCheckPressed(const X01CheckPressed& event, Emitter& emit) {
  if (takesKey(event) && canCheckX01Score(state().game)) editChecked(CheckScoreAction::check, emit);
}

// Three outcomes: a refused total only posts a notice, a visit is booked, and with neither the key
// does nothing.
void X01GameController::onEnterPressed(const X01EnterPressed& event, Emitter& emit) {
  if (!takesKey(event)) return;
  const X01Game& game = state().game;
  X01TypedVisitOutcome outcome = game->settings->scoreInputType == X01ScoreInputType::darts
                                     ? perDartVisitOutcome(game)
                                     : typedVisitOutcome(game);
  if (outcome.refusedTotal) {
    post(X01ScoreNotAllowedNotice{*outcome.refusedTotal});
    return;
  }
  if (outcome.visit) {
    // Called directly and not added as an event, so the visit is booked within this key press. A
    // press without a turn stamp counts for the turn in play.
    onVisitSubmitted(
        X01VisitSubmitted{std::move(*outcome.visit), event.turn.value_or(X01TurnStamp::of(game))}, emit);
  }
}

void X01GameController::onDartKeyPressed(const X01DartKeyPressed& event, Emitter& emit) {
  // Accepts 0 to 20 and 25; 21 to 24, anything above 25 and negative numbers are dropped without a
  // notice.
  if (!takesTurnInput(event.turn) || event.number < 0 || (event.number > 20 && event.number != 25)) return;
  const X01Game& game = state().game;
  // A visit holds at most three darts: with two entered, this key adds the third, and the next
  // press is ignored.
  if (game->settings->scoreInputType != X01ScoreInputType::darts || enteredX01Darts(game).size() >= 3) return;
  editTyped({.game = game,
             .action = TypedScoreAction::setPerDart,
             .dart = x01DartFor(event.number, event.multiplier)},
            emit);
}

void X01GameController::onUndo(Emitter& emit) {
  if (!takesUndo()) return;
  // Nothing to undo while the match is at its start; the callback tells that by the first
  // participant's empty log.
  const bool atStart = isAtMatchStart(state().game, [](const IX01Participant& first) {
    return std::visit([](const auto& s) { return s->scoreLog.empty(); }, first.gameScore());
  });
  if (atStart) return;
  // The bot plans go in and come back with the game, so they stay in step with the visits that
  // remain.
  UndoX01VisitResult undone = services_.undoVisit->call({.game = state().game, .botPlans = botPlans_});
  botPlans_ = std::move(undone.botPlans);
  emitGame(emit, undone.game);
  // Undo can land on a bot's turn, which needs a new start because no key press will trigger it.
  if (undone.playBot) add(X01BotTurn{undone.game->uid});
}

// The lock is checked here because several typed-score events call this directly, without a turn
// or key check of their own.
void X01GameController::editTyped(const EditX01TypedScoreParams& params, Emitter& emit) {
  if (inputLocked()) return;
  emitGame(emit, services_.editTypedScore->call(params));
}

void X01GameController::editChecked(CheckScoreAction action, Emitter& emit) {
  if (inputLocked()) return;
  emitGame(emit, services_.editCheckedScores->call({.game = state().game, .action = action}));
}

// The logged values come from the game that startMatch returns, so they describe the match as it
// was started.
void X01GameController::onMatchStart(Emitter& emit) {
  const X01Game started = startMatch(emit);
  analytics::logAnalyticsEvent(analytics::kStartedGame,
                               {{analytics::kGameTypeParameter, QStringLiteral("x01")},
                                {analytics::kPointsParameter, static_cast<qint64>(started->settings->points)},
                                {analytics::kLegsParameter, static_cast<qint64>(started->settings->legs)},
                                {analytics::kSetsParameter, static_cast<qint64>(started->settings->sets)}});
}

// Applies the settings to the current game and also stores them as the last used ones.
void X01GameController::onSettingsChanged(const X01SettingsChanged& event, Emitter& emit) {
  emitGame(emit, state().game.copyWith({.settings = event.settings}));
  storeLastSettings(event.settings);
}

// Plans otherwise carry over from one bot visit to the next; after this call the next one is
// worked out from empty plans.
void X01GameController::forgetBotPlans() { botPlans_ = X01BotPlans(); }

}  // namespace qv
