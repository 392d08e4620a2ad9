#include <gtest/gtest.h>
#include <lmdb.h>
#include <unistd.h>

#include <QString>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/startup/store_opening.h"
#include "platform/objectstore/data_file_check.h"
#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/row_counts_file.h"
#include "platform/objectstore/store.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/participants/players_repository_impl.h"
#include "repositories/participants/team_membership.h"
#include "repositories/participants/teams_repository_impl.h"
#include "repositories/recovery/recover_store_use_case.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_store.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/atc_game_builder.h"
#include "tests/support/data_file_pages.h"
#include "tests/support/default_user.h"
#include "tests/support/raw_lmdb.h"
#include "tests/support/stored_form.h"
#include "tests/support/stored_participants.h"
#include "tests/support/temp_home.h"
#include "tests/support/unstamped_saves.h"
#include "tests/support/x01_game_builder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::tableOfTreesPage;
using testing::zeroPage;

constexpr int kGames = 60;

// An app store of X01 games of one user, each saved in its own transaction as the app saves it.
// Returns each game row's page in the file.
std::map<std::string, std::uint64_t> storeWithGames(const fs::path& directory) {
  std::map<std::int64_t, std::string> uidOf;
  std::uint32_t gameEntity = 0;
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
    const User user = testing::putDefaultUser(*store);
    for (int i = 0; i < kGames; ++i) {
      testing::X01GameShape shape{.setsPlayed = 1, .legsPerSet = 2, .visitsPerLeg = 4 + i % 3};
      shape.dateMs += i * 60'000;
      store->runInTransaction(objectstore::TxMode::write, [&] {
        X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game(shape), user});
      });
    }
    store->runInTransaction(objectstore::TxMode::read, [&] {
      for (const X01GameModel& row : store->box<X01GameModel>().getAll()) uidOf[row.id] = row.uid;
    });
    gameEntity = store->box<X01GameModel>().entityId();
  }
  std::map<std::string, std::uint64_t> pageOf;
  objectstore::detail::SalvageVisitor where;
  where.wanted = [&](const std::string& name) { return name == "e" + std::to_string(gameEntity); };
  where.entry = [&](const objectstore::detail::SalvagedEntry& row) {
    std::int64_t id = 0;
    std::memcpy(&id, row.key.data(), sizeof(id));
    pageOf[uidOf[id]] = row.valueOffset / 4096;
  };
  objectstore::detail::salvageDataFile(directory, where);
  return pageOf;
}

// Rewrites one value of the store's own table "meta" behind the store's back.
void changeMeta(const fs::path& directory, const char* key,
                const std::function<std::string(std::string)>& change) {
  testing::writeStraightIntoLmdb(directory, [&](MDB_txn* txn) {
    MDB_dbi meta = 0;
    ASSERT_EQ(mdb_dbi_open(txn, "meta", 0, &meta), 0);
    MDB_val k{std::strlen(key), const_cast<char*>(key)}, v;
    ASSERT_EQ(mdb_get(txn, meta, &k, &v), 0);
    std::string value = change(std::string(static_cast<const char*>(v.mv_data), v.mv_size));
    MDB_val data{value.size(), value.data()};
    ASSERT_EQ(mdb_put(txn, meta, &k, &data, 0), 0);
  });
}

// The page of the store's one user row.
std::uint64_t userPage(const fs::path& directory) {
  std::uint32_t userEntity = 0;
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
    userEntity = store->box<UserModel>().entityId();
  }
  std::uint64_t page = 0;
  objectstore::detail::SalvageVisitor where;
  where.wanted = [&](const std::string& name) { return name == "e" + std::to_string(userEntity); };
  where.entry = [&](const objectstore::detail::SalvagedEntry& row) { page = row.valueOffset / 4096; };
  objectstore::detail::salvageDataFile(directory, where);
  return page;
}

// Puts the store's row counts of the commit before the newest in the place of its own.
void rowCountsOfAnOlderCommit(const fs::path& directory) {
  auto counts = objectstore::detail::readRowCounts(directory);
  ASSERT_TRUE(counts);
  counts->txn -= 1;
  fs::resize_file(directory / "row-counts", 0);
  const int fd = objectstore::detail::openRowCountsFile(directory);
  objectstore::detail::writeRowCounts(fd, *counts);
  ::close(fd);
  ASSERT_EQ(objectstore::detail::readRowCounts(directory)->txn, counts->txn);
}

std::set<std::string> gameUids(const fs::path& directory) {
  auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
  std::set<std::string> uids;
  store->runInTransaction(objectstore::TxMode::read, [&] {
    for (const X01GameModel& row : store->box<X01GameModel>().getAll()) uids.insert(row.uid);
  });
  return uids;
}

// The count the recovered dialog gives is the games the damaged store held minus those that read
// back whole; unknown where the damage took the record of how many it held; a recovery that brings
// back none of the games keeps the rest, and one that reads nothing at all is a failure.
TEST(StoreRecoveryCountTest, TheGamesNotRecoveredAreCountedFromWhatTheStoreHeld) {
  const fs::path source = testing::makeTempDir("count") / "store";
  const std::map<std::string, std::uint64_t> pageOf = storeWithGames(source);
  ASSERT_EQ(pageOf.size(), static_cast<std::size_t>(kGames));
  std::set<std::uint64_t> gamePages;
  for (const auto& [uid, page] : pageOf) gamePages.insert(page);
  ASSERT_GT(gamePages.size(), 1u);
  const std::uint64_t firstPage = *gamePages.begin();
  std::set<std::string> onFirstPage;
  for (const auto& [uid, page] : pageOf)
    if (page == firstPage) onFirstPage.insert(uid);

  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    std::int64_t notRecovered;  // -1: cannot be known
    std::size_t lost;           // games not back in the recovered store
    bool fails = false;
  };
  const std::vector<Case> cases = {
      {"a page of game rows zeroed", [&](const fs::path& dir) { zeroPage(dir, firstPage); },
       static_cast<std::int64_t>(onFirstPage.size()), onFirstPage.size()},
      {"both headers zeroed: the table of trees is found among the pages",
       [](const fs::path& dir) {
         zeroPage(dir, 0);
         zeroPage(dir, 1);
       },
       0, 0},
      {"both headers and a page of game rows zeroed: the newest free list names the commit counted",
       [&](const fs::path& dir) {
         zeroPage(dir, 0);
         zeroPage(dir, 1);
         zeroPage(dir, firstPage);
       },
       static_cast<std::int64_t>(onFirstPage.size()), onFirstPage.size()},
      {"both headers and a page of game rows zeroed and the counts kept lost: the table of trees counts",
       [&](const fs::path& dir) {
         zeroPage(dir, 0);
         zeroPage(dir, 1);
         zeroPage(dir, firstPage);
         fs::remove(dir / "row-counts");
       },
       static_cast<std::int64_t>(onFirstPage.size()), onFirstPage.size()},
      {"every page of game rows zeroed: the user is kept, and every game counted",
       [&](const fs::path& dir) {
         for (std::uint64_t page : gamePages) zeroPage(dir, page);
       },
       kGames, kGames},
      {"every page but the headers zeroed: nothing can be read, nor is it offered to recover",
       [](const fs::path& dir) {
         for (std::uint64_t page = 2; page < fs::file_size(dir / "data.mdb") / 4096; ++page)
           zeroPage(dir, page);
       },
       0, 0, true},
      {"the user's page zeroed: the user is made again, the games kept",
       [&](const fs::path& dir) { zeroPage(dir, userPage(source)); }, 0, 0},
      {"the table of trees' page zeroed: the counts kept beside the data file tell",
       [](const fs::path& dir) { zeroPage(dir, tableOfTreesPage(dir)); }, 0, 0},
      {"the table of trees' page and a page of game rows zeroed",
       [&](const fs::path& dir) {
         zeroPage(dir, tableOfTreesPage(dir));
         zeroPage(dir, firstPage);
       },
       static_cast<std::int64_t>(onFirstPage.size()), onFirstPage.size()},
      {"the table of trees' page zeroed and the counts kept of an older commit",
       [&](const fs::path& dir) {
         zeroPage(dir, tableOfTreesPage(dir));
         zeroPage(dir, firstPage);
         rowCountsOfAnOlderCommit(dir);
       },
       -1, onFirstPage.size()},
      {"the table of trees' page zeroed and a digit of the counts kept flipped",
       [](const fs::path& dir) {
         zeroPage(dir, tableOfTreesPage(dir));
         std::fstream file(dir / "row-counts", std::ios::in | std::ios::out | std::ios::binary);
         for (std::streamoff slot : {0, 16384}) {
           char digit = 0;
           file.seekg(slot + 4);
           file.get(digit);
           file.seekp(slot + 4);
           file.put(static_cast<char>(digit ^ 1));
         }
       },
       -1, 0},
      {"the table of trees' page zeroed and the counts kept lost",
       [](const fs::path& dir) {
         zeroPage(dir, tableOfTreesPage(dir));
         fs::remove(dir / "row-counts");
       },
       -1, 0},
      {"a digit of the stored model's copy flipped",
       [](const fs::path& dir) {
         changeMeta(dir, "model.copy", [](std::string model) {
           model[model.find_first_of("123456789", 2)] ^= 1;
           return model;
         });
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path directory = testing::makeTempDir("count-damaged") / "store";
    fs::create_directories(directory);
    for (const char* file : {"data.mdb", "row-counts"}) fs::copy_file(source / file, directory / file);
    c.damage(directory);
    // The damage is what the failure page offers to recover, in the folder the error names, where
    // a row is left to bring back.
    try {
      openAppStore(QString::fromStdString(directory.string()));
      ADD_FAILURE() << "a damaged store opened";
    } catch (const DamagedStoreError& e) {
      EXPECT_FALSE(c.fails) << e.what();
      EXPECT_EQ(e.directory().toStdString(), directory.string());
    } catch (const UnopenableStoreError& e) {
      EXPECT_TRUE(c.fails) << e.what();
      EXPECT_EQ(e.directory().toStdString(), directory.string());
    }
    if (c.fails) {
      EXPECT_THROW(recoverAppStore(QString::fromStdString(directory.string()), {}), std::runtime_error);
      EXPECT_TRUE(fs::exists(directory / "data.mdb"));
      continue;
    }
    const StoreRecoveryOutcome outcome = recoverAppStore(QString::fromStdString(directory.string()), {});
    EXPECT_EQ(outcome.gamesNotRecovered, c.notRecovered);
    EXPECT_EQ(outcome.countKnown, c.notRecovered >= 0);
    EXPECT_EQ(gameUids(directory).size(), kGames - c.lost);
  }
}

// A file cut short takes the rows of the newest games with it, and of a game at the cut some rows
// but not others, the lists that named them included: every game read back after the recovery is
// the game as it was stored, and the count is of all the others.
TEST(StoreRecoveryCountTest, AFileCutShortReadsBackNoGameWithFewerParticipants) {
  const fs::path directory = testing::makeTempDir("cut") / "store";
  storeWithGames(directory);
  std::map<std::string, std::string> stored;
  const auto readGames = [](const fs::path& dir) {
    auto store =
        std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
    auto holder = std::make_shared<DatabaseHolder>();
    holder->setStore(store);
    std::optional<User> user;
    store->runInTransaction(objectstore::TxMode::read, [&] {
      for (const UserModel& row : store->box<UserModel>().getAll())
        user = User({.name = row.name, .id = row.id, .uid = row.uid});
    });
    return X01GamesRepositoryImpl(holder).findPage(PageQuery{0, {}, 0, 1000}, *user).result();
  };
  for (const X01Game& game : readGames(directory).games) stored[game->uid] = testing::storedForm(game).dump();
  ASSERT_EQ(stored.size(), static_cast<std::size_t>(kGames));
  const auto size = fs::file_size(directory / "data.mdb");
  fs::resize_file(directory / "data.mdb", size / 4096 * 9 / 10 * 4096);

  const StoreRecoveryOutcome outcome = recoverAppStore(QString::fromStdString(directory.string()), {});
  const auto page = readGames(directory);
  for (const X01Game& game : page.games) EXPECT_EQ(testing::storedForm(game).dump(), stored[game->uid]);
  EXPECT_LT(page.games.size(), stored.size());
  EXPECT_GT(page.games.size(), 0u);
  EXPECT_EQ(outcome.gamesNotRecovered, kGames - static_cast<std::int64_t>(page.games.size()));
}

// What a recovered store holds besides its games: players, teams with their members, the settings,
// the players and teams as their pages read them.
struct Participants {
  std::set<std::string> players;
  std::map<std::string, std::set<std::string>> teams;
  std::optional<std::string> language;
  bool operator==(const Participants&) const = default;
};

Participants participantsOf(const fs::path& directory) {
  auto store = std::shared_ptr<objectstore::Store>(
      objectstore::Store::open(buildStoreModel(), {.directory = directory}));
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(store);
  Participants out;
  std::int64_t userId = 0;
  store->runInTransaction(objectstore::TxMode::read, [&] {
    for (const UserModel& row : store->box<UserModel>().getAll()) userId = row.id;
    for (const AppSettingsModel& row : store->box<AppSettingsModel>().getAll())
      out.language = row.languageCode;
  });
  const PageQuery all{0, {}, 0, 100};
  PlayersRepositoryImpl players(holder, std::make_shared<const PlayerEntityMapper>());
  for (const Player& player : players.findPage(all, userId).result().participants)
    out.players.insert(player->name);
  TeamsRepositoryImpl teams(holder, std::make_shared<const TeamEntityMapper>());
  for (const Team& team : teams.findPage(all, userId).result().participants) {
    auto& members = out.teams[team->name];
    for (const Player& member : team->players) members.insert(member->name);
  }
  EXPECT_EQ(teams.count(CountQuery{}, userId).result(), static_cast<std::int64_t>(out.teams.size()));
  return out;
}

// A store's games and the rest are lost apart: the players, teams and settings that survive are
// kept whatever became of the games, the count says every game lost, and the dialog is told what
// came back, and when the settings row was (or, the counts lost, may have been) the loss.
TEST(StoreRecoveryCountTest, PlayersTeamsAndSettingsSurviveTheirGames) {
  const fs::path source = testing::makeTempDir("survivors") / "store";
  std::uint32_t gameEntity = 0, settingsEntity = 0;
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = source});
    const User user = testing::putDefaultUser(*store);
    testing::putPlayersTeamsAndSettings(*store, user, 10, 4, "de");
    for (int i = 0; i < kGames; ++i) {
      store->runInTransaction(objectstore::TxMode::write, [&] {
        X01GameWriter::saveInTransaction(
            *store, {{}, testing::makeX01Game({.setsPlayed = 1, .legsPerSet = 2}), user});
      });
    }
    gameEntity = store->box<X01GameModel>().entityId();
    settingsEntity = store->box<AppSettingsModel>().entityId();
  }
  const Participants stored = participantsOf(source);
  ASSERT_EQ(stored.players.size(), 10u);
  ASSERT_EQ(stored.teams.size(), 4u);
  ASSERT_EQ(stored.language, "de");
  const std::set<std::uint64_t> gamePages = testing::pagesOfRows(source, gameEntity);
  const std::set<std::uint64_t> settingsPages = testing::pagesOfRows(source, settingsEntity);
  ASSERT_FALSE(gamePages.empty());
  ASSERT_EQ(settingsPages.size(), 1u);

  const std::uint64_t treesPage = tableOfTreesPage(source);
  ASSERT_EQ(settingsPages.count(treesPage), 0u);
  const auto zeroed = [](const std::set<std::uint64_t>& pages, bool countsLost) {
    return [&pages, countsLost](const fs::path& dir) {
      for (std::uint64_t page : pages) zeroPage(dir, page);
      if (countsLost) fs::remove(dir / "row-counts");
    };
  };
  const std::set<std::uint64_t> treesAndSettingsPages = [&] {
    std::set<std::uint64_t> pages = settingsPages;
    pages.insert(treesPage);
    return pages;
  }();
  const std::set<std::uint64_t> treesPageOnly{treesPage};
  const struct {
    const char* name;
    std::function<void(const fs::path&)> damage;
    std::int64_t notRecovered;  // -1: cannot be known
    std::int64_t recovered;
    bool settingsLost;
    bool settingsMayBeLost;
    bool teamListsLost = false;  // the lists are found through the table of trees
  } cases[] = {
      {"every page of game rows zeroed", zeroed(gamePages, false), kGames, 0, false, false},
      {"the settings row's page zeroed", zeroed(settingsPages, false), 0, kGames, true, false},
      {"the table of trees' page zeroed and the counts kept lost", zeroed(treesPageOnly, true), -1, kGames,
       false, false, true},
      {"the table of trees' page and the settings row's page zeroed and the counts kept lost: nothing can "
       "say whether the store held settings",
       zeroed(treesAndSettingsPages, true), -1, kGames, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path directory = testing::makeTempDir("survivors-damaged") / "store";
    fs::create_directories(directory);
    for (const char* file : {"data.mdb", "row-counts"}) fs::copy_file(source / file, directory / file);
    c.damage(directory);
    EXPECT_THROW(openAppStore(QString::fromStdString(directory.string())), DamagedStoreError);
    const StoreRecoveryOutcome outcome = recoverAppStore(QString::fromStdString(directory.string()), {});
    EXPECT_EQ(outcome.gamesNotRecovered, c.notRecovered);
    EXPECT_EQ(outcome.countKnown, c.notRecovered >= 0);
    EXPECT_EQ(outcome.gamesRecovered, c.recovered);
    EXPECT_EQ(outcome.playersRecovered, 10);
    EXPECT_EQ(outcome.teamsRecovered, c.teamListsLost ? 0 : 4);
    EXPECT_EQ(outcome.settingsLost, c.settingsLost);
    EXPECT_EQ(outcome.settingsMayBeLost, c.settingsMayBeLost);
    const bool settingsBack = !c.settingsLost && !c.settingsMayBeLost;
    EXPECT_EQ(outcome.settingsRecovered, settingsBack);
    EXPECT_EQ(gameUids(directory).size(), static_cast<std::size_t>(c.recovered));
    // Without the table of trees no list of members is found, and with the counts lost nothing says
    // whether a member's row was lost too: the teams read as damaged, and their page leaves them out.
    Participants expected = stored;
    if (!settingsBack) expected.language.reset();
    if (c.teamListsLost) expected.teams.clear();
    const Participants recovered = participantsOf(directory);
    EXPECT_EQ(recovered, expected);
    EXPECT_EQ(outcome.teamsRecovered, static_cast<std::int64_t>(recovered.teams.size()));
  }
}

// The players and teams the damaged store held that do not come back are counted from what it held,
// as its games are: a team whose list of members, row or members were lost is counted with them,
// and with the counts lost nothing can say, so that some may have been.
TEST(StoreRecoveryCountTest, TheLostPlayersAndTeamsAreCountedFromWhatTheStoreHeld) {
  const fs::path source = testing::makeTempDir("lost-participants") / "store";
  std::uint32_t playerEntity = 0, teamEntity = 0, gameEntity = 0, membership = 0;
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = source});
    const User user = testing::putDefaultUser(*store);
    testing::putPlayersTeamsAndSettings(*store, user, 10, 4, "de");
    for (int i = 0; i < 20; ++i) {
      store->runInTransaction(objectstore::TxMode::write, [&] {
        X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game({}), user});
      });
    }
    playerEntity = store->box<PlayerModel>().entityId();
    teamEntity = store->box<TeamModel>().entityId();
    gameEntity = store->box<X01GameModel>().entityId();
    membership = TeamMembership::relationId();
  }
  // The pages of the relation's two sides.
  std::set<std::uint64_t> membershipPages;
  objectstore::detail::SalvageVisitor where;
  where.wanted = [&](const std::string& name) {
    return name == "r" + std::to_string(membership) || name == "b" + std::to_string(membership);
  };
  where.entry = [&](const objectstore::detail::SalvagedEntry& row) {
    membershipPages.insert(row.valueOffset / 4096);
  };
  objectstore::detail::salvageDataFile(source, where);
  ASSERT_FALSE(membershipPages.empty());
  const std::uint64_t firstGamePage = *testing::pagesOfRows(source, gameEntity).begin();

  const auto zeroed = [](std::set<std::uint64_t> pages, bool countsLost = false) {
    return [pages, countsLost](const fs::path& dir) {
      for (std::uint64_t page : pages) zeroPage(dir, page);
      if (countsLost) fs::remove(dir / "row-counts");
    };
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&)> damage;
    std::int64_t playersNotRecovered, teamsNotRecovered;  // -1: cannot be known
  } cases[] = {
      {"a page of game rows zeroed: every player and team is back", zeroed({firstGamePage}), 0, 0},
      {"the team-member relation's pages zeroed: every team reads as damaged", zeroed(membershipPages), 0, 4},
      {"the teams' pages zeroed", zeroed(testing::pagesOfRows(source, teamEntity)), 0, 4},
      {"every player's page zeroed, and with them the teams",
       zeroed(testing::pagesOfRows(source, playerEntity)), 10, 4},
      {"the table of trees' page zeroed and the counts kept lost: some may have been lost",
       zeroed({tableOfTreesPage(source)}, true), -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path directory = testing::makeTempDir("lost-participants-damaged") / "store";
    fs::create_directories(directory);
    for (const char* file : {"data.mdb", "row-counts"}) fs::copy_file(source / file, directory / file);
    c.damage(directory);
    EXPECT_THROW(openAppStore(QString::fromStdString(directory.string())), DamagedStoreError);
    const StoreRecoveryOutcome outcome = recoverAppStore(QString::fromStdString(directory.string()), {});
    EXPECT_EQ(outcome.playersNotRecovered, c.playersNotRecovered);
    EXPECT_EQ(outcome.teamsNotRecovered, c.teamsNotRecovered);
    if (c.playersNotRecovered >= 0) {
      EXPECT_EQ(outcome.playersRecovered, 10 - c.playersNotRecovered);
    }
    if (c.teamsNotRecovered >= 0) {
      EXPECT_EQ(outcome.teamsRecovered, 4 - c.teamsNotRecovered);
    }
    const Participants recovered = participantsOf(directory);
    EXPECT_EQ(static_cast<std::int64_t>(recovered.players.size()), outcome.playersRecovered);
    EXPECT_EQ(static_cast<std::int64_t>(recovered.teams.size()), outcome.teamsRecovered);
  }
}

// The Around-the-clock games of the store in `dir`, as JSON by uid, read as the games list reads them.
std::map<std::string, std::string> atcGamesOf(const fs::path& dir) {
  auto store =
      std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(store);
  AtcGamesRepositoryImpl games(holder);
  std::map<std::string, std::string> out;
  for (const User& user : storeUsers(*store))
    for (const AtcGame& game : games.findPage(PageQuery{0, {}, 0, 1000}, user).result().games)
      out[game->uid] = game.toJson();
  return out;
}

// The relation of Around-the-clock teams to their members is kept nowhere but in its two trees: with
// both lost, a stamped game gets its teams' members back from their rows, whole and as saved; a game
// saved before the stamp cannot show it holds them all and stays damaged.
TEST(StoreRecoveryCountTest, AnAroundTheClockTeamWhoseMembersListsAreLostGetsThemBackFromTheRows) {
  struct Case {
    const char* name;
    bool stamped;
    std::size_t whole;
  };
  const std::vector<Case> cases = {
      {"stamped games: every game back as saved", true, 6},
      {"games saved before the stamp: none back", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path directory = testing::makeTempDir("atc-members") / "store";
    std::uint32_t members = 0;
    {
      auto store = std::shared_ptr<objectstore::Store>(
          objectstore::Store::open(buildStoreModel(), {.directory = directory}));
      auto holder = std::make_shared<DatabaseHolder>();
      holder->setStore(store);
      const User user = testing::putDefaultUser(*store);
      AtcGamesRepositoryImpl games(holder);
      for (int i = 0; i < 6; ++i)
        games.save(testing::playedAtcGame(GameStatus::finished, 30 + 7 * i, "Ann" + std::to_string(i)), user)
            .waitForFinished();
      if (!c.stamped)
        store->runInTransaction(objectstore::TxMode::write,
                                [&] { testing::clearRowsStamps<AtcGameModel>(*store); });
      for (const auto& entity : store->schema().entities)
        for (const auto& relation : entity.relations)
          if (entity.name == "AtcTeamModel") members = relation.id.id;
    }
    const std::map<std::string, std::string> saved = atcGamesOf(directory);
    ASSERT_EQ(saved.size(), 6u);
    std::set<std::uint64_t> pages = {0, 1};
    objectstore::detail::SalvageVisitor where;
    where.wanted = [&](const std::string& name) {
      return name == "r" + std::to_string(members) || name == "b" + std::to_string(members);
    };
    where.entry = [&](const objectstore::detail::SalvagedEntry& entry) {
      pages.insert(entry.valueOffset / 4096);
    };
    objectstore::detail::salvageDataFile(directory, where);
    ASSERT_GT(pages.size(), 2u);
    for (std::uint64_t page : pages) zeroPage(directory, page);

    const StoreRecoveryOutcome outcome = recoverAppStore(QString::fromStdString(directory.string()), {});
    EXPECT_EQ(outcome.gamesRecovered, static_cast<std::int64_t>(c.whole));
    const std::map<std::string, std::string> back = atcGamesOf(directory);
    EXPECT_EQ(back.size(), c.whole);
    for (const auto& [uid, json] : back) EXPECT_EQ(json, saved.at(uid)) << uid;
  }
}

// A model that passes its check but contradicts this build's is no damage: no recovery is offered.
TEST(StoreRecoveryCountTest, ASoundModelOfAnotherBuildIsAModelFailure) {
  const fs::path directory = testing::makeTempDir("foreign") / "store";
  storeWithGames(directory);
  for (const char* key : {"model", "model.copy"}) {
    changeMeta(directory, key, [](std::string model) {
      const std::string text = model.substr(0, model.rfind("C "));
      std::string foreign = text;
      foreign[foreign.find(' ', 2) + 1] ^= 1;  // the first entity's uid
      const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(foreign.data()),
                                                foreign.size());
      return foreign + "C " + std::to_string(objectstore::crc32c(bytes)) + "\n";
    });
  }
  try {
    openAppStore(QString::fromStdString(directory.string()));
    ADD_FAILURE() << "opened";
  } catch (const StoreModelError& e) {
    EXPECT_NE(std::string(e.what()).find("Model building failed"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace qv
