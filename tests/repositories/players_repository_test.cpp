/*
 * Exercises the players repository, and the teams repository where the two share data, over
 * saving, name clashes, binding of statistics rows, paging, counting and deleting. Tests save
 * through the repositories, in places write or damage rows directly in the store, then call the
 * repositories again and compare the returned pages with the stored rows, links and order texts.
 * Where a row is damaged, this happens after the saves that need it, and the log capture is opened
 * after the damage, so the messages it finds come from the calls being tested. The larger tests
 * run through tables of cases, with a trace naming the case that failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "repositories/participants/participant_name_conditions.h"
#include "repositories/participants/participant_name_exists.h"
#include "repositories/participants/participants_use_cases.h"
#include "repositories/participants/players_repository_impl.h"
#include "store/schema/query_properties.h"
#include "tests/repositories/participants_fixture.h"
#include "tests/support/log_capture.h"

namespace qv::testing {
namespace {

using Names = std::vector<std::string>;
using K = FilterKind;
constexpr auto kAnd = FilterOperator::and_;
constexpr auto kOr = FilterOperator::or_;

// Files the conditions under "name", the column key that the players search reads; the key is
// case-sensitive.
FilterMap nameFilter(std::vector<GridFilterCondition> conditions) {
  return FilterMap{{"name", std::move(conditions)}};
}
// The operator joins a condition to those before it, so on the first condition of a list it has
// nothing to join.
GridFilterCondition cond(K kind, std::string value, FilterOperator op = kAnd, bool caseSensitive = false) {
  return {kind, std::move(value), caseSensitive, op};
}

// Adds helpers that write statistics rows straight to the store with a chosen playerUid, so that a
// test can see whether a later save of a player binds them to itself.
class PlayersRepositoryTest : public ParticipantsFixture {
 protected:
  // The put fills in the row's id, so the returned copy can be used to look the stored row up
  // again.
  X01PlayerAggStatsModel x01Stats(const std::string& name, const std::string& playerUid, const User& owner) {
    X01PlayerAggStatsModel row({.uid = generateUid(),
                                .name = name,
                                .playerUid = playerUid,
                                .legsWon = 0,
                                .setsWon = 0,
                                .matchesWon = 0,
                                .breakOfThrow = 0,
                                .holdOfThrow = 0,
                                .first9dartsAvg = std::nullopt,
                                .date = DateTime::utc(2024),
                                .gamePoints = 501,
                                .gameUid = generateUid()});
    row.user.setTargetId(owner->id);
    store->runInTransaction(objectstore::TxMode::write,
                            [&] { store->box<X01PlayerAggStatsModel>().put(row); });
    return row;
  }
  CricketPlayerAggStatsModel cricketStats(const std::string& name, const std::string& playerUid,
                                          const User& owner) {
    CricketPlayerAggStatsModel row({.uid = generateUid(),
                                    .name = name,
                                    .playerUid = playerUid,
                                    .date = DateTime::utc(2024),
                                    .gameUid = "g"});
    row.user.setTargetId(owner->id);
    store->runInTransaction(objectstore::TxMode::write,
                            [&] { store->box<CricketPlayerAggStatsModel>().put(row); });
    return row;
  }
  // The id must be that of a stored row that can be read, since the result is dereferenced
  // unchecked.
  std::string x01OwnerOf(std::int64_t id) { return store->box<X01PlayerAggStatsModel>().get(id)->playerUid; }
};

TEST_F(PlayersRepositoryTest, SavesANewPlayerAndKeepsItsColourAcrossARename) {
  const Player given({.name = "Anna", .color = kParticipantColors[4]});
  const Player saved = await(players.save(given, user));
  EXPECT_NE(saved->id, 0);
  // The save keeps the uid that the value came with; only the id is assigned by the store.
  EXPECT_EQ(saved->uid, given->uid);
  EXPECT_EQ(saved->color, kParticipantColors[4]);
  EXPECT_TRUE(teamOrderOf(saved->id).empty());
  EXPECT_TRUE(linksOf(saved->id).empty());
  EXPECT_EQ(playerRow(saved->id).user.targetId(), user->id);

  const Player renamed = await(players.save(saved.copyWith({.name = "Annabel"}), user));
  EXPECT_EQ(renamed->id, saved->id);
  EXPECT_EQ(renamed->color, kParticipantColors[4]);
  // A single name on the page shows that the rename updated the row and did not add a second one.
  EXPECT_EQ(namesOf(await(players.findPage(PageQuery{.limit = 10}, user->id))), Names{"Annabel"});
}

// Names clash within one user only, ignoring case and surrounding spaces, and a player never
// clashes with its own row.
TEST_F(PlayersRepositoryTest, RefusesANameAnotherPlayerOfTheUserBears) {
  const Player anna = savePlayer("Anna");
  const User other = storeUser("other");
  savePlayer("Zoe", other);
  struct Case {
    const char* name;
    Player player;
    bool refused;
  };
  // The cases share one store and build on each other: the first adds nothing, the second renames
  // Anna to ANNA and the third adds zoe. That gives the count of 2 and the two names checked after
  // the loop.
  const std::vector<Case> cases = {
      {"other case and spaces around", Player({.name = "  aNNa "}), true},
      {"its own row in other case", anna.copyWith({.name = "ANNA"}), false},
      {"a name only another user has", Player({.name = "zoe"}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto future = players.save(c.player, user);
    if (c.refused) {
      try {
        future.waitForFinished();
        ADD_FAILURE() << "not refused";
      } catch (const PlayerNameExistsException& e) {
        // The message quotes the name as it was given, so the spaces around "  aNNa " stay in it.
        EXPECT_EQ(e.message, "Player with name \"" + c.player->name + "\" already exists.");
      }
    } else {
      EXPECT_NO_THROW(future.waitForFinished());
    }
  }
  EXPECT_EQ(await(players.count(CountQuery{}, user->id)), 2);
  EXPECT_EQ(namesOf(await(players.findPage(PageQuery{.limit = 10}, user->id))), (Names{"ANNA", "zoe"}));
}

TEST_F(PlayersRepositoryTest, SavingATeamMemberKeepsItsTeams) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  const Team team = saveTeam("Duo", {anna, bob});
  // Taken after the team was saved and before the rename, as the state that must survive.
  const auto order = teamOrderOf(bob->id);
  // The value of bob dates from before the team existed. A save that rewrote the row's team data
  // from it would lose the membership.
  await(players.save(bob.copyWith({.name = "Robert"}), user));
  EXPECT_EQ(teamOrderOf(bob->id), order);
  EXPECT_EQ(linksOf(bob->id), std::vector<std::int64_t>{team->id});
  EXPECT_EQ(namesOf(await(players.findTeamPlayers(team->id, user->id))), (Names{"Anna", "Robert"}));
}

TEST_F(PlayersRepositoryTest, BindsTheUsersStatisticsRowsOfItsNameOnly) {
  const User other = storeUser("other");
  // The statistics rows exist before the player does, and their names differ from "Anna" in case.
  // The save must find them by name ignoring case, in both the X01 and the Cricket box, and pass
  // over the other user's row.
  const auto mine = x01Stats("anna", "old-uid", user);
  const auto theirs = x01Stats("Anna", "their-uid", other);
  const auto cricket = cricketStats("ANNA", "old-uid", user);

  const Player anna = savePlayer("Anna");
  EXPECT_EQ(x01OwnerOf(mine.id), anna->uid);
  EXPECT_EQ(x01OwnerOf(theirs.id), "their-uid");
  EXPECT_EQ(store->box<CricketPlayerAggStatsModel>().get(cricket.id)->playerUid, anna->uid);

  // A new player named like a deleted one takes over its rows.
  await(players.deleteByIds({anna->id}));
  const Player again = savePlayer("Anna");
  EXPECT_EQ(x01OwnerOf(mine.id), again->uid);
  EXPECT_EQ(x01OwnerOf(theirs.id), "their-uid");
}

// A statistics row that cannot be read binds to no one: a player or team of the name it bears is
// saved, the rows of the name that read are bound to it, and the damaged row stays as stored (byte
// for byte where it is a sound table). Otherwise no save of that name could ever go through.
TEST_F(PlayersRepositoryTest, ADamagedStatisticsRowBindsToNoOneAndLocksNoNameOut) {
  // Takes the row by value and picks the box from its type; the id returned is the one the put
  // assigned.
  const auto put = [&](auto row) {
    row.user.setTargetId(user->id);
    store->runInTransaction(objectstore::TxMode::write, [&] { store->box<decltype(row)>().put(row); });
    return row.id;
  };
  const auto x01Team = [&](const std::string& name) { return x01TeamStats(name, user).id; };
  const auto cricketTeam = [&](const std::string& name) {
    return put(CricketTeamAggStatsModel(
        {.uid = generateUid(), .name = name, .teamUid = "old", .date = DateTime::utc(2024), .gameUid = "g"}));
  };
  // The participant uid a row bears, by that field.
  const auto ownerOf = [&]<class Row>(std::string Row::*field) {
    // Row is deduced from the member pointer, so naming a field is enough to choose the box. A
    // missing row throws from value().
    return [this, field](std::int64_t id) { return store->box<Row>().get(id).value().*field; };
  };
  // Saved ahead of the loop, because the team cases need a member whose own name plays no part in
  // the binding.
  const Player member = savePlayer("Member");
  const struct {
    const char* name;
    std::uint32_t entity;
    // Where the date sits in the row, so that it can be overwritten without upsetting the rest of
    // the table.
    int dateSlot;
    std::function<std::int64_t(const std::string&)> stats;
    std::function<std::string(std::int64_t)> owner;
    std::function<std::string(const std::string&)> save;  // the uid saved under the name
  } cases[] = {
      {"an X01 player", store->box<X01PlayerAggStatsModel>().entityId(),
       X01PlayerAggStatsModelQuery::date().slot(),
       [&](const std::string& name) { return x01Stats(name, "old", user).id; },
       ownerOf(&X01PlayerAggStatsModel::playerUid),
       [&](const std::string& name) { return savePlayer(name)->uid; }},
      {"a Cricket player", store->box<CricketPlayerAggStatsModel>().entityId(),
       CricketPlayerAggStatsModelQuery::date().slot(),
       [&](const std::string& name) { return cricketStats(name, "old", user).id; },
       ownerOf(&CricketPlayerAggStatsModel::playerUid),
       [&](const std::string& name) { return savePlayer(name)->uid; }},
      {"an X01 team", store->box<X01TeamAggStatsModel>().entityId(), X01TeamAggStatsModelQuery::date().slot(),
       x01Team, ownerOf(&X01TeamAggStatsModel::teamUid),
       [&](const std::string& name) { return saveTeam(name, {member})->uid; }},
      {"a Cricket team", store->box<CricketTeamAggStatsModel>().entityId(),
       CricketTeamAggStatsModelQuery::date().slot(), cricketTeam, ownerOf(&CricketTeamAggStatsModel::teamUid),
       [&](const std::string& name) { return saveTeam(name, {member})->uid; }},
  };
  const struct {
    const char* name;
    bool checkFails;  // else its date reads as no date: the row is a sound table
  } damages[] = {{"failing its check", true}, {"with a date no reader accepts", false}};
  for (const auto& c : cases) {
    for (const auto& damage : damages) {
      SCOPED_TRACE(std::string(c.name) + ", a statistics row " + damage.name);
      // A name of its own for each pairing, such as "Zed as an X01 team 1", keeps earlier rows and
      // players from matching or causing a refusal.
      const std::string name = std::string("Zed as ") + c.name + (damage.checkFails ? " 1" : " 2");
      // Two rows of the same name: the first is damaged below, the second must still be bound by
      // the same save.
      const std::int64_t damaged = c.stats(name), sound = c.stats(name);
      if (damage.checkFails) {
        damageStoredRow(*store, c.entity, damaged);
      } else {
        writeUnreadableDate(*store, c.entity, damaged, c.dateSlot);
      }
      // The row's bytes, or none while it fails its check.
      const auto stored = [&] {
        // Reads the raw bytes, so a row with an unreadable date can still be compared. A row that
        // fails its check throws even here, which is turned into an empty vector.
        return store->runInTransaction(objectstore::TxMode::read, [&] {
          try {
            const auto raw = store->getRaw(c.entity, damaged);
            return std::vector<std::uint8_t>(raw->begin(), raw->end());
          } catch (const objectstore::FormatError&) {
            return std::vector<std::uint8_t>();
          }
        });
      };
      const auto before = stored();
      LogCapture log;
      std::string uid;
      // Fatal on a throw, since without the saved uid the next check would mean nothing.
      ASSERT_NO_THROW(uid = c.save(name));
      EXPECT_EQ(c.owner(sound), uid);
      // For the row that fails its check both sides are empty, which shows that it was not
      // rewritten into a readable one. For the bad date the bytes themselves are compared.
      EXPECT_EQ(stored(), before);
      EXPECT_NE(log.messages().find("could not be read"), std::string::npos) << log.messages();
    }
  }
}

TEST_F(PlayersRepositoryTest, PagesAndCountsTheUsersPlayersThroughTheNameSearch) {
  for (const char* name : {"Anna", "anne", "Bob", "xan", "Bobby"}) savePlayer(name);
  // Annika would match several of the searches below, so her absence from the results shows that
  // they stay within the user.
  savePlayer("Annika", storeUser("other"));
  const Names all = {"Anna", "anne", "Bob", "Bobby", "xan"};
  struct Case {
    const char* name;
    FilterMap filters;
    // 0 sorts ascending, 1 descending.
    int sortFlags;
    Names expected;
    bool noCondition;  // the search narrows nothing, so the query carries no condition
  };
  // Conditions combine from left to right. An empty text in contains, beginsWith or endsWith
  // matches every name, so "xan or empty" widens to all players and a following "and contains nn"
  // leaves Anna and anne. "xan and empty" stays xan, and "or bob" then adds Bob. Equals on an
  // empty text is different: it matches only an empty name, hence no result.
  const std::vector<Case> cases = {
      {"no filter, by name ignoring case", {}, 0, all, true},
      {"descending", {}, 1, {"xan", "Bobby", "Bob", "anne", "Anna"}, true},
      {"contains ignoring case", nameFilter({cond(K::contains, "AN")}), 0, {"Anna", "anne", "xan"}, false},
      {"contains with case", nameFilter({cond(K::contains, "An", kAnd, true)}), 0, {"Anna"}, false},
      {"empty search text", nameFilter({cond(K::contains, "")}), 0, all, true},
      {"x or empty search", nameFilter({cond(K::equals, "bob"), cond(K::contains, "", kOr)}), 0, all, true},
      {"empty search and x",
       nameFilter({cond(K::beginsWith, ""), cond(K::beginsWith, "bo", kAnd)}),
       0,
       {"Bob", "Bobby"},
       false},
      {"(x or empty) and y",
       nameFilter({cond(K::equals, "xan"), cond(K::endsWith, "", kOr), cond(K::contains, "nn", kAnd)}),
       0,
       {"Anna", "anne"},
       false},
      {"x and empty, or y",
       nameFilter({cond(K::equals, "xan"), cond(K::contains, "", kAnd), cond(K::equals, "bob", kOr)}),
       0,
       {"Bob", "xan"},
       false},
      {"an equals on empty text still narrows", nameFilter({cond(K::equals, "")}), 0, {}, false},
      {"another column is not read", FilterMap{{"Name", {cond(K::equals, "Bob")}}}, 0, all, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The members are, in order, sort flags, filters, offset and limit. The limit is far above the
    // five players, so one page shows the whole result.
    const auto page = await(players.findPage(PageQuery{c.sortFlags, c.filters, 0, 1000}, user->id));
    EXPECT_EQ(namesOf(page), c.expected);
    EXPECT_EQ(await(players.count(CountQuery{c.sortFlags, c.filters}, user->id)),
              static_cast<std::int64_t>(c.expected.size()));
    // The results alone could not tell a missing condition from one that matches everything.
    EXPECT_EQ(playerNameCondition(c.filters).empty(), c.noCondition);
  }
}

TEST_F(PlayersRepositoryTest, PagingByStoredOffsetNeverSkipsOrRepeatsAPlayer) {
  // Names that differ only in case and length, so pages of two must cover the order exactly once.
  for (const char* name : {"sam", "SAM_", "Sam__", "sAm___", "Al"}) savePlayer(name);
  Names seen;
  // Offsets 0, 2 and 4 with a limit of 2 give pages of two, two and one player.
  for (std::int64_t offset = 0; offset < 6; offset += 2) {
    const auto page = await(players.findPage(PageQuery{0, {}, offset, 2}, user->id));
    for (const Player& p : page.participants) seen.push_back(p->name);
  }
  EXPECT_EQ(seen, (Names{"Al", "sam", "SAM_", "Sam__", "sAm___"}));
  // Offset 5 is just past the last of the five players, and gives an empty page instead of an
  // error.
  EXPECT_TRUE(await(players.findPage(PageQuery{0, {}, 5, 2}, user->id)).participants.empty());
}

// A player whose row fails its check is logged and left out of the players page and its count,
// never failing the page: page after page by offset, every other player comes once, in order and
// through the name search alike, and every page counts it as unreadable; the teams page leaves out
// only the team that holds it, and counts that team.
TEST_F(PlayersRepositoryTest, LeavesOutAPlayerThatCannotBeRead) {
  std::map<std::string, Player> saved;
  for (const char* name : {"Ivy", "Ben", "Gus", "Dan", "Ada", "Jo", "Finn", "Cleo", "Hal", "Eve"})
    saved[name] = savePlayer(name);
  saveTeam("Duo", {saved["Ada"], saved["Dan"]});
  saveTeam("Solo", {saved["Ben"]});
  // Damaged only now, because Duo had to be saved with Dan as a member first.
  damageRow<PlayerModel>(saved["Dan"]->id);
  const struct {
    const char* name;
    FilterMap filters;
    int sortFlags;
    Names expected;
  } cases[] = {
      {"by name", {}, 0, {"Ada", "Ben", "Cleo", "Eve", "Finn", "Gus", "Hal", "Ivy", "Jo"}},
      {"descending", {}, 1, {"Jo", "Ivy", "Hal", "Gus", "Finn", "Eve", "Cleo", "Ben", "Ada"}},
      {"through the name search", nameFilter({cond(K::contains, "N")}), 0, {"Ben", "Finn"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Names paged;
    // Offsets 0, 4 and 8 with a limit of 4 reach past the nine readable players. For the name
    // search, which finds two, the later pages are empty, and they must report the unreadable row
    // all the same.
    for (std::int64_t offset = 0; offset < 12; offset += 4) {
      const auto page = await(players.findPage(PageQuery{c.sortFlags, c.filters, offset, 4}, user->id));
      for (const Player& p : page.participants) paged.push_back(p->name);
      EXPECT_EQ(page.unreadable, 1) << "on the page from " << offset;
    }
    EXPECT_EQ(paged, c.expected);
    // The count agrees with the pages: 9 without a filter although 10 rows are stored.
    EXPECT_EQ(await(players.count(CountQuery{c.sortFlags, c.filters}, user->id)),
              static_cast<std::int64_t>(c.expected.size()));
    // The log must identify the damaged row by its id.
    EXPECT_NE(log.messages().find("(id " + std::to_string(saved["Dan"]->id) + ") could not be read"),
              std::string::npos)
        << log.messages();
  }
  const auto teamsPage = await(teams.findPage(PageQuery{.limit = 10}, user->id));
  // Ada can be read, but Duo also holds Dan, so the whole team is left out.
  EXPECT_EQ(namesOf(teamsPage), Names{"Solo"});
  EXPECT_EQ(teamsPage.unreadable, 1) << "the team whose member cannot be read";
  EXPECT_EQ(await(teams.count(CountQuery{}, user->id)), 1);
}

// A damaged player or team row, which the pages leave out, names no one: a player is still added
// and renamed and a team added (with a member new to the store), and a name that a readable row
// bears is still refused. Each stage has a user of its own.
TEST_F(PlayersRepositoryTest, ADamagedRowLocksNoPlayerOrTeamOut) {
  const struct {
    const char* name;
    bool teamRow;
    // The readable players expected at the end of the stage: Ada has become Adele, Cleo and Dora
    // are new, and Ben is listed only where his own row is sound.
    Names players;
  } stages[] = {
      {"a damaged player row", false, {"Adele", "Cleo", "Dora"}},
      {"a damaged team row", true, {"Adele", "Ben", "Cleo", "Dora"}},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.name);
    const User owner = storeUser(stage.name);
    const Player ada = savePlayer("Ada", owner);
    const Player ben = savePlayer("Ben", owner);
    const Team duo = await(teams.save(Team({.name = "Duo", .players = {ada, ben}}), owner));
    if (stage.teamRow) {
      damageRow<TeamModel>(duo->id);
    } else {
      damageRow<PlayerModel>(ben->id);
    }
    LogCapture log;

    const Player cleo = await(players.save(Player({.name = "Cleo"}), owner));
    EXPECT_NE(cleo->id, 0);
    // Ada belongs to Duo, so this rename goes through beside a damaged teammate in one stage and a
    // damaged team row in the other. The unchanged id shows that no second player was made.
    EXPECT_EQ(await(players.save(ada.copyWith({.name = "Adele"}), owner))->id, ada->id);
    // Dora has never been saved; saving the team stores her as well, as the players page below
    // confirms.
    const Team trio =
        await(teams.save(Team({.name = "Trio", .players = {cleo, Player({.name = "Dora"})}}), owner));
    EXPECT_NE(trio->id, 0);
    EXPECT_EQ(namesOf(await(players.findPage(PageQuery{.limit = 10}, owner->id))), stage.players);
    // Duo is missing in both stages, either because its own row is damaged or because it holds the
    // damaged Ben.
    EXPECT_EQ(namesOf(await(teams.findPage(PageQuery{.limit = 10}, owner->id))), Names{"Trio"});
    EXPECT_NE(log.messages().find("could not be read"), std::string::npos) << log.messages();

    // Differs from Cleo only in case and a leading space, so it still counts as the same name.
    EXPECT_THROW(await(players.save(Player({.name = " cleo"}), owner)), PlayerNameExistsException);
    EXPECT_THROW(await(teams.save(Team({.name = "Trio", .players = {cleo}}), owner)),
                 TeamNameExistsException);
    // The team name is free here. The refusal comes from the new member, whose name Adele already
    // bears, so saving a team raises the player exception.
    EXPECT_THROW(await(teams.save(Team({.name = "Quad", .players = {Player({.name = "ADELE"})}}), owner)),
                 PlayerNameExistsException);
  }
}

// Deleting what reads works beside a damaged player or team row. A team that holds a deleted
// player goes with it even when its own row is damaged; a damaged row that stays is never
// rewritten (a damaged member keeps its row as stored, its link goes with its team); every other
// readable player and team stays, with the order texts of its teams. "orders" gives each readable
// player's order texts by the name of their team. Ada and Ben are Duo, Ben and Cleo are Pair, Dan
// is Solo and Eve is in no team; each case starts with no other player or team stored.
TEST_F(PlayersRepositoryTest, DeletesBesideADamagedRow) {
  enum class Damaged { benPlayerRow, pairTeamRow };
  enum class Delete { onePlayer, allPlayers, oneTeam, allTeams };
  using enum Damaged;
  using enum Delete;
  // Indexed by the value of Delete, so the texts must keep the order of its enumerators.
  const char* const kDeletes[] = {"one player", "all players", "one team", "all teams"};
  const struct {
    Damaged damaged;
    Delete what;
    // The key into the saved players or teams; empty where everything is deleted, as no lookup is
    // made then.
    const char* named;
    Names teams;
    std::string orders;  // the readable players, each with its teams
    // Stored rows, the damaged one included. With Ben's row damaged, deleting Ada takes Duo along
    // and leaves Ben, Cleo, Dan and Eve, so 4 players, and Pair and Solo, so 2 teams. The teams
    // page shows only Solo, because Pair holds Ben.
    std::size_t storedPlayers, storedTeams;
    bool damagedStays;
  } cases[] = {
      {benPlayerRow, onePlayer, "Ada", {"Solo"}, "Cleo:Pair Dan:Solo Eve:", 4, 2, true},
      {benPlayerRow, allPlayers, "", {}, "", 0, 0, false},
      {benPlayerRow, oneTeam, "Duo", {"Solo"}, "Ada: Cleo:Pair Dan:Solo Eve:", 5, 2, true},
      {benPlayerRow, oneTeam, "Solo", {}, "Ada:Duo Cleo:Pair Dan: Eve:", 5, 2, true},
      {benPlayerRow, allTeams, "", {}, "Ada: Cleo: Dan: Eve:", 5, 0, true},
      // The damaged team's uid cannot be read, so its other member keeps its order text.
      {pairTeamRow, onePlayer, "Ben", {"Solo"}, "Ada: Cleo:Pair Dan:Solo Eve:", 4, 1, false},
      {pairTeamRow, onePlayer, "Ada", {"Solo"}, "Ben:Pair Cleo:Pair Dan:Solo Eve:", 4, 2, true},
      {pairTeamRow, allPlayers, "", {}, "", 0, 0, false},
      {pairTeamRow, oneTeam, "Duo", {"Solo"}, "Ada: Ben:Pair Cleo:Pair Dan:Solo Eve:", 5, 2, true},
      {pairTeamRow, allTeams, "", {}, "Ada: Ben: Cleo: Dan: Eve:", 5, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.damaged == benPlayerRow ? "Ben's player row" : "Pair's team row") +
                 " damaged, deleting " + kDeletes[static_cast<int>(c.what)] + " " + c.named);
    // Empties the boxes directly, so that the start of a case does not depend on the repository
    // deletes being tested.
    store->runInTransaction(objectstore::TxMode::write, [&] {
      store->box<TeamModel>().removeAll();
      store->box<PlayerModel>().removeAll();
    });
    std::map<std::string, Player> saved;
    for (const char* name : {"Ada", "Ben", "Cleo", "Dan", "Eve"}) saved[name] = savePlayer(name);
    // Kept after the deletion too: the uids held here turn the order texts back into team names
    // below.
    std::map<std::string, Team> made = {{"Duo", saveTeam("Duo", {saved["Ada"], saved["Ben"]})},
                                        {"Pair", saveTeam("Pair", {saved["Ben"], saved["Cleo"]})},
                                        {"Solo", saveTeam("Solo", {saved["Dan"]})}};
    const std::uint32_t entity =
        c.damaged == benPlayerRow ? store->box<PlayerModel>().entityId() : store->box<TeamModel>().entityId();
    const std::int64_t damagedId = c.damaged == benPlayerRow ? saved["Ben"]->id : made["Pair"]->id;
    damageStoredRow(*store, entity, damagedId);
    // A row rewritten from what it holds would read; one left as stored still fails its check.
    auto damagedRowStored = [&] {
      return c.damaged == benPlayerRow ? store->box<PlayerModel>().get(damagedId).has_value()
                                       : store->box<TeamModel>().get(damagedId).has_value();
    };
    LogCapture log;

    const auto remove = [&] {
      switch (c.what) {
        case onePlayer:
          return await(players.deleteByIds({saved[c.named]->id}));
        case allPlayers:
          return await(players.deleteAll());
        case oneTeam:
          return await(teams.deleteByIds({made[c.named]->id}));
        case allTeams:
          return await(teams.deleteAll());
      }
    };
    EXPECT_NO_THROW(remove());

    const auto playersPage = await(players.findPage(PageQuery{.limit = 10}, user->id));
    EXPECT_EQ(namesOf(await(teams.findPage(PageQuery{.limit = 10}, user->id))), c.teams);
    std::string orders;
    for (const Player& p : playersPage.participants) {
      Names of;
      for (const std::string& text : teamOrderOf(p->id)) {
        for (const auto& [name, team] : made) {
          // An order text is the team's uid, an underscore and the player's place in the team, so
          // matching the prefix finds the team whatever the place is.
          if (text.rfind(team->uid + "_", 0) == 0) of.push_back(name);
        }
      }
      // Sorted so that the text does not depend on the order in which a row lists its teams. A
      // player in two teams would read "Ben:Duo,Pair", one in none just "Eve:".
      std::sort(of.begin(), of.end());
      orders += (orders.empty() ? "" : " ") + p->name + ":";
      for (std::size_t i = 0; i < of.size(); ++i) orders += (i ? "," : "") + of[i];
    }
    EXPECT_EQ(orders, c.orders);
    EXPECT_EQ(store->box<PlayerModel>().count(), c.storedPlayers);
    EXPECT_EQ(store->box<TeamModel>().count(), c.storedTeams);
    // Reading a row that fails its check throws, while a deleted row gives an empty optional, so
    // the two branches tell a row left as stored from one that is gone.
    if (c.damagedStays) {
      EXPECT_THROW(damagedRowStored(), objectstore::FormatError);
    } else {
      EXPECT_FALSE(damagedRowStored());
      // The walk reads every row, so only a store without the damaged row can take it.
      EXPECT_EQ(store->indexDisagreements(), Names{});
    }
  }
}

TEST_F(PlayersRepositoryTest, UseCasesAskForPagesOfAThousand) {
  auto repository = std::make_shared<PlayersRepositoryImpl>(holder, std::make_shared<PlayerEntityMapper>());
  store->runInTransaction(objectstore::TxMode::write, [&] {
    // One row more than a page holds, put directly in a single transaction rather than by 1001
    // saves.
    for (int i = 0; i < 1001; ++i) {
      PlayerModel row(
          {.uid = generateUid(), .name = "p" + std::to_string(i), .teamOrder = std::vector<std::string>{}});
      row.user.setTargetId(user->id);
      store->box<PlayerModel>().put(row);
    }
  });
  const GetPlayersUseCase get(repository);
  // The limit of 5 is not followed: the use case asks for a thousand whatever the caller passes.
  EXPECT_EQ(await(get.call({.userId = user->id, .limit = 5})).participants.size(), 1000u);
  // The offset is followed, and leaves the one row beyond the first page.
  EXPECT_EQ(await(get.call({.userId = user->id, .offset = 1000})).participants.size(), 1u);
  EXPECT_EQ(await(CountPlayersUseCase(repository).call({.userId = user->id})), 1001);
}

TEST_F(PlayersRepositoryTest, DeletingPlayersDeletesTheUsersTeamsThatHoldThemAndNothingDangles) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  const Player cleo = savePlayer("Cleo");
  const Team duo = saveTeam("Duo", {anna, bob});
  const Team pair = saveTeam("Pair", {bob, cleo});
  const Team other = saveTeam("Other", {cleo, anna});

  // Asks which teams hold Bob before he is deleted; these are the two that must go with him.
  EXPECT_EQ(namesOf(await(teams.findTeamsOfPlayers({bob->id}, user->id)).teams), (Names{"Duo", "Pair"}));
  // No player has the id 999. An unknown id is passed over and does not stop the others from being
  // deleted.
  await(players.deleteByIds({bob->id, 999}));

  EXPECT_FALSE(store->box<PlayerModel>().contains(bob->id));
  EXPECT_EQ(namesOf(await(teams.findPage(PageQuery{.limit = 10}, user->id))), Names{"Other"});
  // The links are looked up by the ids of the deleted teams, as the relation could still hold them
  // after the rows are gone.
  EXPECT_TRUE(membersLinkedTo(duo->id).empty());
  EXPECT_TRUE(membersLinkedTo(pair->id).empty());
  EXPECT_TRUE(linksOf(bob->id).empty());
  EXPECT_EQ(linksOf(anna->id), std::vector<std::int64_t>{other->id});
  // Other was saved as Cleo, then Anna, which gives them the places 0 and 1. Anna's order text for
  // Duo has gone with that team.
  EXPECT_EQ(teamOrderOf(anna->id), std::vector<std::string>{other->uid + "_1"});
  EXPECT_EQ(teamOrderOf(cleo->id), std::vector<std::string>{other->uid + "_0"});

  await(players.deleteAll());
  EXPECT_EQ(store->box<PlayerModel>().count(), 0u);
  EXPECT_EQ(store->box<TeamModel>().count(), 0u);
}

TEST_F(PlayersRepositoryTest, FindsTeamPlayersInTeamOrder) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  const Player cleo = savePlayer("Cleo");
  // This order is neither by name nor by the order in which the players were saved, so only the
  // stored places can produce it.
  const Team team = saveTeam("Trio", {cleo, anna, bob});
  // Puts Bob before Anna, the reverse of Trio, so using the order text of the wrong team would
  // show.
  saveTeam("Duo", {bob, anna});
  EXPECT_EQ(namesOf(await(players.findTeamPlayers(team->id, user->id))), (Names{"Cleo", "Anna", "Bob"}));
  // The team id is valid, but the team belongs to another user, so the result is empty.
  EXPECT_TRUE(await(players.findTeamPlayers(team->id, storeUser("other")->id)).empty());
}

}  // namespace
}  // namespace qv::testing
