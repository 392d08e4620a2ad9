/*
 * Fills an object store with dart matches played through the game controllers instead of writing
 * ready-made rows. fillWithPlayedMatches builds one Table, the shared surroundings, and one play
 * object per game; playMatch then takes a match from line-up to finish, using only the names that
 * the play types have in common. Events go through Table::send, which settles the manual scheduler
 * before the next step reads the controller's state. At seeded moments matches are saved, reopened
 * from the store on a new controller, or partly undone. Saves finish in real time on the store's
 * worker, so Table::await waits for them.
 */
#include "bench/damage/played_matches.h"

#include <QFuture>
#include <QSettings>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/value/clock.h"
#include "domain/value/date_time.h"
#include "domain/value/random_source.h"
#include "engines/checkout/dart_text_scorer.h"
#include "engines/controllers/atc_game_controller.h"
#include "engines/controllers/cricket_game_controller.h"
#include "engines/controllers/x01_game_controller.h"
#include "engines/x01/x01_finish_tables.h"
#include "engines/x01/x01_game_rules.h"
#include "platform/objectstore/store.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_games_use_cases.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_games_use_cases.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_games_use_cases.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "session/game_config_store.h"
#include "store/schema/store_model.h"
#include "tests/support/cricket_match_driver.h"
#include "tests/support/default_user.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/unstamped_saves.h"
#include "tests/support/x01_match_answers.h"
#include "tests/support/x01_match_driver.h"

namespace qv::bench {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// What the controllers of one fill share, as the app's UI thread shares it: the store, the bus
// with the loaded user, the last used settings, a manual scheduler and clock, the seeded choices.
struct Table {
  // Both generators start from the same seed but are separate, so darts drawn for bots do not
  // shift the choices made for the human side. Bot speed and user are published before a
  // controller exists, and the closing settle lets them be delivered.
  Table(const fs::path& dir, std::uint64_t seed, MatchLength matchLength, bool stampedSaves)
      : length(matchLength), choices(seed), botRandom(seed), stamped(stampedSaves) {
    store =
        std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
    holder->setStore(store);
    user = testing::putDefaultUser(*store);
    // Lies beside the store directory, not in it: a `dir` of run/a gives run/a-prefs.ini. The
    // factory below captures the path by value, as it can be called after this constructor has
    // ended.
    const QString prefs = QString::fromStdString(dir.string() + "-prefs.ini");
    config = std::make_shared<GameConfigStoreImpl>(
        [prefs] { return std::make_unique<QSettings>(prefs, QSettings::IniFormat); });
    bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
    bus->publishUserLoaded(user);
    scheduler->settle();
  }

  // Returns 0 to of - 1, so `of` must be above zero: a draw of 25 with `of` 7 gives 4. The plain
  // remainder keeps the result the same with each standard library, which
  // std::uniform_int_distribution does not promise.
  int choose(int of) { return static_cast<int>(choices() % static_cast<std::uint64_t>(of)); }

  template <class Controller, class Event>
  void send(Controller& controller, Event event) {
    controller.add(std::move(event));
    scheduler->settle();
  }
  // Settles, moving the clock on while a bot's visit is due, until human input is taken again.
  template <class Controller>
  void drive(Controller& controller) {
    scheduler->settle();
    // The limit gives a bot up to 100 seconds of scheduler time. Reaching it raises no error here;
    // a match that stays stuck is stopped by the step limit in playMatch.
    for (int i = 0;
         i < 100 && controller.state().game->status == GameStatus::onGoing && controller.inputLocked(); ++i) {
      scheduler->advance(1s);
      scheduler->settle();
    }
  }
  // Waits for `done`: store writes finish on the store's worker; a Cricket save waits behind a
  // bot's round, which moves on with the clock.
  void await(const std::function<bool()>& done, const char* what) {
    // Each pass gives the worker a millisecond of real time and a bot 250 ms of scheduler time, so
    // the wait gives up after 20,000 passes, at least 20 real seconds. `done` is asked once more
    // after the loop, because the last pass may have brought the answer.
    for (int i = 0; i < 20'000 && !done(); ++i) {
      scheduler->settle();
      if (done()) return;
      scheduler->advance(250ms);
      QThread::msleep(1);
    }
    if (!done()) throw std::runtime_error(std::string("no answer: ") + what);
  }
  template <class Controller>
  void save(Controller& controller) {
    QFuture<bool> answer = controller.saveBeforeLeaving(user);
    // Calling result() on an unfinished QFuture would block this thread, which is also the one
    // that moves the scheduler; a save waiting behind a bot's round could then never finish.
    await([&] { return answer.isFinished(); }, "save");
    if (!answer.result()) throw std::runtime_error("a save failed");
    ++saves;
  }

  // Comes before the bus, whose initialiser takes it; members are initialised in the order of
  // declaration.
  std::shared_ptr<testing::ManualScheduler> scheduler = std::make_shared<testing::ManualScheduler>();
  std::shared_ptr<AppEventBus> bus = std::make_shared<AppEventBus>(scheduler);
  std::shared_ptr<objectstore::Store> store;
  std::shared_ptr<DatabaseHolder> holder = std::make_shared<DatabaseHolder>();
  std::shared_ptr<GameConfigStoreImpl> config;
  MatchLength length;
  // A placeholder until the constructor body assigns the user that was put into the store.
  User user{User::Args{.name = ""}};
  // Millisecond dates, as the store keeps them.
  ManualClock clock{DateTime::local(2026, 12, 1, 18, 0, 0).microsecondsSinceEpoch()};
  // Declared after `clock`, which it refers to, so that it is also destroyed first.
  ScopedDefaultClock useClock{clock};
  std::mt19937_64 choices;
  SeededRandom botRandom;
  // False: the games are saved as a revision before the game rows' stamp saved them.
  bool stamped = true;
  // Successful saves: those made through save() and the one each finished match makes by itself,
  // which playMatch adds.
  int saves = 0;
};

// The game's store repository, saving with the stamp or as a revision before it did.
template <class Interface>
std::shared_ptr<Interface> gamesOf(Table& table) {
  if (table.stamped)
    return std::make_shared<typename GamesStoreOf<typename Interface::Game>::Repository>(table.holder);
  return std::make_shared<testing::UnstampedSavesRepository<Interface>>(table.holder);
}

// One game's controller over the table's store, and the turn of a human thrower. kStepsPerVisit: the
// turns of one visit, so that every game saves and undoes at about the same pace.
struct X01Play {
  using Controller = X01GameController;
  using Participant = IX01Participant;
  using Added = X01ParticipantsAdded;
  using SettingsChanged = X01SettingsChanged;
  using Start = X01MatchStartRequested;
  using Undo = X01UndoRequested;
  using Loaded = X01GameLoaded;
  static constexpr int kStepsPerVisit = 1;

  explicit X01Play(Table& t) : table(t) {
    // The listener captures `this`, so the object must stay where it was built. It listens on the
    // channel that all controllers from make() share, so notices keep arriving after a game is
    // resumed on a new controller.
    subscription = channel->listen([this](const X01UiNotice& notice) { notices.push_back(notice); });
  }
  std::unique_ptr<Controller> make() {
    return std::make_unique<Controller>(
        X01GameServices{
            std::make_shared<const SaveX01GameUseCase>(games), std::make_shared<const EditX01TypedScore>(),
            std::make_shared<const EditX01CheckedScores>(), table.bus, channel, table.config,
            std::make_shared<const ApplyX01Visit>(), std::make_shared<const AdvanceX01Turn>(),
            std::make_shared<const UndoX01Visit>(),
            std::make_shared<const PlayX01BotVisit>(X01DartThrower(DartTextScorer(), table.botRandom))},
        table.scheduler);
  }
  static Participant player(const std::string& name) { return X01Player(X01Player::Args{.name = name}); }
  static Participant bot() { return X01Bot::withLevel(5); }
  static X01GameSettings settings(std::int64_t sets, std::int64_t legs) {
    return X01GameSettings(X01GameSettings::Args{.sets = sets, .legs = legs, .points = 301});
  }
  // A visit of a few common totals, finished once what is left can be, answering the question it raises.
  void turn(Controller& controller) {
    static constexpr std::int64_t kTotals[] = {100, 60, 141, 26, 0, 45, 140, 81, 100, 180, 20};
    const X01Game game = controller.state().game;
    const std::int64_t left = remainingScoreOf(*currentX01Participant(game));
    std::int64_t points = kTotals[table.choose(static_cast<int>(std::size(kTotals)))];
    // A total that would leave 1, 0 or less cannot stand. With 102 left, 100 is kept and leaves 2;
    // with 101 left, it becomes 101 if the finish table has a dart count for that, otherwise a
    // visit of 0.
    if (points >= left - 1) points = minDartsToFinishByRemaining(static_cast<int>(left)) ? left : 0;
    const AnyX01Visit visit = testing::x01VisitFor(game, points);
    // The list is not emptied between visits, so this mark separates the notices of this visit
    // from older ones.
    const std::size_t before = notices.size();
    table.send(controller, X01VisitSubmitted{visit, X01TurnStamp::of(game)});
    // Runs by index and reads the size anew on each pass, because sending an answer can append
    // further notices, which would invalidate iterators and need answering too.
    for (std::size_t i = before; i < notices.size(); ++i) {
      if (auto answer = testing::x01AnswerTo(notices[i], visit)) table.send(controller, std::move(*answer));
    }
  }

  // Must stay the first member: the initialisers of `games` and `channel` read it.
  Table& table;
  std::shared_ptr<X01GamesRepository> games = gamesOf<X01GamesRepository>(table);
  std::shared_ptr<X01GameUiChannel> channel = std::make_shared<X01GameUiChannel>(table.scheduler);
  std::vector<X01UiNotice> notices;
  // Declared last and so destroyed first, while the channel and the list its listener writes to
  // still exist.
  Subscription subscription;
};

// Offers the same aliases and function names as X01Play. The templates below find them by name at
// compile time, so a change to one of them has to be made in all three play types.
struct CricketPlay {
  using Controller = CricketGameController;
  using Participant = ICricketParticipant;
  using Added = CricketParticipantAdded;
  using SettingsChanged = CricketSettingsChanged;
  using Start = CricketMatchStartRequested;
  using Undo = CricketUndoRequested;
  using Loaded = CricketGameLoaded;
  static constexpr int kStepsPerVisit = 1;

  explicit CricketPlay(Table& t) : table(t) {}
  std::unique_ptr<Controller> make() {
    return std::make_unique<Controller>(
        CricketGameServices{
            table.bus, channel, cricketSaveSteps(std::make_shared<const SaveCricketGameUseCase>(games)),
            std::make_shared<const ApplyCricketRound>(), std::make_shared<const AdvanceCricketTurn>(),
            std::make_shared<const PlayCricketBotRound>(CricketDartThrower(table.botRandom)),
            std::make_shared<const UndoCricketRound>(), std::make_shared<const EditCricketTypedDarts>(),
            table.config},
        table.scheduler);
  }
  static Participant player(const std::string& name) {
    return CricketPlayer(CricketPlayer::Args{.name = name});
  }
  static Participant bot() { return CricketBot::withLevel(7); }
  static CricketGameSettings settings(std::int64_t sets, std::int64_t legs) {
    return CricketGameSettings(CricketGameSettings::Args{.sets = sets, .legs = legs});
  }
  // A round of sure darts, now and then after one or two missed ones.
  void turn(Controller& controller) {
    // One round in three starts with misses, one or two of them, so the third dart is aimed at a
    // sure target in each round.
    const int misses = table.choose(3) == 0 ? 1 + table.choose(2) : 0;
    for (int i = 0; i < 3; ++i) {
      // The aim is worked out from the current state for each dart, since the darts already
      // entered in this round can change what is a sure one.
      const std::string aim = i < misses ? "MISS" : testing::cricketSureAim(controller.state().game);
      table.send(controller, CricketDartEntered{cricketDartOf(aim)});
    }
    table.send(controller, CricketRoundSubmitted{});
  }

  Table& table;
  std::shared_ptr<CricketGamesRepository> games = gamesOf<CricketGamesRepository>(table);
  std::shared_ptr<CricketGameUiChannel> channel = std::make_shared<CricketGameUiChannel>(table.scheduler);
};

// Unlike the other two play types, its turn() sends a single dart, so a visit takes three steps of
// playMatch; an interval of 10 visits becomes 30 steps.
struct AtcPlay {
  using Controller = AtcGameController;
  using Participant = IAtcParticipant;
  using Added = AtcParticipantAdded;
  using SettingsChanged = AtcSettingsChanged;
  using Start = AtcMatchStartRequested;
  using Undo = AtcUndoRequested;
  using Loaded = AtcGameLoaded;
  static constexpr int kStepsPerVisit = 3;

  explicit AtcPlay(Table& t) : table(t) {}
  std::unique_ptr<Controller> make() {
    return std::make_unique<Controller>(
        AtcGameServices{std::make_shared<const SaveAtcGameUseCase>(games), table.bus, channel,
                        std::make_shared<const PlayAtcBotDarts>(AtcDartThrower(table.botRandom)),
                        table.config},
        table.scheduler);
  }
  static Participant player(const std::string& name) { return AtcPlayer(AtcPlayer::Args{.name = name}); }
  static Participant bot() { return AtcBot::withLevel(12); }
  static AtcGameSettings settings(std::int64_t sets, std::int64_t legs) {
    return AtcGameSettings(AtcGameSettings::Args{.sets = sets, .legs = legs, .oneDartPerDouble = false});
  }
  // One dart on the pad, three of four a hit (one of three in lengthy matches).
  void turn(Controller& controller) {
    const TurnStamp turn = TurnStamp::of(controller.state().game);
    if (table.length == MatchLength::lengthy ? table.choose(3) == 0 : table.choose(4) != 0) {
      table.send(controller, AtcHit{turn});
    } else {
      table.send(controller, AtcMiss{turn});
    }
  }

  Table& table;
  std::shared_ptr<AtcGamesRepository> games = gamesOf<AtcGamesRepository>(table);
  std::shared_ptr<AtcGameUiChannel> channel = std::make_shared<AtcGameUiChannel>(table.scheduler);
};

// The line-up of the `m`th match: two players, a team with a player and a bot, three players, a
// player and a bot, two teams.
template <class Play>
std::vector<ParticipantChoice<typename Play::Participant>> lineUpOf(int m) {
  // The match number ends each name, so match 7 is played by Dee7, Eve7 and Fay7. The games of one
  // round share `m` and therefore these names.
  const std::string n = std::to_string(m);
  auto player = [&n](const char* name) { return Play::player(name + n); };
  auto team = [&n](const char* name, const char* first, const char* second) {
    return Team(Team::Args{.name = name + n,
                           .players = std::vector<Player>{Player(Player::Args{.name = first + n}),
                                                          Player(Player::Args{.name = second + n})}});
  };
  // Remainders 1 and 3 hold the bots. playMatch works out `withBot` from the same two numbers, so
  // moving a bot to another case means changing both places.
  switch (m % 5) {
    case 0:
      return {player("Ann"), player("Bob")};
    case 1:
      return {team("Pair", "First", "Second"), player("Cy"), Play::bot()};
    case 2:
      return {player("Dee"), player("Eve"), player("Fay")};
    case 3:
      return {player("Gus"), Play::bot()};
    default:
      return {team("Duo", "Hal", "Ivy"), team("Band", "Jo", "Kim")};
  }
}

// The app leaves the match page after a save and opens the stored game again on a new controller.
template <class Play>
std::unique_ptr<typename Play::Controller> resume(Table& table, Play& play,
                                                  std::unique_ptr<typename Play::Controller> controller) {
  // The id is read before the old controller is closed. The game must have been saved by then,
  // since play goes on from the stored state and not from the one in memory.
  const std::int64_t id = controller->state().game->id;
  controller->close();
  const auto stored = play.games->findById(id).result();
  if (!stored) throw std::runtime_error("a saved game is not in the store");
  auto resumed = play.make();
  table.send(*resumed, typename Play::Loaded{*stored});
  // A game saved on a bot's turn comes back with the bot to throw; this plays on until human input
  // is taken or the match ends.
  table.drive(*resumed);
  return resumed;
}

template <class Play>
void playMatch(Table& table, Play& play, int m) {
  auto controller = play.make();
  const auto lineUp = lineUpOf<Play>(m);
  const bool withBot = m % 5 == 1 || m % 5 == 3;
  table.send(*controller, typename Play::Added{lineUp});
  const bool lengthy = table.length == MatchLength::lengthy;
  // Short matches go through four formats: `m` 0 to 3 give 1 set of 2 legs, 2 of 2, 1 of 3 and 2
  // of 3. Line-ups repeat after five matches, so a pairing of both returns after twenty.
  table.send(*controller, typename Play::SettingsChanged{
                              Play::settings(lengthy ? 3 : 1 + m % 2, lengthy ? 3 : 2 + m / 2 % 2)});
  table.send(*controller, typename Play::Start{});
  table.drive(*controller);

  const int scale = Play::kStepsPerVisit;
  // In visits: a save every 9 to 15, undos every 4 to 6, and the save on a bot's turn from visit 3
  // to 14 onwards. Each draw shifts the later ones, so adding or reordering draws changes the
  // matches a seed gives.
  const int saveEvery = (9 + table.choose(7)) * scale;
  const int undoEvery = (4 + table.choose(3)) * scale;
  int botSaveAt = withBot ? (3 + table.choose(12)) * scale : -1;
  auto onGoing = [&] { return controller->state().game->status == GameStatus::onGoing; };
  for (int step = 0; onGoing(); ++step) {
    if (step > 60'000) throw std::runtime_error("a match does not finish");
    table.clock.advance(20'000'000);
    // Stays due until it succeeds: if the turn did not pass to the bot, `botSaveAt` is kept and
    // the next step tries again. The slow speed leaves the bot's visit unfinished when turn()
    // returns, so there is something to save midway.
    if (botSaveAt >= 0 && step >= botSaveAt) {
      // Saved while the bot's visit is under way, as a page left on the bot's turn saves it.
      table.bus->setBotScoringSpeed(BotScoringAnimationSpeed::slow);
      table.scheduler->settle();
      play.turn(*controller);
      const bool botThrowing = controller->state().isBotThrowing;
      if (botThrowing) table.save(*controller);
      // Back to instant before resuming, so that the new controller does not play the bot's visit
      // at the slow speed.
      table.bus->setBotScoringSpeed(BotScoringAnimationSpeed::instant);
      table.scheduler->settle();
      if (botThrowing) {
        controller = resume(table, play, std::move(controller));
        botSaveAt = -1;
      } else {
        table.drive(*controller);
      }
      continue;
    }
    play.turn(*controller);
    table.drive(*controller);
    // A finished match must get neither the save nor the undos below; its own save is awaited
    // after the loop.
    if (!onGoing()) break;
    // Comparing with the last remainder keeps step 0 out: an interval of 9 saves at steps 8, 17
    // and 26. Two of three saves are followed by a resume, so any undo in the same step then runs
    // on the reopened game.
    if (step % saveEvery == saveEvery - 1) {
      table.save(*controller);
      if (table.choose(3) != 0) controller = resume(table, play, std::move(controller));
    }
    if (step % undoEvery == undoEvery - 1) {
      // One to three undos, fewer than the steps between two such moments, which are at least
      // four. Driving after each one lets a bot throw if the undo made it its turn.
      for (int back = 1 + table.choose(3); back > 0; --back) {
        table.send(*controller, typename Play::Undo{});
        table.drive(*controller);
      }
    }
  }
  // The finished match saves itself for the loaded user.
  table.await([&] { return controller->finishedGameSaved(); }, "the finished match's save");
  // Counted by hand, as this save does not pass through Table::save.
  ++table.saves;
  controller->close();
}

}  // namespace

std::string_view playedGameName(PlayedGame game) {
  switch (game) {
    case PlayedGame::x01:
      return "x01";
    case PlayedGame::cricket:
      return "cricket";
    case PlayedGame::atc:
      return "atc";
  }
  // Reached only by a value outside the enumerators handled above. With no default case, compilers
  // can warn when a new one is not handled.
  return "";
}

PlayedStore fillWithPlayedMatches(const fs::path& dir, const std::vector<PlayedGame>& games, int matches,
                                  std::uint64_t seed, MatchLength length, bool stamped) {
  // Built before the play objects, which keep references to it, and so destroyed after them.
  Table table(dir, seed, length, stamped);
  X01Play x01(table);
  CricketPlay cricket(table);
  AtcPlay atc(table);
  // The games in turn, as a player who plays them all saves them.
  for (int m = 0; m < matches; ++m) {
    for (const PlayedGame game : games) {
      switch (game) {
        case PlayedGame::x01:
          playMatch(table, x01, m);
          break;
        case PlayedGame::cricket:
          playMatch(table, cricket, m);
          break;
        case PlayedGame::atc:
          playMatch(table, atc, m);
          break;
      }
    }
  }
  // A game listed twice is played and counted twice: 3 matches of 2 entries make 6. The second
  // number is the count of saves, which is higher, since matches are also saved on the way.
  return {matches * static_cast<int>(games.size()), table.saves};
}

}  // namespace qv::bench
