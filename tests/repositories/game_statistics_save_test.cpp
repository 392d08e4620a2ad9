/*
 * Saves X01 and Cricket games into a real store and compares the statistics rows found there with
 * earlier snapshots or with the game's participants. Failures come from repositories whose player
 * or team side throws, and from a store too small for the games put into it; after a thrown
 * failure the store must look as it did before. The recovery tests save first, remove rows
 * directly or through the statistics repositories, then run putMissingStatistics on the store and
 * expect the saved rows again.
 */
#include <gtest/gtest.h>
#include <lmdb.h>

#include <cerrno>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/objectstore/errors.h"
#include "repositories/cricket/cricket_agg_stats_mapper.h"
#include "repositories/cricket/cricket_agg_stats_store.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/missing_statistics.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/write_failure_fallback.h"
#include "repositories/x01/x01_agg_stats_mapper.h"
#include "repositories/x01/x01_agg_stats_store.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_stored_game.h"
#include "tests/repositories/failing_statistics_games.h"
#include "tests/repositories/games_page_checks.h"
#include "tests/repositories/x01_store_fixture.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/stored_form.h"
#include "tests/support/x01_game_builder.h"

namespace qv::testing {
namespace {

using K = X01Kind;

// `games` uses the real statistics sides on the fixture's store, so it can seed and read back
// games around the saves of failing repositories.
class GameStatisticsSaveTest : public X01StoreFixture {
 protected:
  // Every statistics row of the store, by side and participant, without the row's own id and uid.
  std::map<std::string, nlohmann::json> statisticsRows() {
    // Being a map, this compares without regard to the order of the rows, but two rows of one game
    // and participant fall onto one key. A duplicate shows up only in statisticsRowCount().
    std::map<std::string, nlohmann::json> rows;
    const X01PlayerAggStatsMapper playerMapper;
    for (auto& row : store->box<X01PlayerAggStatsModel>().getAll()) {
      rows["player " + row.gameUid + " " + row.playerUid] =
          jsonWithout(playerMapper.toStatistics(row).toJson(), {"id", "uid"});
    }
    const X01TeamAggStatsMapper teamMapper;
    for (auto& row : store->box<X01TeamAggStatsModel>().getAll()) {
      rows["team " + row.gameUid + " " + row.teamUid] =
          jsonWithout(teamMapper.toStatistics(row).toJson(), {"id", "uid"});
    }
    return rows;
  }
  std::size_t statisticsRowCount() {
    // Counts stored rows rather than keys, so a save that added a second row for a participant
    // would raise it.
    return store->box<X01PlayerAggStatsModel>().count() + store->box<X01TeamAggStatsModel>().count();
  }

  X01GamesRepositoryImpl games{holder};
};

struct FailedWriteCase {
  const char* name;
  bool playersFail;  // else the teams' rows fail, after the players' were written
  // The game is saved by `games` first, so the failing save is a rewrite.
  bool storedBefore;
};

TEST_F(GameStatisticsSaveTest, AFailedStatisticsWriteStoresNothingOfTheGame) {
  const std::vector<FailedWriteCase> cases = {
      {"players' rows fail on a first save", true, false},
      {"teams' rows fail on a first save", false, false},
      {"teams' rows fail on a save again", false, true},
  };
  // Both share the fixture's holder, so anything they left behind would show in the counts and
  // rows read from `store`.
  X01GamesWith<FailingPlayersRows> failingPlayers(holder);
  X01GamesWith<FailingTeamsRows> failingTeams(holder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    X01Game game =
        makeX01Game({.kinds = {K::team, K::player}, .status = GameStatus::finished, .setsPlayed = 1});
    // The id given by the first save goes into the game, so that `played` below names the stored
    // game.
    if (c.storedBefore) game = game.copyWith({.id = games.saveOrFail(game, user).result()});
    // Taken after the seeding save and anew for each case, because nothing empties the store
    // between cases.
    const auto counts = graphCounts();
    const auto rows = statisticsRows();
    const std::string stored = c.storedBefore ? storedForm(loadStored(games, game->id)).dump() : "";

    // Same id and uid but three sets instead of one: if part of this save got through, the stored
    // game or its figures would differ from the snapshots.
    const X01Game played =
        makeX01Game({.kinds = {K::team, K::player}, .status = GameStatus::finished, .setsPlayed = 3})
            .copyWith({.id = game->id, .uid = game->uid});
    // The two repositories are unrelated instantiations, and the conditional operator needs one
    // common type, hence the casts to their shared interface.
    GamesRepository<X01Game>& failing = c.playersFail ? static_cast<GamesRepository<X01Game>&>(failingPlayers)
                                                      : static_cast<GamesRepository<X01Game>&>(failingTeams);
    try {
      failing.saveOrFail(played, user).waitForFinished();
      ADD_FAILURE() << "the save did not fail";
    } catch (const SaveFailedError& e) {
      // This is the text FailingRows throws with, so the error has to arrive with the name of the
      // failing rows and not be renamed on its way out.
      EXPECT_EQ(e.entity(), "failing statistics of game " + game->uid) << "the rows that failed are named";
    }
    EXPECT_EQ(graphCounts(), counts) << "no row of the game was written";
    EXPECT_EQ(statisticsRows(), rows) << "no statistics row was written";
    if (c.storedBefore) {
      EXPECT_EQ(storedForm(loadStored(games, game->id)).dump(), stored) << "the stored game stays as it was";
    }
    EXPECT_EQ(failing.save(played, user).result(), 0) << "save gives no id";
  }
}

TEST_F(GameStatisticsSaveTest, ASaveStoresTheGameWithItsStatisticsRows) {
  const X01Game game =
      makeX01Game({.kinds = {K::team, K::player, K::bot}, .status = GameStatus::finished, .setsPlayed = 2});
  const std::int64_t id = games.saveOrFail(game, user).result();
  std::vector<std::string> rows;
  // The vectors are compared in order, so the rows must also come back in the order in which
  // statisticsPlayers and statisticsTeams list the participants.
  for (const auto& row : store->box<X01PlayerAggStatsModel>().getAll()) rows.push_back(row.playerUid);
  for (const auto& row : store->box<X01TeamAggStatsModel>().getAll()) rows.push_back(row.teamUid);
  std::vector<std::string> expected;
  for (const auto& player : statisticsPlayers(game->participants)) expected.push_back(player->uid);
  for (const auto& team : statisticsTeams(game->participants)) expected.push_back(team->uid);
  EXPECT_EQ(rows, expected) << "players and team members, then teams; no bot";

  const auto before = statisticsRowCount();
  EXPECT_EQ(games.saveOrFail(loadStored(games, id), user).result(), id);
  EXPECT_EQ(statisticsRowCount(), before) << "a save again rewrites the rows in place";
}

struct DiskFullCase {
  const char* name;
  std::exception_ptr error;
  bool diskFull;
};

TEST_F(GameStatisticsSaveTest, AFullDiskIsToldApartFromOtherWriteFailures) {
  // The code inside the error decides, not the operation: "commit" appears with ENOSPC as a full
  // disk and with EACCES as another failure. A SaveFailedError carries the answer in its third
  // argument, which counts as false when left out.
  const std::vector<DiskFullCase> cases = {
      {"store at its size limit", std::make_exception_ptr(objectstore::StorageError("put", MDB_MAP_FULL, "")),
       true},
      {"no room on the disk", std::make_exception_ptr(objectstore::StorageError("commit", ENOSPC, "")), true},
      {"quota used up", std::make_exception_ptr(objectstore::StorageError("commit", EDQUOT, "")), true},
      {"damaged page", std::make_exception_ptr(objectstore::StorageError("get", MDB_CORRUPTED, "")), false},
      {"read-only folder", std::make_exception_ptr(objectstore::StorageError("commit", EACCES, "")), false},
      {"named full disk", std::make_exception_ptr(SaveFailedError("X01 game a", "full", true)), true},
      {"named other failure", std::make_exception_ptr(SaveFailedError("X01 game a", "broken")), false},
      {"other error", std::make_exception_ptr(std::runtime_error("mapper")), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isDiskFull(c.error), c.diskFull) << c.name;

  // A store whose size limit the game's rows cannot fit in.
  auto small = std::shared_ptr<objectstore::Store>(objectstore::Store::open(
      buildStoreModel(), {.directory = makeTempDir("smallstore"), .maxSizeKb = 256}));
  auto smallHolder = std::make_shared<DatabaseHolder>();
  smallHolder->setStore(small);
  // This store has its own users, so the fixture's `user` cannot own games here. The owner is put
  // before the loop because each save passes on its id.
  UserModel owner({.uid = generateUid(), .name = "owner"});
  small->runInTransaction(objectstore::TxMode::write, [&] { small->box<UserModel>().put(owner); });
  X01GamesRepositoryImpl smallGames(smallHolder);
  bool failed = false;
  // Stops at the first failed save; the bound of 200 ends the test if the limit is never reached.
  // An exception other than SaveFailedError is not caught and fails the test.
  for (int i = 0; i < 200 && !failed; ++i) {
    const X01Game game =
        makeX01Game({.kinds = {K::team, K::team}, .status = GameStatus::finished, .setsPlayed = 5});
    try {
      smallGames.saveOrFail(game, User({.name = owner.name, .id = owner.id, .uid = owner.uid}))
          .waitForFinished();
    } catch (const SaveFailedError& e) {
      failed = true;
      EXPECT_TRUE(e.diskFull()) << e.what();
    }
  }
  EXPECT_TRUE(failed) << "the store never filled up";
}

// The flags add up: `players` already covers the row that `oneMember` would remove.
struct LostRowsCase {
  const char* name;
  bool players;    // the players' rows are lost
  bool teams;      // the teams' rows are lost
  bool oneMember;  // only the first player's row is lost
};

TEST_F(GameStatisticsSaveTest, LostStatisticsRowsOfAFinishedGameAreMadeAgainAsItsSaveMadeThem) {
  const std::vector<LostRowsCase> cases = {
      {"every row lost", true, true, false},
      {"the teams' rows lost", false, true, false},
      {"one player's row lost", false, false, true},
      {"nothing lost", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves no statistics rows from the case before, so `saved` holds those of this case's two
    // games alone.
    X01PlayerAggStatsRepositoryImpl(holder).deleteAll().waitForFinished();
    X01TeamAggStatsRepositoryImpl(holder).deleteAll().waitForFinished();
    const X01Game finished =
        makeX01Game({.kinds = {K::team, K::player, K::bot}, .status = GameStatus::finished, .setsPlayed = 2});
    const X01Game onGoing = makeX01Game({.kinds = {K::player, K::player}, .status = GameStatus::onGoing});
    games.saveOrFail(finished, user).waitForFinished();
    const std::int64_t onGoingId = games.saveOrFail(onGoing, user).result();
    const auto saved = statisticsRows();

    std::size_t lost = 0;
    store->runInTransaction(objectstore::TxMode::write, [&] {
      for (const auto& row : store->box<X01PlayerAggStatsModel>().getAll()) {
        const bool first = row.playerUid == statisticsPlayers(finished->participants).front()->uid;
        // The unfinished game loses its rows in every case, yet they are not counted in `lost`.
        // With "nothing lost", `lost` stays 0 and putMissingStatistics must return 0 although
        // those rows are gone; with "one player's row lost" it must return 1.
        if (row.gameUid == onGoing->uid || c.players || (c.oneMember && first)) {
          store->box<X01PlayerAggStatsModel>().remove(row.id);
          if (row.gameUid == finished->uid) ++lost;
        }
      }
      // The unfinished game has two players and no team, so each team row belongs to the finished
      // game and counts as lost without a check of its game uid.
      if (c.teams) {
        for (const auto& row : store->box<X01TeamAggStatsModel>().getAll()) {
          store->box<X01TeamAggStatsModel>().remove(row.id);
          ++lost;
        }
      }
    });

    // The extra parentheses keep the macro from splitting its arguments at the comma between the
    // template arguments.
    EXPECT_EQ((putMissingStatistics<X01StoredGame, X01GameStatisticsRows>(*store)),
              static_cast<std::int64_t>(lost));
    auto expected = saved;
    // Keys read "player", game uid, player uid, so a search for the unfinished game's uid finds
    // its rows. erase() already returns the next position, so the iterator advances only when
    // nothing was erased.
    for (auto it = expected.begin(); it != expected.end();) {
      it = it->first.find(onGoing->uid) != std::string::npos ? expected.erase(it) : std::next(it);
    }
    EXPECT_EQ(statisticsRows(), expected)
        << "equal to the saved rows; the game not finished is left to its save";
    EXPECT_EQ(storedForm(loadStored(games, onGoingId)), storedForm(onGoing));
    // A finished game left here would have its statistics cleared at the start of the next case,
    // and putMissingStatistics would make them again and return more than that case's `lost`.
    games.deleteAll().waitForFinished();
  }
}

TEST_F(GameStatisticsSaveTest, ACricketGameGetsItsLostStatisticsRowsBack) {
  CricketGamesRepositoryImpl cricket(holder);
  const CricketGame game = makeCricketGame(
      {.kinds = {CricketKind::team, CricketKind::player}, .status = GameStatus::finished, .setsPlayed = 2});
  cricket.saveOrFail(game, user).waitForFinished();
  // Each row as the statistics pages read it, without ids and uids of its own.
  auto rowsOf = [&] {
    // A list keeps order and duplicates, so the rows made again must match the saved ones in both.
    std::vector<std::string> rows;
    const CricketPlayerAggStatsMapper mapper;
    for (auto& row : store->box<CricketPlayerAggStatsModel>().getAll()) {
      OrderedMap<std::string, CricketPlayerAggregatedStatistics> items;
      // This mapper adds a row into a collection instead of returning its statistics. A fresh map
      // for each row makes front() that row's own figures, not mixed with another row of the same
      // player.
      mapper.add(items, row);
      rows.push_back(row.playerUid + " " + jsonWithout(items.front().second.toJson(), {"id", "uid"}).dump());
    }
    const CricketTeamAggStatsMapper teamMapper;
    for (auto& row : store->box<CricketTeamAggStatsModel>().getAll()) {
      OrderedMap<std::string, CricketTeamAggregatedStatistics> items;
      teamMapper.add(items, row);
      rows.push_back(row.teamUid + " " + jsonWithout(items.front().second.toJson(), {"id", "uid"}).dump());
    }
    return rows;
  };
  const auto saved = rowsOf();
  // Without this, a save that wrote no statistics would pass the checks below, as 0 equals 0 and
  // an empty list equals an empty list.
  ASSERT_FALSE(saved.empty());
  CricketPlayerAggStatsRepositoryImpl(holder).deleteAll().waitForFinished();
  CricketTeamAggStatsRepositoryImpl(holder).deleteAll().waitForFinished();

  // Both sides were emptied, so the number of rows made must equal the number saved.
  EXPECT_EQ((putMissingStatistics<CricketStoredGame, CricketGameStatisticsRows>(*store)),
            static_cast<std::int64_t>(saved.size()));
  EXPECT_EQ(rowsOf(), saved);
}

}  // namespace
}  // namespace qv::testing
