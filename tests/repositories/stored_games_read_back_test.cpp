#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "domain/game_types.h"
#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_stored_game.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/game_summary.h"
#include "repositories/frame/page_query.h"
#include "repositories/recovery/recover_store_use_case.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_stored_game.h"
#include "session/database_holder.h"
#include "store/schema/store_model.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

// What a store's games list and its games read as, over every user and game type.
struct StoreReadBack {
  std::int64_t listed = 0;
  std::int64_t whole = 0;
  std::int64_t finished = 0;
  std::int64_t unreadable = 0;
  std::int64_t withTeam = 0;
  std::int64_t withBot = 0;
  std::int64_t overSets = 0;
  std::int64_t stamped = 0;          // game rows that hold a stamp of the rows they own
  std::vector<std::string> damaged;  // "type id: the error it reads with"
  bool operator==(const StoreReadBack&) const = default;
};

void PrintTo(const StoreReadBack& r, std::ostream* out) {
  *out << "listed " << r.listed << ", whole " << r.whole << ", finished " << r.finished << ", unreadable "
       << r.unreadable << ", with a team " << r.withTeam << ", with a bot " << r.withBot << ", over sets "
       << r.overSets << ", stamped " << r.stamped;
  for (const std::string& game : r.damaged) *out << "; damaged " << game;
}

// Reads a copy, so that the store itself stays as its revision left it.
StoreReadBack readBack(const std::filesystem::path& folder) {
  const std::filesystem::path copy = makeTempDir("readback");
  std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
  auto store =
      std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = copy}));
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(store);
  const PageQuery all{0, {}, 0, std::numeric_limits<std::int32_t>::max()};
  StoreReadBack out;
  const std::vector<User> users = storeUsers(*store);
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    using Repository = typename GamesStoreOf<Game>::Repository;
    Repository games(holder);
    for (const auto& row : store->box<typename Repository::Stored::Game>().getAll())
      out.stamped += row.rowsStamp ? 1 : 0;
    for (const User& user : users) {
      const GamesPage<GameSummary> summaries = games.findSummaryPage(all, user).result();
      std::vector<std::int64_t> ids;
      for (const GameSummary& summary : summaries.games) ids.push_back(summary.id);
      out.listed += static_cast<std::int64_t>(ids.size());
      out.unreadable += summaries.unreadable;
      for (const std::int64_t id : games.findDamaged(ids).result()) {
        std::string error = "no error";
        try {
          static_cast<void>(games.findById(id).result());
        } catch (const std::exception& e) {
          error = e.what();
        }
        out.damaged.push_back(std::string(Game::kTypeId) + " " + std::to_string(id) + ": " + error);
      }
      const auto page = games.findPage(all, user).result();
      out.whole += static_cast<std::int64_t>(page.games.size());
      for (const Game& game : page.games) {
        bool team = false;
        bool bot = false;
        for (const auto& [uid, participant] : game->participants) {
          team = team || participant.team() != nullptr;
          bot = bot || participant.bot() != nullptr;
        }
        out.finished += game->status == GameStatus::finished ? 1 : 0;
        out.withTeam += team ? 1 : 0;
        out.withBot += bot ? 1 : 0;
        out.overSets += game->settings->sets > 1 ? 1 : 0;
      }
    }
  });
  store.reset();
  std::filesystem::remove_all(copy);
  return out;
}

// Stores that an earlier revision wrote, each in a folder of its own under QUORVEL_READ_STORES_DIR:
// every game they hold reads whole.
TEST(StoredGamesReadBack, EveryStoreUnderTheFolderGivenReadsWhole) {
  const char* root = std::getenv("QUORVEL_READ_STORES_DIR");
  if (root == nullptr || *root == '\0') GTEST_SKIP() << "QUORVEL_READ_STORES_DIR is not set";
  std::int64_t stores = 0;
  std::int64_t listed = 0;
  std::int64_t whole = 0;
  std::int64_t damaged = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (!entry.is_directory()) continue;
    SCOPED_TRACE(entry.path().string());
    const StoreReadBack read = readBack(entry.path());
    ++stores;
    listed += read.listed;
    whole += read.whole;
    damaged += static_cast<std::int64_t>(read.damaged.size());
    EXPECT_EQ(read.unreadable, 0);
    EXPECT_EQ(read.whole, read.listed);
    for (const std::string& game : read.damaged) ADD_FAILURE() << game;
  }
  std::cout << stores << " stores, " << listed << " games listed, " << whole << " read whole, " << damaged
            << " damaged\n";
  EXPECT_GT(stores, 0);
}

// A store written by matches played through the controllers of the revision before Cricket and
// Around-the-clock games were checked against their own rows (compacted with mdb_copy -c): a
// Cricket match of a team, a player and a bot over sets left unfinished after undos and a resume, a
// finished Cricket match of two players, a finished Around-the-clock match of a team, a player and
// a bot over sets, an Around-the-clock team playing alone left unfinished.
TEST(StoredGamesReadBack, AStoreOfAnEarlierRevisionReadsWhole) {
  EXPECT_EQ(
      readBack(std::filesystem::path(QV_TEST_DATA_DIR) / "stores" / "cricket_atc_earlier"),
      (StoreReadBack{.listed = 4, .whole = 4, .finished = 2, .withTeam = 3, .withBot = 2, .overSets = 2}));
}

// A store written by matches of the three games played through their controllers by the revision
// before game rows were stamped with the rows they own (their rows hold no stamp; compacted with
// mdb_copy -c): of each game, a team, a player and a bot over sets with undos and a resume played to
// the end, two players left unfinished, and a player and a bot (in Around the clock a team alone)
// left early.
TEST(StoredGamesReadBack, AStoreOfTheThreeGamesBeforeTheStampReadsWhole) {
  EXPECT_EQ(
      readBack(std::filesystem::path(QV_TEST_DATA_DIR) / "stores" / "three_games_before_stamp"),
      (StoreReadBack{.listed = 9, .whole = 9, .finished = 3, .withTeam = 4, .withBot = 5, .overSets = 3}));
}

// A store written as the one above by the revision that stamped every game row with the rows it
// owns (compacted with mdb_copy -c). Every game holds its stamp and reads whole: a change to what
// the stamp hashes or counts (owned_rows_stamp.h) reads them as damaged here.
TEST(StoredGamesReadBack, AStoreOfTheThreeGamesWithStampsReadsWhole) {
  EXPECT_EQ(
      readBack(std::filesystem::path(QV_TEST_DATA_DIR) / "stores" / "three_games_stamped"),
      (StoreReadBack{
          .listed = 9, .whole = 9, .finished = 3, .withTeam = 4, .withBot = 5, .overSets = 3, .stamped = 9}));
}

}  // namespace
}  // namespace qv::testing
