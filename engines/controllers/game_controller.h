#pragma once

#include <QFuture>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "domain/user.h"
#include "engines/bot/bot_tables.h"
#include "engines/controllers/save_completer.h"
#include "engines/controllers/save_failure.h"
#include "engines/controllers/turn_flow.h"
#include "engines/match/match_flow.h"
#include "engines/match/match_start.h"
#include "engines/match/participant_lineup.h"
#include "engines/match/turn_stamp.h"
#include "platform/controller/controller.h"
#include "platform/controller/notice_channel.h"
#include "repositories/frame/repository_error.h"
#include "session/app_event_bus.h"
#include "session/game_config_store.h"
#include "session/game_replay_source.h"

namespace qv {

// The part of a game controller that every game shares: the bus's bot speed, the bot's pace and
// the input lock while a bot's visit is due, the one guard of turn input, the line-up, the last used
// settings, the match start and finish, a game that replaces the current one (load, rematch), the
// save with its failure path and what the replay log reads. A game's controller derives from it,
// registers its own handlers and calls these helpers from them; the bot speed handler is registered
// here.
//
// `F` names the family: Game (a FamilyGame), State (with game, isBotThrowing, throwingBotName,
// botScoringSpeed, flow (TurnFlow) and finishedSave), Event, Notices (its NoticeChannel traits),
// BotSpeedChanged (the event a bus speed notice becomes, with `speed`), SaveRequested (the save
// event, with an optional `user` and `completer`), BotTurn (the bot's visit, with `gameUid`),
// UndoRequested, MatchStartRequested, MatchStartedNotice, MatchFinishedNotice, kGameEntity (the
// stored game's name in failure reports), kReplayGameType, kNewcomerColor,
// saveFailedNotice(SaveFailure), loadLastSettings(GameConfigStore&), saveLastSettings(GameConfigStore&,
// const Settings&), resetForMatch(participant, isFirst, settings) and rematchSettings(settings).
//
// The turn's flow lives in the state beside the game (TurnFlow): a booked visit whose turn passes,
// the bot visit under way, a question waiting for its answer. Turn input of every game goes through
// takesTurnInput, judged when the input is handled.
//
// A finished match saves itself: its finish starts the save for the user the app has loaded (the
// bus's loadedUser), or, when none is loaded yet, once the bus tells UserLoaded; the state's
// finishedSave shows it running and the game it stored. A failed one is tried again by
// saveFinishedGame. A finished game that a rematch or a load replaces while its save waits for the
// user is still saved once the user is loaded.
//
// A save stores the game as it was when the save began and puts the id into the state's game only
// while that is still the same game. Saves of one game do not overlap: a request while one runs
// gets that save's answer, and a finished game already stored answers true without a second put. A
// failed save posts the family's save-failed notice with what failed; a waiting caller gets false
// (the error is reported to the observer as handled), otherwise the error is the handler's. A
// failed save stores nothing of the game (its statistics rows included), keeps its id as it was and
// posts no GameSaved; the game counts as not stored until a save of it succeeds. UI thread only.
template <class F>
class GameController : public Controller<typename F::State, typename F::Event>, public GameReplaySource {
  using Base = Controller<typename F::State, typename F::Event>;

 public:
  using Game = typename F::Game;
  using Participant = typename Game::Traits::Participant;
  using Settings = typename Game::Traits::Settings;
  using State = typename F::State;
  using Emitter = typename Base::Emitter;
  using UiChannel = NoticeChannel<typename F::Notices>;

  // The storage step of a save: the game with the statistics rows made from it, stored together
  // or not at all, yielding its stored id.
  struct SaveSteps {
    std::function<QFuture<std::int64_t>(const Game&, const User&)> game;
  };
  struct Lifecycle {
    std::shared_ptr<AppEventBusContract> eventBus;
    std::shared_ptr<UiChannel> uiChannel;
    std::shared_ptr<GameConfigStore> configStore;
    SaveSteps save;
  };

  // The channel this controller posts its notices on; a screen listens there for this controller.
  const std::shared_ptr<UiChannel>& uiChannel() const { return lifecycle_.uiChannel; }
  // Whether the game has finished: a match page then goes without asking.
  bool isFinished() const { return this->state().game->status == GameStatus::finished; }
  // Whether the game is in the store as it stands: it has an id, and its last save did not fail.
  bool isStored() const {
    const Game& game = this->state().game;
    return game->id != 0 && !failedSaves_.contains(game->uid);
  }
  // The save of a page that is left: asks for the save of the game for `user` (F::SaveRequested,
  // with a completer) and answers true once it is stored, false when it failed.
  QFuture<bool> saveBeforeLeaving(const User& user) {
    auto completer = std::make_shared<SaveCompleter>();
    this->add(typename F::SaveRequested{user, completer});
    return completer->future();
  }
  // The finished game's own save, again after a failure: for the loaded user, waiting for one when
  // none is loaded yet; nothing while it runs, once it stored the game, or before the match is over.
  void saveFinishedGame() { this->add(typename F::SaveRequested{}); }
  // Whether the current game's own save runs (or waits for the user), and whether it stored the game.
  bool finishedGameSaving() const { return isCurrentGame(this->state().finishedSave.saving); }
  bool finishedGameSaved() const { return isCurrentGame(this->state().finishedSave.stored); }

  // Human input waits from the moment a bot's visit is due until it is booked and the turn
  // has passed on; a screen locks its keys on the same condition.
  bool inputLocked() const {
    const State& state = this->state();
    if (state.isBotThrowing) return true;
    const Participant* current = currentParticipant(state.game);
    return state.game->status == GameStatus::onGoing && current && current->isBot();
  }

  // Whether the keys of the match screen are refused now: human input is locked, the match is not
  // running, or another participant than the one to throw is viewed. Judged when a key is handled,
  // on the game as it stands then, never on what a screen showed when the key was pressed.
  bool keysRefused() const {
    const Game& game = this->state().game;
    const bool viewingOther =
        !game->viewParticipantId.empty() && game->viewParticipantId != game->currentParticipantId;
    return inputLocked() || game->status != GameStatus::onGoing || viewingOther;
  }

  std::string_view replayGameType() const override { return F::kReplayGameType; }
  std::optional<GameReplayStep> replayStep(const TransitionBase& transition) const override {
    const auto* typed = transitionOf<GameController>(transition);
    if (!typed) return std::nullopt;
    return GameReplayStep{
        .game = typed->nextState().game,
        .matchStart = std::holds_alternative<typename F::MatchStartRequested>(typed->event())};
  }

 protected:
  GameController(Lifecycle lifecycle, std::shared_ptr<Scheduler> scheduler)
      : Base(State{.game = Game(), .botScoringSpeed = lifecycle.eventBus->botScoringSpeed()},
             std::move(scheduler)),
        lifecycle_(std::move(lifecycle)) {
    this->keep(lifecycle_.eventBus->listen([this](const AppBusEvent& event) {
      if (const auto* notice = std::get_if<BotScoringSpeedChangedNotice>(&event)) {
        this->add(typename F::BotSpeedChanged{notice->speed});
      } else if (std::holds_alternative<UserLoaded>(event) &&
                 (finishedGameSaving() || !awaitingUser_.empty())) {
        this->add(typename F::SaveRequested{});  // the finished game's save waited for the user
      }
    }));
    this->template on<typename F::BotSpeedChanged>(
        [this](const typename F::BotSpeedChanged& event, Emitter& emit) {
          State next = this->state();
          next.botScoringSpeed = event.speed;
          emit(std::move(next));
        });
  }

  // Posts on the family's channel, as this controller.
  void post(typename UiChannel::Notice notice) { lifecycle_.uiChannel->post(this, std::move(notice)); }

  void emitGame(Emitter& emit, Game game) {
    State next = this->state();
    next.game = std::move(game);
    emit(std::move(next));
  }

  // The pause per dart of a bot's visit at the current speed.
  std::chrono::milliseconds botPace() const { return botDartDelay(this->state().botScoringSpeed); }

  // A game that replaces the current one: the old one's turn flow is forgotten, no bot is shown
  // throwing.
  void replaceGame(Game game, Emitter& emit) {
    const Game& old = this->state().game;
    if (finishedGameSaving() && !runningSaves_.contains(old->uid)) awaitingUser_.push_back(old);
    forgetBotPlans();
    State next = this->state();
    next.game = std::move(game);
    next.isBotThrowing = false;
    next.flow = TurnFlow();
    emit(std::move(next));
  }
  // Drops the bot plans an undo left for the old game's bots.
  virtual void forgetBotPlans() {}

  // The one guard of turn input (a dart, a visit, a removal, a submission, an undo): it changes the
  // game only while the match runs, no booked visit's turn is passing and no question waits, only for
  // the turn it was made for (`turn`; none: the turn as it stands), and only from the one who is to
  // throw: the bot visit under way when it names one (`botVisit`), else the keys, which are refused
  // while a bot's visit is due or shown and while another participant is viewed.
  bool takesTurnInput(const std::optional<TurnStamp>& turn, const std::string& botVisit = {}) const {
    const State& state = this->state();
    const Game& game = state.game;
    if (game->status != GameStatus::onGoing || state.flow.passing || state.flow.question) return false;
    if (turn && *turn != TurnStamp::of(game)) return false;
    const Participant* current = currentParticipant(game);
    if (!current) return false;
    if (!botVisit.empty()) return current->isBot() && botVisitRuns(botVisit);
    return !state.flow.botVisit && !keysRefused();
  }
  // Whether an undo may take a visit back now (see takesTurnInput). One sent right after a visit
  // takes that visit back once its turn has passed on: it is sent again, behind the turn's passing.
  bool takesUndo() {
    if (this->state().flow.passing) {
      this->add(typename F::UndoRequested{});
      return false;
    }
    return takesTurnInput(std::nullopt);
  }
  // Whether a pad's key (`key.turn`: the turn it was made in, or none) may change the game now. A tap
  // names its turn and is judged by takesTurnInput. A key typed on the keyboard names none: it
  // belongs to the visit the keys typed before it leave, so one that comes while a booked visit's
  // turn is passing is the next visit's and waits for it: it is sent again, behind the passing, as
  // are the keys after it, which keeps them in the order they were typed. Never booked to the one who
  // threw before; refused once the turn has passed as any key is (a question, a bot to throw).
  template <class Key>
  bool takesKey(const Key& key) {
    if (!key.turn && this->state().flow.passing) {
      this->add(key);
      return false;
    }
    return takesTurnInput(key.turn);
  }
  // Whether the bot visit `id` is still under way: an undo, a rematch or a load forgets it.
  bool botVisitRuns(const std::string& id) const {
    const auto& visit = this->state().flow.botVisit;
    return visit && visit->id == id;
  }
  // The bot visit `visit` starts, shown as thrown by `botName`.
  void showBotThrowing(BotVisit visit, std::optional<std::string> botName, Emitter& emit) {
    State next = this->state();
    next.isBotThrowing = true;
    if (botName) next.throwingBotName = std::move(botName);
    next.flow.botVisit = std::move(visit);
    emit(std::move(next));
  }
  // The match has finished: the screens are told and the game's own save starts.
  void finishMatch() {
    post(typename F::MatchFinishedNotice{});
    saveFinishedGame();
  }

  // The bot's visit, when the game runs and a bot is to throw.
  void startBotIfDue(const Game& game) {
    if (game->status != GameStatus::onGoing) return;
    const Participant* current = currentParticipant(game);
    if (current && current->isBot()) this->add(typename F::BotTurn{game->uid});
  }

  // The match starts with the line-up reset, its settings kept as the last used ones and the first
  // participant to throw. Returns the started game.
  Game startMatch(Emitter& emit) {
    const Game game = this->state().game;
    storeLastSettings(game->settings);
    Settings settings = game->settings.copyWith({.currentSet = 1, .currentLeg = 1});
    // A family whose settings carry match progress of their own (Cricket's closed numbers) resets it.
    if constexpr (requires { F::matchStartSettings(settings); }) settings = F::matchStartSettings(settings);
    ParticipantMap<Participant> participants;
    for (const auto& [uid, participant] : game->participants) {
      participants.set(uid, F::resetForMatch(participant, participants.empty(), settings));
    }
    const Game started = startedGame(game, participants, settings);
    replaceGame(started, emit);
    startBotIfDue(started);
    post(typename F::MatchStartedNotice{});
    return started;
  }
  // A new game of its own from `base` (the current game when none): its participants as newcomers
  // and its settings, started at once. The current game, when it finished and is not stored (its own
  // save failed or still runs), is stored for the loaded user first: a failed save keeps it, and says
  // so as any save does, since the new game would drop it. Before the user is loaded it goes on
  // waiting for its save.
  Task<> rematch(std::optional<Game> base, Emitter& emit) {
    if (!base && isFinished() && !isStored()) {
      const std::optional<User> user = lifecycle_.eventBus->loadedUser();
      const Game finished = this->state().game;
      if (user) {
        if (!finishedGameSaving()) {
          State next = this->state();
          next.finishedSave.saving = finished->uid;
          emit(std::move(next));
        }
        auto completer = std::make_shared<SaveCompleter>();
        QFuture<bool> answer = completer->future();
        Task<> storing = storeGame(finished, *user, completer, emit);
        co_await std::move(storing);
        const bool stored = co_await awaitFuture(std::move(answer));
        if (!stored || this->state().game->uid != finished->uid) co_return;
      }
    }
    const Game old = base ? *base : this->state().game;
    const Settings settings = F::rematchSettings(old->settings);
    ParticipantMap<Participant> participants;
    for (const auto& [uid, participant] : old->participants) {
      participants.set(
          uid, F::resetForMatch(newcomer(participant, F::kNewcomerColor), participants.empty(), settings));
    }
    const Game fresh = rematchGame<Game>(participants, settings);
    replaceGame(fresh, emit);
    startBotIfDue(fresh);
  }
  // A stored game resumed as it was; a bot whose turn it is throws.
  void loadGame(const Game& game, Emitter& emit) {
    replaceGame(game, emit);
    startBotIfDue(game);
  }

  void addParticipants(const std::vector<ParticipantChoice<Participant>>& choices,
                       std::optional<std::size_t> limit, Emitter& emit) {
    emitGame(emit, this->state().game.copyWith({.participants = withParticipantsAdded(
                                                    this->state().game->participants, choices, limit)}));
  }
  void removeParticipant(const std::string& uid, Emitter& emit) {
    auto participants = this->state().game->participants;
    participants.remove(uid);
    emitGame(emit, this->state().game.copyWith({.participants = participants}));
  }
  // Emitted twice, first without participants, so that the screens rebuild the new order.
  void setParticipants(const std::vector<Participant>& participants, Emitter& emit) {
    emitGame(emit, this->state().game.copyWith({.participants = ParticipantMap<Participant>()}));
    emitGame(emit, this->state().game.copyWith({.participants = lineupOf(participants)}));
  }
  // The current team's member to throw next; nothing without a current participant, the line-up
  // unchanged when it is no team.
  void selectTeamMember(const std::string& memberId, Emitter& emit) {
    const Participant* current = currentParticipant(this->state().game);
    if (!current) return;
    auto participants = this->state().game->participants;
    if (const auto* team = current->team()) {
      // A name that is no member would leave the team without a thrower.
      const auto& members = (*team)->players;
      if (std::none_of(members.begin(), members.end(), [&](const auto& m) { return m->uid == memberId; }))
        return;
      participants.set(current->uid(), Participant(team->copyWith({.currentPlayerId = memberId})));
    }
    emitGame(emit, this->state().game.copyWith({.participants = participants}));
  }

  // The set-up opens with the last used settings, unless the standard configuration is chosen.
  void openSetup(Emitter& emit) {
    if (lifecycle_.configStore->loadDefaultGameConfigMode() == DefaultGameConfigMode::standard) return;
    auto settings = F::loadLastSettings(*lifecycle_.configStore);
    if (!settings) return;
    emitGame(emit, this->state().game.copyWith({.settings = *settings}));
  }
  void storeLastSettings(const Settings& settings) { F::saveLastSettings(*lifecycle_.configStore, settings); }

  // Saves the current game for `user`; without one it is the finished game's own save (see the
  // class comment).
  Task<> saveGame(std::optional<User> user, std::shared_ptr<SaveCompleter> completer, Emitter& emit) {
    // Futures are made in plain statements: temporaries inside a co_await expression are not safe
    // with every compiler we build with.
    if (!user) {
      Task<> earlier = saveAwaitingUser(emit);
      co_await std::move(earlier);
    }
    const Game saving = this->state().game;
    if (!user) {
      if (saving->status != GameStatus::finished || finishedGameSaved()) co_return;
      if (!finishedGameSaving()) {
        State next = this->state();
        next.finishedSave.saving = saving->uid;
        emit(std::move(next));
      }
      user = lifecycle_.eventBus->loadedUser();
      if (!user) co_return;
      // Nobody waits for its answer, but a failure is the save's to tell, not an error of the handler.
      completer = std::make_shared<SaveCompleter>();
    }
    Task<> storing = storeGame(saving, *user, std::move(completer), emit);
    co_await std::move(storing);
  }

  const Lifecycle& lifecycle() const { return lifecycle_; }

 private:
  // Saves `saving` for `user` (see the class comment); answers `completer` when there is one.
  Task<> storeGame(Game saving, User user, std::shared_ptr<SaveCompleter> completer, Emitter& emit) {
    // One save per game at a time: a request while it runs shares its answer. A finished game once
    // stored is never stored again, which would add it (and its statistics) a second time.
    if (saving->status == GameStatus::finished && storedFinished_.contains(saving->uid)) {
      endFinishedSave(saving->uid, true, emit);
      if (completer) completer->complete(true);
      co_return;
    }
    if (auto running = runningSaves_.find(saving->uid); running != runningSaves_.end()) {
      if (completer) running->second.push_back(completer);
      co_return;
    }
    runningSaves_[saving->uid];
    const auto answerJoined = [this, uid = saving->uid](bool saved) {
      auto joined = runningSaves_.extract(uid);
      if (joined.empty()) return;
      for (const auto& waiting : joined.mapped()) waiting->complete(saved);
    };
    const std::string entity = std::string(F::kGameEntity) + " " + saving->uid;
    try {
      QFuture<std::int64_t> storing = lifecycle_.save.game(saving, user);
      const std::int64_t id = co_await awaitFuture(std::move(storing));
      if (id == 0) throw SaveFailedError(entity, "the store gave no id");
      const Game stored = saving.copyWith({.id = id});
      failedSaves_.erase(saving->uid);
      // The id belongs to the game that was saved, never to a rematch that replaced it meanwhile.
      if (this->state().game->uid == saving->uid) emitGame(emit, this->state().game.copyWith({.id = id}));
      lifecycle_.eventBus->publishGameSaved(std::make_shared<const Game>(stored));
      if (saving->status == GameStatus::finished) storedFinished_.insert(saving->uid);
      endFinishedSave(saving->uid, true, emit);
      answerJoined(true);
      if (completer) completer->complete(true);
    } catch (...) {
      const std::exception_ptr error = std::current_exception();
      failedSaves_.insert(saving->uid);
      endFinishedSave(saving->uid, false, emit);
      answerJoined(false);
      post(F::saveFailedNotice(saveFailureOf(error, entity)));
      if (!completer || completer->isCompleted()) std::rethrow_exception(error);
      this->reportHandledError(error);
      completer->complete(false);
    }
  }
  // The finished games that were replaced while their own save waited for the user, saved once the
  // user is loaded; a failure is told as any save's. Saved through the current game's path, so the
  // save steps take the game they are given.
  Task<> saveAwaitingUser(Emitter& emit) {
    const std::optional<User> loaded = lifecycle_.eventBus->loadedUser();
    if (!loaded || awaitingUser_.empty()) co_return;
    const std::vector<Game> games = std::exchange(awaitingUser_, {});
    for (const Game& game : games) {
      Task<> storing = storeGame(game, *loaded, std::make_shared<SaveCompleter>(), emit);
      co_await std::move(storing);
    }
  }

  bool isCurrentGame(const std::string& uid) const { return !uid.empty() && uid == this->state().game->uid; }
  // Any save of the game whose own save runs ends that save too.
  void endFinishedSave(const std::string& uid, bool stored, Emitter& emit) {
    if (this->state().finishedSave.saving != uid) return;
    State next = this->state();
    next.finishedSave.saving.clear();
    if (stored) next.finishedSave.stored = uid;
    emit(std::move(next));
  }

  Lifecycle lifecycle_;
  // Uid of each game being saved, with the requests that wait for that save's answer.
  std::map<std::string, std::vector<std::shared_ptr<SaveCompleter>>> runningSaves_;
  std::set<std::string> storedFinished_;
  // Finished games replaced while their own save waited for the user.
  std::vector<Game> awaitingUser_;
  // Uids of games whose last save failed: the store holds an older copy, or none.
  std::set<std::string> failedSaves_;
};

}  // namespace qv
