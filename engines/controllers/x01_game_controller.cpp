#include "engines/controllers/x01_game_controller.h"

#include <type_traits>
#include <utility>
#include <vector>

#include "engines/bot/bot_tables.h"
#include "engines/x01/x01_game_rules.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_events.h"

namespace qv {
namespace {

constexpr std::size_t kMaxParticipants = 4;

std::string uidOf(const AnyX01Visit& visit) {
  return std::visit([](const auto& v) { return v->uid; }, visit);
}

std::int64_t dartsUsedOf(const AnyX01Visit& visit) {
  return std::visit([](const auto& v) { return v->dartsUsed; }, visit);
}

std::int64_t dartsAtDoubleOf(const AnyX01Visit& visit) {
  return std::visit([](const auto& v) { return v->dartsUsedOnDouble.value_or(0); }, visit);
}

std::size_t logLengthOf(const IX01Participant& participant) {
  return std::visit([](const auto& score) { return score->scoreLog.size(); }, participant.gameScore());
}

template <class Score>
Score withDarts(const Score& visit, std::optional<std::int64_t> dartsUsed, std::int64_t dartsUsedOnDouble) {
  return visit.copyWith({.dartsUsed = dartsUsed, .dartsUsedOnDouble = dartsUsedOnDouble});
}

// The last visit of the participant to throw gets the answered darts; for a team also the thrower's
// own copy of that visit (same uid) in its member log.
X01Game patchLastVisit(const X01Game& game, std::optional<std::int64_t> dartsUsed, std::int64_t dartsUsedOnDouble) {
  const IX01Participant* current = currentX01Participant(game);
  if (!current) throw std::logic_error("no participant to throw, so no visit to answer for");
  std::optional<IX01Participant> patched;
  if (const X01Team* team = current->team()) {
    auto log = (*team)->gameScore->scoreLog;
    if (log.empty()) throw std::logic_error("the team has no visit to answer for");
    log.back() = withDarts(log.back(), dartsUsed, dartsUsedOnDouble);
    const std::string visitUid = log.back()->uid;
    std::vector<X01Player> members;
    for (const X01Player& member : (*team)->players) {
      auto memberLog = member->gameScore->scoreLog;
      for (auto& visit : memberLog) {
        if (visit->uid == visitUid) visit = withDarts(visit, dartsUsed, dartsUsedOnDouble);
      }
      members.push_back(member.copyWith({.gameScore = member->gameScore.copyWith({.scoreLog = memberLog})}));
    }
    patched = team->copyWith({.gameScore = (*team)->gameScore.copyWith({.scoreLog = log}), .players = members});
  } else {
    auto score = std::get<X01GameScore>(current->gameScore());
    auto log = score->scoreLog;
    if (log.empty()) throw std::logic_error("the participant has no visit to answer for");
    log.back() = withDarts(log.back(), dartsUsed, dartsUsedOnDouble);
    patched = current->copyWith({.gameScore = AnyX01GameScore(score.copyWith({.scoreLog = log}))});
  }
  return game.copyWith({.participants = game->participants.with(current->uid(), *patched)});
}

X01Player x01PlayerFrom(const Player& player) {
  return X01Player(X01Player::Args{.id = player->id, .name = player->name, .uid = player->uid, .color = player->color});
}

std::optional<IX01Participant> participantFrom(const X01ParticipantChoice& choice) {
  if (const auto* player = std::get_if<Player>(&choice)) return IX01Participant(x01PlayerFrom(*player));
  if (const auto* team = std::get_if<Team>(&choice)) {
    if ((*team)->players.empty()) throw std::invalid_argument("team " + (*team)->name + " has no players");
    std::vector<X01Player> members;
    for (const Player& player : (*team)->players) members.push_back(x01PlayerFrom(player));
    return IX01Participant(X01Team(X01Team::Args{.name = (*team)->name,
                                                 .currentPlayerId = members.front()->uid,
                                                 .id = (*team)->id,
                                                 .uid = (*team)->uid,
                                                 .color = (*team)->color,
                                                 .players = members}));
  }
  return std::get<IX01Participant>(choice);
}

std::string uidOf(const X01ParticipantChoice& choice) {
  return std::visit(
      [](const auto& c) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(c)>, IX01Participant>) {
          return c.uid();
        } else {
          return c->uid;
        }
      },
      choice);
}

// The same participant as a newcomer: id 0, nothing played, keeping its uid, name, colour, level
// and members.
IX01Participant bareParticipant(const IX01Participant& participant) {
  if (const X01Bot* bot = participant.bot()) {
    return X01Bot(X01Bot::Args{
        .level = (*bot)->level, .name = (*bot)->name, .uid = (*bot)->uid, .color = (*bot)->color});
  }
  if (const X01Team* team = participant.team()) {
    if ((*team)->players.empty()) throw std::invalid_argument("team " + (*team)->name + " has no players");
    std::vector<X01Player> members;
    for (const X01Player& member : (*team)->players) {
      members.push_back(X01Player(X01Player::Args{.name = member->name, .uid = member->uid, .color = member->color}));
    }
    return X01Team(X01Team::Args{.name = (*team)->name,
                                 .currentPlayerId = members.front()->uid,
                                 .uid = (*team)->uid,
                                 .color = (*team)->color,
                                 .players = members});
  }
  const X01Player& player = *participant.player();
  return X01Player(X01Player::Args{.name = player->name, .uid = player->uid, .color = player->color});
}

}  // namespace

X01TurnStamp X01TurnStamp::of(const X01Game& game) {
  const IX01Participant* current = currentX01Participant(game);
  return X01TurnStamp{.gameUid = game->uid,
                      .participantId = game->currentParticipantId,
                      .set = game->settings->currentSet,
                      .leg = game->settings->currentLeg,
                      .logLength = current ? logLengthOf(*current) : 0};
}

X01SaveCompleter::X01SaveCompleter() { promise_.start(); }

void X01SaveCompleter::complete(bool saved) {
  if (completed_) return;
  completed_ = true;
  promise_.addResult(saved);
  promise_.finish();
}

X01GameController::X01GameController(X01GameServices services, std::shared_ptr<Scheduler> scheduler)
    : Controller(X01GameState{.game = X01Game(), .botScoringSpeed = services.eventBus->botScoringSpeed()},
                 std::move(scheduler)),
      services_(std::move(services)) {
  keep(services_.eventBus->listen([this](const AppBusEvent& event) {
    if (const auto* notice = std::get_if<BotScoringSpeedChangedNotice>(&event)) add(X01BotSpeedChanged{notice->speed});
  }));

  on<X01ViewParticipantChanged>([this](const X01ViewParticipantChanged& event, Emitter& emit) {
    emitGame(emit, state().game.copyWith({.viewParticipantId = event.participantId}));
  });
  on<X01BotSpeedChanged>([this](const X01BotSpeedChanged& event, Emitter& emit) {
    X01GameState next = state();
    next.botScoringSpeed = event.speed;
    emit(std::move(next));
  });
  on<X01ParticipantsAdded>(
      [this](const X01ParticipantsAdded& event, Emitter& emit) { onParticipantsAdded(event, emit); });
  on<X01ParticipantRemoved>([this](const X01ParticipantRemoved& event, Emitter& emit) {
    auto participants = state().game->participants;
    participants.remove(event.participant.uid());
    emitGame(emit, state().game.copyWith({.participants = participants}));
  });
  on<X01ParticipantsSet>([this](const X01ParticipantsSet& event, Emitter& emit) {
    OrderedMap<std::string, IX01Participant> participants;
    for (const auto& participant : event.participants) participants.set(participant.uid(), participant);
    emitGame(emit, state().game.copyWith({.participants = OrderedMap<std::string, IX01Participant>()}));
    emitGame(emit, state().game.copyWith({.participants = participants}));
  });
  on<X01TeamMemberSelected>([this](const X01TeamMemberSelected& event, Emitter& emit) {
    const IX01Participant* current = currentX01Participant(state().game);
    if (!current) return;
    auto participants = state().game->participants;
    if (const X01Team* team = current->team()) {
      participants.set(current->uid(), team->copyWith({.currentPlayerId = event.memberId}));
    }
    emitGame(emit, state().game.copyWith({.participants = participants}));
  });
  on<X01SaveGameRequested>(
      [this](const X01SaveGameRequested& event, Emitter& emit) { return onSave(event, emit); });
  on<X01GameLoaded>([this](const X01GameLoaded& event, Emitter& emit) { onGameLoaded(event, emit); });
  on<X01Rematch>([this](const X01Rematch& event, Emitter& emit) { onRematch(event, emit); });

  on<X01VisitSubmitted, X01CheckoutDartsAnswered, X01DartsAtDoubleAnswered, X01NextTurn, X01BotTurn,
     X01TypedScoreChanged, X01DartEntered, X01TypedDigitRemoved, X01TypedScoreCleared, X01TypedDartRemoved,
     X01TypedDartsCleared, X01ScoreChecked, X01CheckedScoreRemoved, X01CheckedScoresCleared, X01UndoRequested,
     X01MatchStartRequested, X01SetupOpened, X01SettingsChanged>(
      [this](const X01GameEvent& event, Emitter& emit) { return handleQueued(event, emit); },
      HandlerMode::sequential);
}

std::optional<GameReplayStep> X01GameController::replayStep(const TransitionBase& transition) const {
  const auto* typed = transitionOf<X01GameController>(transition);
  if (!typed) return std::nullopt;
  return GameReplayStep{.game = typed->nextState().game,
                        .matchStart = std::holds_alternative<X01MatchStartRequested>(typed->event())};
}

Task<> X01GameController::handleQueued(const X01GameEvent& event, Emitter& emit) {
  if (const auto* botTurn = std::get_if<X01BotTurn>(&event)) {
    Task<> turn = onBotTurn(*botTurn, emit);
    co_await std::move(turn);
    co_return;
  }
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, X01VisitSubmitted>) {
          onVisitSubmitted(e, emit);
        } else if constexpr (std::is_same_v<E, X01CheckoutDartsAnswered>) {
          onCheckoutDartsAnswered(e, emit);
        } else if constexpr (std::is_same_v<E, X01DartsAtDoubleAnswered>) {
          onDartsAtDoubleAnswered(e, emit);
        } else if constexpr (std::is_same_v<E, X01NextTurn>) {
          onNextTurn(e, emit);
        } else if constexpr (std::is_same_v<E, X01TypedScoreChanged>) {
          editTyped({.game = state().game, .action = TypedScoreAction::set, .number = e.visit->number}, emit);
        } else if constexpr (std::is_same_v<E, X01DartEntered>) {
          editTyped({.game = state().game, .action = TypedScoreAction::setPerDart, .dart = e.dart}, emit);
        } else if constexpr (std::is_same_v<E, X01TypedDigitRemoved>) {
          editTyped({.game = state().game, .action = TypedScoreAction::removeLast}, emit);
        } else if constexpr (std::is_same_v<E, X01TypedScoreCleared>) {
          editTyped({.game = state().game, .action = TypedScoreAction::clear}, emit);
        } else if constexpr (std::is_same_v<E, X01TypedDartRemoved>) {
          editTyped({.game = state().game, .action = TypedScoreAction::removeLastPerDart}, emit);
        } else if constexpr (std::is_same_v<E, X01TypedDartsCleared>) {
          editTyped({.game = state().game, .action = TypedScoreAction::clearPerDart}, emit);
        } else if constexpr (std::is_same_v<E, X01ScoreChecked>) {
          editChecked(CheckScoreAction::check, emit);
        } else if constexpr (std::is_same_v<E, X01CheckedScoreRemoved>) {
          editChecked(CheckScoreAction::removeLast, emit);
        } else if constexpr (std::is_same_v<E, X01CheckedScoresCleared>) {
          editChecked(CheckScoreAction::clear, emit);
        } else if constexpr (std::is_same_v<E, X01UndoRequested>) {
          onUndo(emit);
        } else if constexpr (std::is_same_v<E, X01MatchStartRequested>) {
          onMatchStart(emit);
        } else if constexpr (std::is_same_v<E, X01SetupOpened>) {
          onSetupOpened(emit);
        } else if constexpr (std::is_same_v<E, X01SettingsChanged>) {
          onSettingsChanged(e, emit);
        }
      },
      event);
}

std::optional<std::string> X01GameController::visitRefusal(const X01VisitSubmitted& event) const {
  const X01Game& game = state().game;
  const bool isBotVisit = botVisitUid_ && *botVisitUid_ == uidOf(event.visit);
  if (pending_) return "a question about the last visit is pending";
  if (game->status != GameStatus::onGoing) return "the match is not running";
  if (inputLocked() && !isBotVisit) return "input is locked while a bot throws";
  const IX01Participant* current = currentX01Participant(game);
  if (!current) return "nobody is to throw";
  if (current->isBot() != isBotVisit) return "the visit is not the one of the participant to throw";
  if (event.turn != X01TurnStamp::of(game)) return "the turn the visit was typed for has passed";
  return std::nullopt;
}

void X01GameController::onVisitSubmitted(const X01VisitSubmitted& event, Emitter& emit) {
  const std::string visitUid = uidOf(event.visit);
  const bool isBotVisit = botVisitUid_ && *botVisitUid_ == visitUid;
  if (visitRefusal(event)) {
    if (isBotVisit) {
      botVisitUid_.reset();
      X01GameState next = state();
      next.isBotThrowing = false;
      emit(std::move(next));
    }
    return;
  }
  botVisitUid_.reset();

  const ApplyX01VisitResult applied = services_.applyVisit->call({.game = state().game, .score = event.visit});
  X01GameState next = state();
  next.game = applied.game;
  if (isBotVisit) next.isBotThrowing = false;
  emit(next);

  const std::string gameUid = applied.game->uid;
  const bool botThrew = isBotVisit;
  const bool numbers = applied.game->settings->scoreInputType == X01ScoreInputType::numbers;
  if (applied.legWon || applied.setWon) {
    if (botThrew) {
      pending_ = PendingAnswer{Question::checkoutDarts, gameUid, visitUid};
      add(X01CheckoutDartsAnswered{event.visit, dartsUsedOf(event.visit), dartsAtDoubleOf(event.visit)});
      return;
    }
    if (numbers && applied.minDartsToFinish && *applied.minDartsToFinish < 3) {
      const std::int64_t maxAtDouble = applied.maxDartsAtDouble.value_or(0);
      pending_ = PendingAnswer{Question::checkoutDarts, gameUid, visitUid};
      services_.uiChannel->askCheckoutDarts(*applied.minDartsToFinish, maxAtDouble);
      next.dartsUsedOnDouble = maxAtDouble;
      next.minDartsToFinish = *applied.minDartsToFinish;
      emit(std::move(next));
      return;
    }
    add(X01NextTurn{applied.legWon, applied.setWon, applied.matchWon, gameUid});
    return;
  }
  if (numbers && applied.maxDartsAtDouble && *applied.maxDartsAtDouble > 0) {
    pending_ = PendingAnswer{Question::dartsAtDouble, gameUid, visitUid};
    if (botThrew) {
      // The bot knows what it threw at a double; the table's maximum would invent darts.
      add(X01DartsAtDoubleAnswered{event.visit, dartsAtDoubleOf(event.visit)});
      return;
    }
    next.dartsUsedOnDouble = *applied.maxDartsAtDouble;
    emit(std::move(next));
    services_.uiChannel->askDartsAtDouble(*applied.maxDartsAtDouble);
    return;
  }
  add(X01NextTurn{false, applied.setWon, applied.matchWon, gameUid});
}

bool X01GameController::takesAnswer(Question question, const AnyX01Visit& visit) {
  if (!pending_ || pending_->question != question || pending_->gameUid != state().game->uid ||
      pending_->visitUid != uidOf(visit)) {
    return false;
  }
  pending_.reset();
  return true;
}

void X01GameController::onCheckoutDartsAnswered(const X01CheckoutDartsAnswered& event, Emitter& emit) {
  if (!takesAnswer(Question::checkoutDarts, event.visit)) return;
  const X01Game game = patchLastVisit(state().game, event.dartsUsed, event.dartsUsedOnDouble);
  emitGame(emit, game);
  add(X01NextTurn{true, isX01SetWon(game), isX01MatchWon(game), game->uid});
}

void X01GameController::onDartsAtDoubleAnswered(const X01DartsAtDoubleAnswered& event, Emitter& emit) {
  if (!takesAnswer(Question::dartsAtDouble, event.visit)) return;
  const X01Game game = patchLastVisit(state().game, std::nullopt, event.dartsUsedOnDouble);
  emitGame(emit, game);
  add(X01NextTurn{false, false, false, game->uid});
}

void X01GameController::onNextTurn(const X01NextTurn& event, Emitter& emit) {
  if (event.gameUid != state().game->uid) return;
  const AdvanceX01TurnResult advanced = services_.advanceTurn->call(
      {.game = state().game, .legWon = event.legWon, .setWon = event.setWon, .matchWon = event.matchWon});
  X01Game game = advanced.game;
  if (event.matchWon) {
    auto winner = x01MatchWinner(game);
    if (!winner) throw std::logic_error("a match was won without participants");
    game = game.copyWith({.status = GameStatus::finished, .winner = *winner});
  }
  emitGame(emit, game);
  if (event.matchWon) {
    services_.eventBus->publishGameFinished();
    services_.uiChannel->matchFinished();
    return;
  }
  if (advanced.nextIsBot) add(X01BotTurn{game->uid});
}

Task<> X01GameController::onBotTurn(X01BotTurn event, Emitter& emit) {
  if (event.gameUid != state().game->uid || state().game->status != GameStatus::onGoing) co_return;
  const std::chrono::milliseconds pace = botDartDelay(state().botScoringSpeed);
  PlayX01BotVisitResult played = services_.playBotVisit->call({.game = state().game, .plans = botPlans_});
  botPlans_ = std::move(played.plans);
  if (!played.visit) co_return;
  const X01Score visit = *played.visit;
  const X01TurnStamp turn = X01TurnStamp::of(state().game);
  botVisitUid_ = visit->uid;
  X01GameState next = state();
  next.isBotThrowing = true;
  if (played.botName) next.throwingBotName = *played.botName;
  emit(std::move(next));
  if (pace.count() > 0) co_await delay(pace * visit->dartsUsed);
  // A rematch or a load during the pause has forgotten this visit.
  if (botVisitUid_ != visit->uid) co_return;
  add(X01VisitSubmitted{visit, turn});
}

void X01GameController::onUndo(Emitter& emit) {
  if (inputLocked() || pending_) return;
  UndoX01VisitResult undone = services_.undoVisit->call({.game = state().game, .botPlans = botPlans_});
  botPlans_ = std::move(undone.botPlans);
  emitGame(emit, undone.game);
  if (undone.playBot) add(X01BotTurn{undone.game->uid});
}

void X01GameController::editTyped(const EditX01TypedScoreParams& params, Emitter& emit) {
  if (inputLocked()) return;
  emitGame(emit, services_.editTypedScore->call(params));
}

void X01GameController::editChecked(CheckScoreAction action, Emitter& emit) {
  if (inputLocked()) return;
  emitGame(emit, services_.editCheckedScores->call({.game = state().game, .action = action}));
}

void X01GameController::onMatchStart(Emitter& emit) {
  const X01Game& game = state().game;
  services_.configStore->saveLastX01GameSettings(game->settings);
  const std::int64_t points = game->settings->points;
  OrderedMap<std::string, IX01Participant> participants;
  for (const auto& [uid, participant] : game->participants) {
    participants.set(uid, resetX01ParticipantForMatch(participant, participants.empty(), points));
  }
  X01Game::Copy copy{.status = GameStatus::onGoing,
                     .participants = participants,
                     .winner = std::nullopt,
                     .settings = game->settings.copyWith({.currentSet = 1, .currentLeg = 1})};
  if (!participants.empty()) {
    copy.currentParticipantId = participants.front().first;
    copy.viewParticipantId = participants.front().first;
  }
  const X01Game started = game.copyWith(std::move(copy));
  forgetTurnFlow();
  X01GameState next = state();
  next.game = started;
  next.isBotThrowing = false;
  emit(std::move(next));
  startBotIfDue(started);
  services_.uiChannel->matchStarted();
  analytics::logAnalyticsEvent(analytics::kStartedGame,
                               {{analytics::kGameTypeParameter, QStringLiteral("x01")},
                                {analytics::kPointsParameter, static_cast<qint64>(points)},
                                {analytics::kLegsParameter, static_cast<qint64>(started->settings->legs)},
                                {analytics::kSetsParameter, static_cast<qint64>(started->settings->sets)}});
}

void X01GameController::onSetupOpened(Emitter& emit) {
  if (services_.configStore->loadDefaultGameConfigMode() == DefaultGameConfigMode::standard) return;
  auto settings = services_.configStore->loadLastX01GameSettings();
  if (!settings) return;
  emitGame(emit, state().game.copyWith({.settings = *settings}));
}

void X01GameController::onSettingsChanged(const X01SettingsChanged& event, Emitter& emit) {
  emitGame(emit, state().game.copyWith({.settings = event.settings}));
  services_.configStore->saveLastX01GameSettings(event.settings);
}

void X01GameController::onParticipantsAdded(const X01ParticipantsAdded& event, Emitter& emit) {
  auto participants = state().game->participants;
  for (const auto& choice : event.participants) {
    const std::string uid = uidOf(choice);
    if (participants.size() >= kMaxParticipants && !participants.contains(uid)) break;
    const std::optional<IX01Participant> participant = participantFrom(choice);
    if (!participant) continue;
    if (participant->isBot()) {
      for (const auto& key : participants.keys()) {
        if (participants.at(key).isBot()) participants.remove(key);
      }
    }
    participants.set(uid, *participant);
  }
  emitGame(emit, state().game.copyWith({.participants = participants}));
}

void X01GameController::onRematch(const X01Rematch& event, Emitter& emit) {
  const X01Game old = event.game ? *event.game : state().game;
  const X01GameSettings& oldSettings = old->settings;
  OrderedMap<std::string, IX01Participant> participants;
  for (const auto& [uid, participant] : old->participants) {
    participants.set(uid,
                     resetX01ParticipantForMatch(bareParticipant(participant), participants.empty(), oldSettings->points));
  }
  const std::string starter = participants.empty() ? std::string() : participants.front().first;
  const X01Game fresh(X01Game::Args{.currentParticipantId = starter,
                                    .viewParticipantId = starter,
                                    .status = GameStatus::onGoing,
                                    .participants = participants,
                                    .settings = X01GameSettings(X01GameSettings::Args{
                                        .sets = oldSettings->sets,
                                        .legs = oldSettings->legs,
                                        .scoreInputType = oldSettings->scoreInputType,
                                        .winType = oldSettings->winType,
                                        .doubleIn = oldSettings->doubleIn,
                                        .doubleOut = oldSettings->doubleOut,
                                        .twoLegsDifference = oldSettings->twoLegsDifference,
                                        .points = oldSettings->points})});
  forgetTurnFlow();
  X01GameState next = state();
  next.game = fresh;
  next.isBotThrowing = false;
  emit(std::move(next));
  startBotIfDue(fresh);
}

void X01GameController::onGameLoaded(const X01GameLoaded& event, Emitter& emit) {
  forgetTurnFlow();
  X01GameState next = state();
  next.game = event.game;
  next.isBotThrowing = false;
  emit(std::move(next));
  startBotIfDue(event.game);
}

Task<> X01GameController::onSave(X01SaveGameRequested event, Emitter& emit) {
  // Futures are made in plain statements: temporaries inside a co_await expression are not safe
  // with every compiler we build with.
  const X01Game saving = state().game;
  try {
    QFuture<std::int64_t> storing = services_.saveGame->call({.game = saving, .user = event.user});
    const std::int64_t id = co_await awaitFuture(std::move(storing));
    if (id == 0) throw X01GameSaveError("the X01 game " + saving->uid + " could not be stored");
    const X01Game stored = saving.copyWith({.id = id});
    // The id belongs to the game that was saved, never to a rematch that replaced it meanwhile.
    if (state().game->uid == saving->uid) emitGame(emit, state().game.copyWith({.id = id}));
    services_.eventBus->publishGameSaved(std::make_shared<const X01Game>(stored));
    QFuture<void> players = savePlayersStatistics(stored, event.user);
    co_await awaitFuture(std::move(players));
    QFuture<void> teams = saveTeamsStatistics(stored, event.user);
    co_await awaitFuture(std::move(teams));
    if (event.completer) event.completer->complete(true);
  } catch (...) {
    services_.uiChannel->saveFailed();
    if (!event.completer || event.completer->isCompleted()) throw;
    event.completer->complete(false);
  }
}

QFuture<void> X01GameController::savePlayersStatistics(const X01Game& game, const User& user) {
  // Players in play order, then the members of every team; bots get no rows.
  std::vector<X01Player> players;
  for (const auto& [uid, participant] : game->participants) {
    if (const X01Player* player = participant.player()) players.push_back(*player);
  }
  for (const auto& [uid, participant] : game->participants) {
    if (const X01Team* team = participant.team()) {
      players.insert(players.end(), (*team)->players.begin(), (*team)->players.end());
    }
  }
  return services_.savePlayersStatistics->call({.participants = players, .game = game, .user = user});
}

QFuture<void> X01GameController::saveTeamsStatistics(const X01Game& game, const User& user) {
  std::vector<X01Team> teams;
  for (const auto& [uid, participant] : game->participants) {
    if (const X01Team* team = participant.team()) teams.push_back(*team);
  }
  return services_.saveTeamsStatistics->call({.participants = teams, .game = game, .user = user});
}

void X01GameController::forgetTurnFlow() {
  botPlans_ = X01BotPlans();
  pending_.reset();
  botVisitUid_.reset();
}

void X01GameController::emitGame(Emitter& emit, X01Game game) {
  X01GameState next = state();
  next.game = std::move(game);
  emit(std::move(next));
}

void X01GameController::startBotIfDue(const X01Game& game) {
  if (game->status != GameStatus::onGoing) return;
  const IX01Participant* current = currentX01Participant(game);
  if (current && current->isBot()) add(X01BotTurn{game->uid});
}

}  // namespace qv
