/*
 * Opens stored X01 games through the launcher the app registers and checks which page it pushes,
 * which game that page's controller holds and which outcome it reports. The fixture puts its own
 * store behind the service locator and hands out a navigator that records pushes instead of
 * showing pages. openStored answers at once whether it took the request; the push or the outcome
 * follows from the event loop, so the tests spin the loop until one shows up. The last test also
 * builds a launcher by hand around a load that fails.
 */
#include "games_list/game_launcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/startup/service_registrations.h"
#include "platform/locator/service_locator.h"
#include "platform/objectstore/errors.h"
#include "repositories/x01/x01_games_repository.h"
#include "store/schema/store_model.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/stored_form.h"
#include "tests/support/x01_game_builder.h"

namespace qv {

// GoogleTest finds this by argument-dependent lookup, so it has to stay outside the unnamed
// namespace below; otherwise failures would print the outcome without its name.
void PrintTo(StoredGameOpening outcome, std::ostream* os) {
  // Indexed by the enumerator's value, so the names must follow the order of the enum, and a new
  // enumerator needs a name here.
  static const char* const kNames[] = {"opened", "gone", "damaged", "failed"};
  *os << kNames[static_cast<int>(outcome)];
}

namespace {

struct Pushed {
  QString route;
  std::shared_ptr<X01GameController> controller;
};

// The launcher as the app registers it, over a real store on a temporary folder.
class GameLauncherTest : public testing::StoreFixture {
 protected:
  // The store is set on the registered holder before the repository and the launcher are resolved,
  // so that both work on the fixture's store.
  GameLauncherTest() : StoreFixture("launcher") {
    testing::ensureQtApplication();
    registerServices(locator);
    locator.get<DatabaseHolderContract>()->setStore(store);
    games = locator.get<X01GamesRepository>();
    launcher = locator.get<GameLauncherContract>();
  }
  ~GameLauncherTest() override {
    // This body runs before the members and the base fixture are destroyed, so the controllers
    // close while the locator and the store still exist.
    for (auto& p : pushed) p.controller->close();
  }

  LaunchNavigator navigator() {
    return [this](const QString& route, const QVariant& extra) {
      // The type asked for must be exactly the one the launcher put in the variant: value() gives
      // a null pointer for another type. The lambda holds this, so it must not outlive the
      // fixture.
      pushed.push_back({route, extra.value<std::shared_ptr<X01GameController>>()});
    };
  }
  X01Game stored(GameStatus status) {
    const X01Game game = testing::makeX01Game({.status = status, .points = 401});
    // Returns the game as read back rather than as built, so that it carries the id the save gave
    // and can be compared with later reads.
    return *games->findById(games->save(game, user).result()).result();
  }
  // The game of the one pushed match page, once its controller holds one of its own.
  X01Game pushedGame() {
    EXPECT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed.front().route, "/game/x01/match");
    auto controller = pushed.front().controller;
    EXPECT_TRUE(testing::waitUntil([&] { return !controller->state().game->participants.empty(); }));
    return controller->state().game;
  }

  // Members go in reverse order, so the locator outlives the services and controllers taken from
  // it.
  ServiceLocator locator;
  std::shared_ptr<X01GamesRepository> games;
  std::shared_ptr<GameLauncherContract> launcher;
  std::vector<Pushed> pushed;
};

TEST_F(GameLauncherTest, ResumesAnUnfinishedGameWhereItStopped) {
  const X01Game game = stored(GameStatus::onGoing);
  EXPECT_TRUE(launcher->openStored(game->id, GameType::x01, navigator()));
  ASSERT_TRUE(testing::waitUntil([&] { return !pushed.empty(); }));
  const X01Game resumed = pushedGame();
  EXPECT_EQ(resumed->uid, game->uid);
  EXPECT_EQ(resumed->id, game->id);
  EXPECT_EQ(testing::storedForm(resumed), testing::storedForm(game));
}

TEST_F(GameLauncherTest, ReplaysAFinishedGameAsANewOneAndLeavesTheStoredGameAlone) {
  const X01Game game = stored(GameStatus::finished);
  const std::int64_t count = games->count(CountQuery{}, user).result();
  // Two quick presses: the second finds the first on its way and opens nothing.
  EXPECT_TRUE(launcher->openStored(game->id, GameType::x01, navigator()));
  EXPECT_FALSE(launcher->openStored(game->id, GameType::x01, navigator()));
  ASSERT_TRUE(testing::waitUntil([&] { return !pushed.empty(); }));
  // A second push would come late, so the loop runs a little longer before pushedGame checks that
  // there was exactly one.
  testing::processEventsFor(50);
  const X01Game replay = pushedGame();
  EXPECT_NE(replay->uid, game->uid);
  // Id 0 marks a game not stored yet, which is why saving it below adds a row instead of replacing
  // the finished game.
  EXPECT_EQ(replay->id, 0);
  EXPECT_EQ(replay->status, GameStatus::onGoing);
  EXPECT_EQ(replay->settings->points, 401);
  ASSERT_EQ(replay->participants.size(), game->participants.size());
  EXPECT_FALSE(replay->winner);

  // Saving the replay adds a game; the finished one stays as it was.
  const std::int64_t id = games->save(replay, user).result();
  EXPECT_NE(id, game->id);
  EXPECT_EQ(games->count(CountQuery{}, user).result(), count + 1);
  EXPECT_EQ(testing::storedForm(*games->findById(game->id).result()), testing::storedForm(game));
}

TEST_F(GameLauncherTest, AGameOfAnotherTypeOrAGoneGameOpensNothing) {
  const X01Game game = stored(GameStatus::onGoing);
  // A wrong type is refused by a throw from the call itself, before the navigator runs, so nothing
  // needs to be awaited.
  EXPECT_THROW(launcher->resumeGame(game, GameType::cricket, navigator()), std::invalid_argument);
  EXPECT_THROW(launcher->replayGame(game, GameType::aroundTheClock, navigator()), std::invalid_argument);
  EXPECT_TRUE(pushed.empty());

  std::vector<StoredGameOpening> outcomes;
  // The delete must have finished before the open, or the launcher could still read the game.
  games->deleteByIds({game->id}).waitForFinished();
  EXPECT_TRUE(launcher->openStored(game->id, GameType::x01, navigator(),
                                   [&](StoredGameOpening outcome) { outcomes.push_back(outcome); }));
  ASSERT_TRUE(testing::waitUntil([&] { return !outcomes.empty(); }));
  EXPECT_EQ(outcomes, std::vector<StoredGameOpening>{StoredGameOpening::gone});
  EXPECT_TRUE(pushed.empty());
  // The guard lifts on the event loop's next turn, as after any open.
  EXPECT_TRUE(testing::waitUntil([&] { return launcher->openStored(game->id, GameType::x01, navigator()); }))
      << "a failed open does not block the next";
}

// A game whose stored data cannot be read opens nothing and says it is damaged, whichever of its
// rows let it down; a game that is gone says so, and a read that failed for another reason (the
// store unavailable) says neither.
TEST_F(GameLauncherTest, TellsADamagedGameFromAGoneOneAndFromAFailedRead) {
  struct Case {
    const char* name;
    // Runs only when its case's turn comes, so each game is stored and damaged just before it is
    // opened.
    std::function<std::int64_t()> make;  // the id to open
    StoredGameOpening outcome;
  };
  const auto firstPlayer = [&](std::int64_t id) { return store->box<X01GameModel>().get(id)->players[0]; };
  const std::vector<Case> cases = {
      {"its own row fails its check",
       [&] {
         const X01Game game = stored(GameStatus::onGoing);
         damageRow<X01GameModel>(game->id);
         return game->id;
       },
       StoredGameOpening::damaged},
      {"a statistics row it links was lost",
       [&] {
         const X01Game game = stored(GameStatus::finished);
         const std::int64_t stats = firstPlayer(game->id).gameStatistics.targetId();
         // The game's own row stays intact and keeps a link to a row that no longer exists, so the
         // damage shows only when the link is followed.
         store->runInTransaction(objectstore::TxMode::write,
                                 [&] { store->box<X01PlayerGameStatsModel>().remove(stats); });
         return game->id;
       },
       StoredGameOpening::damaged},
      {"a visit row fails its check",
       [&] {
         const X01Game game = stored(GameStatus::onGoing);
         damageRow<X01PlayerLegsAndSetsLogsModel>(
             firstPlayer(game->id).gameScore.target()->legsAndSetsLogs[0].id);
         return game->id;
       },
       StoredGameOpening::damaged},
      {"it was deleted",
       [&] {
         const X01Game game = stored(GameStatus::onGoing);
         games->deleteByIds({game->id}).waitForFinished();
         return game->id;
       },
       StoredGameOpening::gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t id = c.make();
    std::optional<StoredGameOpening> outcome;
    // The previous case's guard may still be up, in which case openStored returns false and is
    // tried again; the first true ends the wait, so one open is accepted per case.
    ASSERT_TRUE(testing::waitUntil([&] {
      return launcher->openStored(id, GameType::x01, navigator(), [&](StoredGameOpening o) { outcome = o; });
    }));
    ASSERT_TRUE(testing::waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, c.outcome);
    EXPECT_TRUE(pushed.empty());
  }

  GameLauncherServices unavailable;
  // Only the X01 entry gets a load, as the open below asks for no other type. It ignores the id
  // and returns a future that already holds the error.
  std::get<GameLaunchServices<X01Game>>(unavailable).load = [](std::int64_t) {
    return QtFuture::makeExceptionalFuture<std::optional<X01Game>>(std::make_exception_ptr(
        objectstore::StorageError("object get failed", 5, "X01GameModel 1: input/output error")));
  };
  GameLauncher failing(std::move(unavailable));
  std::optional<StoredGameOpening> outcome;
  EXPECT_TRUE(failing.openStored(1, GameType::x01, navigator(), [&](StoredGameOpening o) { outcome = o; }));
  ASSERT_TRUE(testing::waitUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(*outcome, StoredGameOpening::failed);
}

}  // namespace
}  // namespace qv
