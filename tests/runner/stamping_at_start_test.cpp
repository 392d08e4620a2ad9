#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/objectstore/row_counts_file.h"
#include "platform/objectstore/store.h"
#include "repositories/stamping/older_games_stamping.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_store.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/runner/host_environment.h"
#include "tests/support/default_user.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/stored_form.h"
#include "tests/support/temp_home.h"
#include "tests/support/unstamped_saves.h"
#include "tests/support/x01_game_builder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Enough that the stamping, whose transactions take games for a few milliseconds each, commits ten
// of them and more before it is done.
constexpr int kGames = 1500;

std::shared_ptr<objectstore::Store> openStore(const fs::path& dir) {
  return std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
}

// Every X01 game of the store's user as it reads, by uid, and how many hold no stamp.
std::pair<std::map<std::string, std::string>, std::size_t> readBack(const fs::path& dir) {
  auto store = openStore(dir);
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(store);
  const UserModel row = store->runInTransaction(objectstore::TxMode::read,
                                                [&] { return store->box<UserModel>().getAll().at(0); });
  const auto page =
      X01GamesRepositoryImpl(holder)
          .findPage(PageQuery{0, {}, 0, 2 * kGames}, User({.name = row.name, .id = row.id, .uid = row.uid}))
          .result();
  std::map<std::string, std::string> games;
  for (const X01Game& game : page.games) games[game->uid] = testing::storedForm(game).dump();
  const std::size_t unstamped =
      store
          ->runInWorkerTransaction(objectstore::TxMode::read, &OlderGamesStamp::findUnstampedInTransaction,
                                   true)
          .get()
          .size();
  return {games, unstamped};
}

// The app started on a store of games saved before the stamp stamps them in the background once
// its store is open, and a SIGTERM in the middle of it quits cleanly: every game reads as before.
TEST(StampingAtStartTest, TheAppStampsOlderGamesInTheBackgroundAndQuitsCleanlyMidWay) {
  testing::ensureQtApplication();
  const fs::path home = testing::makeTempDir("stamping-home");
  const fs::path dir = testing::hostStoreDirectory(home);
  {
    auto store = openStore(dir);
    const User user = testing::putDefaultUser(*store);
    store->runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = 0; i < kGames; ++i) {
        const std::int64_t id = X01GameWriter::saveInTransaction(
            *store, {{}, testing::makeX01Game({.legsPerSet = 2, .dateMs = 1'700'000'000'000 + i}), user});
        testing::clearRowsStamp<X01GameModel>(*store, id);
      }
    });
  }
  const auto [before, unstampedBefore] = readBack(dir);
  ASSERT_EQ(before.size(), static_cast<std::size_t>(kGames));
  ASSERT_EQ(unstampedBefore, static_cast<std::size_t>(kGames));
  const std::uint64_t filled = objectstore::detail::readRowCounts(dir)->txn;

  QProcess app;
  app.setProcessEnvironment(testing::hostEnvironment(home));
  app.start(QStringLiteral(QV_APP_EXECUTABLE), {});
  ASSERT_TRUE(app.waitForStarted(10000));
  // A few transactions of the stamping committed (the app's start commits hardly any of its own).
  const bool stamping = testing::waitUntil(
      [&] {
        const auto counts = objectstore::detail::readRowCounts(dir);
        return counts && counts->txn >= filled + 10;
      },
      60000);
  ASSERT_TRUE(stamping) << app.readAllStandardError().toStdString();
  app.terminate();  // SIGTERM
  ASSERT_TRUE(app.waitForFinished(30000));
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0);

  const auto [after, unstampedAfter] = readBack(dir);
  EXPECT_LT(unstampedAfter, static_cast<std::size_t>(kGames));
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace qv
