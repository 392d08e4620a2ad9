#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "platform/objectstore/row_counts_file.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_stored_game.h"
#include "repositories/cricket/cricket_game_writer.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/stamping/older_games_stamping.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_store.h"
#include "store/schema/store_model.h"
#include "tests/support/atc_game_builder.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/default_user.h"
#include "tests/support/stored_form.h"
#include "tests/support/temp_home.h"
#include "tests/support/unstamped_saves.h"
#include "tests/support/x01_game_builder.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// The sanitizers' unoptimised build reads and stamps some sixty times slower: a twentieth of the
// games keeps it to a minute there, the kill still falling among many transactions.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kGames = 250;
#else
constexpr int kGames = 5000;
#endif

std::shared_ptr<objectstore::Store> openStore(const fs::path& dir) {
  return std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
}

// kGames games of the three games, saved as a revision before the stamp saved them.
void fillUnstamped(const fs::path& dir) {
  auto store = openStore(dir);
  const User user = putDefaultUser(*store);
  for (int from = 0; from < kGames; from += 500) {
    store->runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = from; i < std::min(from + 500, kGames); ++i) {
        if (i % 5 == 0) {
          const auto id = X01GameWriter::saveInTransaction(
              *store,
              {{}, makeX01Game({.legsPerSet = 1, .visitsPerLeg = 2, .dateMs = 1'700'000'000'000 + i}), user});
          clearRowsStamp<X01GameModel>(*store, id);
        } else if (i % 5 == 1) {
          const auto id = CricketGameWriter::saveInTransaction(*store, {{}, makeCricketGame({}), user});
          clearRowsStamp<CricketGameModel>(*store, id);
        } else {
          AtcGameModel row = AtcGameEntityMapper().toEntity(playedAtcGame(GameStatus::onGoing, 6), user);
          row.rowsStamp.reset();
          store->box<AtcGameModel>().putInTransaction(row, objectstore::PutMode::put);
        }
      }
    });
  }
}

// Every game of the store's user as it reads, by uid.
std::map<std::string, std::string> readAll(const fs::path& dir) {
  auto store = openStore(dir);
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(store);
  const auto users =
      store->runInTransaction(objectstore::TxMode::read, [&] { return store->box<UserModel>().getAll(); });
  const User user({.name = users.at(0).name, .id = users.at(0).id, .uid = users.at(0).uid});
  std::map<std::string, std::string> games;
  const PageQuery all{0, {}, 0, 2 * kGames};
  const auto add = [&](auto& repository) {
    const auto page = repository.findPage(all, user).result();
    EXPECT_EQ(page.unreadable, 0);
    for (const auto& game : page.games) games[game->uid] = storedForm(game).dump();
  };
  X01GamesRepositoryImpl x01(holder);
  CricketGamesRepositoryImpl cricket(holder);
  AtcGamesRepositoryImpl atc(holder);
  add(x01);
  add(cricket);
  add(atc);
  return games;
}

std::size_t unstampedIn(const fs::path& dir) {
  auto store = openStore(dir);
  return store
      ->runInWorkerTransaction(objectstore::TxMode::read, &OlderGamesStamp::findUnstampedInTransaction, true)
      .get()
      .size();
}

// The stamping host on the store in `dir`, printing to `outputFd`, with the rest after each
// transaction in multiples of the time it took (nullptr: the app's).
pid_t startHost(const fs::path& dir, int outputFd, const char* rest) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(outputFd, STDOUT_FILENO);
    ::execl(QV_STAMPING_HOST, QV_STAMPING_HOST, dir.c_str(), rest, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// The stamping killed with SIGKILL while it runs loses no game and changes none; the next run goes
// on from the games it left and stamps them all.
TEST(OlderGamesStampingKillTest, AKillDuringTheStampingLosesNothingAndTheNextRunGoesOn) {
  const fs::path dir = makeTempDir("stamping-kill");
  fillUnstamped(dir);
  const auto before = readAll(dir);
  ASSERT_EQ(before.size(), static_cast<std::size_t>(kGames));
  const std::uint64_t filled = objectstore::detail::readRowCounts(dir)->txn;

  // Paced as the app paces it, so that the kill falls between and within its transactions.
  const pid_t killed = startHost(dir, STDERR_FILENO, nullptr);
  ASSERT_GT(killed, 0);
  // A few of its transactions committed, then the kill.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (objectstore::detail::readRowCounts(dir)->txn < filled + 5 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ::kill(killed, SIGKILL);
  int status = 0;
  ::waitpid(killed, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the stamping ended before the kill";

  const std::size_t left = unstampedIn(dir);
  EXPECT_GT(left, 0u);
  EXPECT_LT(left, static_cast<std::size_t>(kGames));
  EXPECT_EQ(readAll(dir), before);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Without rests, to be done sooner.
  const pid_t next = startHost(dir, fds[1], "0");
  ::close(fds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof(buffer))) > 0;)
    output.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  ::waitpid(next, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(output, "stamped=" + std::to_string(left) + " damaged=0 stopped=0\n");
  EXPECT_EQ(unstampedIn(dir), 0u);
  EXPECT_EQ(readAll(dir), before);
}

}  // namespace
}  // namespace qv::testing
