/*
 * Exercises saving, loading, deleting, paging and damage detection of X01 games through the
 * repository and checks the outcome in the object store underneath. Content is compared as
 * storedForm text, while graphCounts, a row count per box that leaves users out, shows whether an
 * operation added, reused or removed rows. The first fixture puts a repository over the inherited
 * store; the second derives from it and saves a mixed list of games for two users before each
 * test. Damage is made by editing or removing rows in the store directly, behind the repository,
 * and then reading through it. Repository calls hand back futures, so a test takes result() or
 * waits for the finish before it looks at the store.
 */
#include "repositories/x01/x01_games_repository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "repositories/frame/games_query.h"
#include "repositories/frame/stored_damage.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_stored_game.h"
#include "store/schema/query_properties.h"
#include "tests/repositories/games_page_checks.h"
#include "tests/repositories/x01_store_fixture.h"
#include "tests/support/stored_form.h"
#include "tests/support/x01_game_builder.h"

namespace qv::testing {
namespace {

using K = X01Kind;

class X01GamesRepositoryTest : public X01StoreFixture {
 protected:
  X01Game load(std::int64_t id) { return loadStored(repository, id); }
  // An empty CountQuery carries no filter, so this is the number of games of that user alone.
  std::int64_t countAll(const User& u) { return repository.count(CountQuery{}, u).result(); }

  // The base class is constructed before this member, so holder already exists when the repository
  // takes it.
  X01GamesRepositoryImpl repository{holder};
};

struct RoundTripCase {
  const char* name;
  std::vector<X01Kind> kinds;
  GameStatus status;
  int setsPlayed;
};

// Saves a built game, loads it, and saves the loaded one again. The second save must return the
// same id and leave each box's row count alone, which shows that a game carrying its row ids is
// updated in place.
TEST_F(X01GamesRepositoryTest, RoundTripsEveryMixAndStateAndReSavesWithoutNewRows) {
  const std::vector<RoundTripCase> cases = {
      {"two players, not started", {K::player, K::player}, GameStatus::notStarted, 0},
      {"player and bot, mid-leg", {K::player, K::bot}, GameStatus::onGoing, 1},
      {"two teams, finished", {K::team, K::team}, GameStatus::finished, 2},
      {"team, player and bot, finished", {K::team, K::player, K::bot}, GameStatus::finished, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const X01Game game = makeX01Game({.kinds = c.kinds, .status = c.status, .setsPlayed = c.setsPlayed});
    const auto before = graphCounts();
    const std::int64_t id = repository.save(game, user).result();
    // Zero is what a failed save returns, so the test stops here before it tries to load such an
    // id.
    ASSERT_GT(id, 0);
    const X01Game loaded = load(id);
    EXPECT_EQ(loaded->id, id);
    // The loaded game carries row ids that the built one never had, so the two are compared by
    // their stored form and not directly.
    EXPECT_EQ(storedForm(loaded), storedForm(game));

    const auto afterFirst = graphCounts();
    EXPECT_NE(afterFirst, before);
    EXPECT_EQ(repository.save(loaded, user).result(), id);
    EXPECT_EQ(graphCounts(), afterFirst);
    EXPECT_EQ(storedForm(load(id)), storedForm(game));
  }
}

// Extends a stored visit log and saves again. The order of the visits is the point: the two late
// ones must come back after the earlier ones.
TEST_F(X01GamesRepositoryTest, AResumedGameKeepsItsRowsAndItsVisitsInPlayOrder) {
  const X01Game first =
      makeX01Game({.kinds = {K::team, K::player}, .status = GameStatus::onGoing, .visitsPerLeg = 4});
  const std::int64_t id = repository.save(first, user).result();
  const X01Game stored = load(id);

  // Two more visits for the player, then the game is saved again.
  const auto& [uid, participant] = stored->participants.back();
  // The kinds were given as team, then player, so the last participant is the player and player()
  // is not null here.
  const X01Player player = *participant.player();
  auto log = player->gameScore->scoreLog;
  const std::int64_t left = log.back()->remainingScoreNum;
  log.push_back(X01Score({.number = 60, .remainingScoreNum = left - 60, .uid = "v-late-1"}));
  // The visit before took 60 and this one takes 41, so 101 is gone from the old remainder: from
  // 301, say, the two visits leave 241 and 200.
  log.push_back(X01Score({.number = 41, .remainingScoreNum = left - 101, .uid = "v-late-2"}));
  // The values are changed by copying: the new log goes into a new score, that into a new player,
  // and that into the participants under the same uid. Row ids outside the new visits stay as
  // loaded, which is what lets the save find the existing rows.
  const X01Player resumed = player.copyWith({.gameScore = player->gameScore.copyWith({.scoreLog = log})});
  auto participants = stored->participants;
  participants.set(uid, resumed);
  const X01Game next = stored.copyWith({.participants = participants});

  EXPECT_EQ(repository.save(next, user).result(), id);
  const X01Game again = load(id);
  const X01Player reread = *again->participants.at(uid).player();
  std::vector<std::string> uids;
  for (const auto& v : reread->gameScore->scoreLog) uids.push_back(v->uid);
  std::vector<std::string> expected;
  for (const auto& v : log) expected.push_back(v->uid);
  EXPECT_EQ(uids, expected);
  std::set<std::int64_t> oldIds;
  for (const auto& v : player->gameScore->scoreLog) oldIds.insert(v->id);
  // No visit keeps its old row id, so a save writes the log's rows anew. The remaining score below
  // behaves the other way and keeps its row.
  for (const auto& v : reread->gameScore->scoreLog) EXPECT_FALSE(oldIds.contains(v->id));
  EXPECT_EQ(reread->gameScore->remainingScore->id, player->gameScore->remainingScore->id);
  EXPECT_EQ(storedForm(again), storedForm(next));
}

// Row ids travel inside copied values, so a save that trusted them blindly would overwrite the
// source game's rows. The source is reloaded after both saves to show that it is unchanged.
TEST_F(X01GamesRepositoryTest, ANewGameNeverTouchesTheRowsOfTheGameItWasCopiedFrom) {
  const std::int64_t id = repository.save(makeX01Game({.kinds = {K::team, K::bot}}), user).result();
  const X01Game stored = load(id);
  const auto countsWithOne = graphCounts();

  // A rematch built from the stored values: every inner value still carries the old game's row ids.
  const X01Game copy({.status = GameStatus::onGoing,
                      .participants = stored->participants,
                      .settings = stored->settings,
                      .date = stored->date});
  const std::int64_t copyId = repository.save(copy, user).result();
  ASSERT_GT(copyId, 0);
  EXPECT_NE(copyId, id);
  EXPECT_EQ(storedForm(load(id)), storedForm(stored));
  for (const auto& [name, count] : graphCounts()) {
    // The store held just the first game when countsWithOne was taken, so exact doubling means the
    // copy got its own row in each box and shares none with the source.
    EXPECT_EQ(count, 2 * countsWithOne.at(name)) << name;
  }

  // An id that names another game's row is no licence to overwrite it.
  const X01Game stranger({.id = id, .participants = stored->participants, .date = stored->date});
  EXPECT_NE(repository.save(stranger, user).result(), id);
  EXPECT_EQ(storedForm(load(id)), storedForm(stored));
}

// Two inputs that cannot be saved: a stored game whose team lost its members, and a new game with
// a bad statistics key. Both must give 0 instead of an exception, and equal counts show that no
// row written before the failure stays behind.
TEST_F(X01GamesRepositoryTest, AFailedSaveYieldsZeroAndWritesNothing) {
  const std::int64_t id = repository.save(makeX01Game({.kinds = {K::team}}), user).result();
  const X01Game stored = load(id);
  const auto counts = graphCounts();

  // The stored team's members are no longer in the game's team.
  const auto& [uid, participant] = stored->participants.front();
  const X01Team team = participant.team()->copyWith({.players = std::vector<X01Player>{}});
  auto participants = stored->participants;
  participants.set(uid, team);
  EXPECT_EQ(repository.save(stored.copyWith({.participants = participants}), user).result(), 0);
  EXPECT_EQ(graphCounts(), counts);

  auto badKeys = makeX01Game({.kinds = {K::player}});
  const auto& [puid, p] = badKeys->participants.front();
  // The sets statistics are keyed by strings, and the key "one" is not a number. It sits deep in
  // the player's statistics, so the failure comes from a nested value and still has to fail the
  // whole save.
  const auto stats = (*p.player())
                         ->gameStatistics.copyWith(
                             {.setsStats = OrderedMap<std::string, X01Statistics>{{"one", X01Statistics()}}});
  auto withBadKey = badKeys->participants;
  withBadKey.set(puid, p.player()->copyWith({.gameStatistics = stats}));
  EXPECT_EQ(repository.save(badKeys.copyWith({.participants = withBadKey}), user).result(), 0);
  EXPECT_EQ(graphCounts(), counts);
}

// Compares counts with those taken before the deleted games were saved, so a row left behind in
// one of the counted boxes shows up. The game in keep is there to show that other games survive.
TEST_F(X01GamesRepositoryTest, DeleteLeavesEveryBoxAsItWasBeforeTheSave) {
  const std::int64_t keep = repository.save(makeX01Game({.kinds = {K::player, K::bot}}), user).result();
  const auto before = graphCounts();
  const std::vector<std::vector<X01Kind>> mixes = {
      {K::player, K::player}, {K::team, K::bot}, {K::bot, K::team, K::player}};
  std::vector<std::int64_t> ids;
  for (const auto& kinds : mixes)
    ids.push_back(repository.save(makeX01Game({.kinds = kinds, .setsPlayed = 2}), user).result());

  // The list names one game twice and one id that does not exist; neither may make the delete
  // fail. Waiting matters, since the counts below are read straight from the store.
  repository.deleteByIds({ids[0], 999'999, ids[0]}).waitForFinished();
  repository.deleteByIds({ids[1], ids[2]}).waitForFinished();
  EXPECT_EQ(graphCounts(), before);
  EXPECT_TRUE(load(keep)->participants.size() == 2);

  // A stored game that lost its settings row is deleted all the same.
  const std::int64_t bare = repository.save(makeX01Game({}), user).result();
  auto row = store->box<X01GameModel>().get(bare);
  // The game row still names the settings row after its removal, so the delete meets a link that
  // leads nowhere and must still remove the rest.
  store->runInTransaction(objectstore::TxMode::write,
                          [&] { store->box<X01GameSettingsModel>().remove(row->settings.targetId()); });
  repository.deleteByIds({bare}).waitForFinished();
  EXPECT_FALSE(store->box<X01GameModel>().contains(bare));
  EXPECT_EQ(graphCounts(), before);

  repository.deleteAll().waitForFinished();
  for (const auto& [name, count] : graphCounts()) EXPECT_EQ(count, 0u) << name;
  // graphCounts does not cover users, so the user's row is checked on its own: deleting the games
  // must not take their owner along.
  EXPECT_EQ(store->box<UserModel>().count(), 1u);
}

// The sound game comes first in the list, so a delete that worked game by game would already have
// removed it when it reached the broken one. Unchanged counts show that the call is all or
// nothing.
TEST_F(X01GamesRepositoryTest, AFailedDeleteIsReportedAndRemovesNothing) {
  const std::int64_t first = repository.save(makeX01Game({}), user).result();
  const std::int64_t broken = repository.save(makeX01Game({}), user).result();
  const auto counts = graphCounts();
  // The second game's stored uid is no longer valid UTF-8, so its row no longer reads.
  const auto entity = store->box<X01GameModel>().entityId();
  // Has to be read before the row is damaged, because the game no longer loads afterwards. The uid
  // then serves to find its own place in the raw bytes.
  const std::string uid = load(broken)->uid;
  store->runInTransaction(objectstore::TxMode::write, [&] {
    const auto stored = store->getRaw(entity, broken);
    std::vector<std::uint8_t> bytes(stored->begin(), stored->end());
    const auto at = std::search(bytes.begin(), bytes.end(), uid.begin(), uid.end());
    ASSERT_NE(at, bytes.end());
    *at = 0xFF;
    // The byte 0xFF never occurs in UTF-8, so overwriting the first byte of the uid spoils the
    // text while the row keeps its length and layout.
    store->putRaw(entity, broken, bytes, objectstore::PutMode::put, false);
  });

  auto failed = repository.deleteByIds({first, broken});
  // Unlike a failed save, which yields 0, a failed delete hands its exception to whoever waits on
  // the future.
  EXPECT_THROW(failed.waitForFinished(), objectstore::StoreError);
  EXPECT_EQ(graphCounts(), counts);
  EXPECT_EQ(load(first)->id, first);
}

// Page and count over a few dozen games of two users, many on the same date.
class X01GamesPageTest : public X01GamesRepositoryTest {
 protected:
  void SetUp() override {
    other = storeUser("other_user");
    mine = savePagedGames(repository, user, other, [](int i) {
      X01GameShape shape = pagedGameShape<X01GameShape>(i);
      shape.visitsPerLeg = 2;
      return makeX01Game(shape);
    });
  }

  // Placeholder until SetUp puts the stored second user here.
  User other = User({.name = ""});
  // Ids of the first user's games, each paired with the game as it was built. The built game lacks
  // the stored id, so a test that compares it with a listed game has to fill that in.
  std::vector<std::pair<std::int64_t, X01Game>> mine;
};

TEST_F(X01GamesPageTest, PageAndCountAgreeForEveryFilterAndSort) {
  // Names of the participants a search can hit: players, and teams when asked for. Bots are left
  // out, in line with the case below that expects no game for "bot".
  auto names = [](const X01Game& g, bool teams) {
    std::vector<std::string> out;
    for (const auto& [uid, p] : g->participants) {
      if (p.player() || (teams && p.team())) out.push_back(std::string(p.name()));
    }
    return out;
  };
  auto anyContains = [](const std::vector<std::string>& list, const std::string& needle) {
    for (auto s : list) {
      // Only the names are lowered, so the needle must be passed in lower case. The loop takes
      // each name by value because it is changed here.
      std::transform(s.begin(), s.end(), s.begin(), ::tolower);
      if (s.find(needle) != std::string::npos) return true;
    }
    return false;
  };
  // Each case pairs a filter with a plain predicate that picks the same games from mine. Filters
  // on several columns are joined by "or", matching ignores case, and a filter on the date column
  // or with only a negated kind lets all games through.
  const std::vector<PageCase<X01Game>> cases = {
      {"no filter", FilterMap{}, [](const X01Game&) { return true; }},
      {"search fin on every column",
       FilterMap{
           {"status", {contains("fin")}}, {"participants", {contains("fin")}}, {"winner", {contains("fin")}}},
       [&](const X01Game& g) {
         return g->status == GameStatus::finished || anyContains(names(g, true), "fin");
       }},
      {"status only", FilterMap{{"status", {{FilterKind::equals, std::string("onGoing"), true}}}},
       [](const X01Game& g) { return g->status == GameStatus::onGoing; }},
      {"participants only: a bot's name finds nothing", FilterMap{{"participants", {contains("bot")}}},
       [](const X01Game&) { return false; }},
      {"participants: team names", FilterMap{{"participants", {contains("TEAM")}}},
       [](const X01Game& g) {
         // Asks only whether there is a team, so the case relies on team names containing "team"
         // in some casing and on player names not containing it.
         return std::any_of(g->participants.begin(), g->participants.end(),
                            [](const auto& e) { return e.second.team() != nullptr; });
       }},
      {"a column read by nobody", FilterMap{{"date", {contains("2023")}}},
       [](const X01Game&) { return true; }},
      {"negated kinds only", FilterMap{{"status", {{FilterKind::doesNotContain, std::string("x")}}}},
       [](const X01Game&) { return true; }},
  };
  expectPagesAgree(repository, user, mine, cases);
  // The second user's count is what remains of kPagedGames, so no game is lost or counted for both
  // users.
  EXPECT_EQ(countAll(other), kPagedGames - static_cast<std::int64_t>(mine.size()));
}

TEST_F(X01GamesPageTest, AnUnreadableGameIsLeftOutOfItsPage) {
  auto row = store->box<X01GameModel>().get(mine.front().first);
  // The capital F makes this an unknown status, so the row can be fetched but not turned into a
  // game.
  row->gameStatus = "Finished";
  store->runInTransaction(objectstore::TxMode::write, [&] { store->box<X01GameModel>().put(*row); });
  const auto page = repository.findPage(PageQuery{0, {}, 0, 1000}, user).result();
  EXPECT_EQ(page.games.size(), mine.size() - 1);
  EXPECT_EQ(page.unreadable, 1);
}

// A damaged game row in the middle of the list (a date no reader accepts).
TEST_F(X01GamesPageTest, ADamagedGameInTheMiddleLeavesOnlyItselfOut) {
  auto& games = store->box<X01GameModel>();
  const std::int64_t damaged = mine[mine.size() / 2].first;
  // The damaged field is the one the list is sorted by, so sorting must also cope with a row that
  // has no usable key.
  testing::writeUnreadableDate(*store, games.entityId(), damaged, X01GameModelQuery::date().slot());
  for (int sortFlags : {0, 1}) {
    const auto page = repository.findPage(PageQuery{sortFlags, {}, 0, 0}, user).result();
    EXPECT_EQ(page.unreadable, 1);
    ASSERT_EQ(page.games.size(), mine.size() - 1);
    for (std::size_t i = 1; i < page.games.size(); ++i) {
      const auto a = page.games[i - 1]->date, b = page.games[i]->date;
      // Flag 0 sorts by ascending date and 1 by descending. Many games share a date, so equal
      // neighbours are allowed.
      EXPECT_TRUE(sortFlags ? a >= b : a <= b);
    }
    for (const auto& game : page.games) EXPECT_NE(game->id, damaged);
  }
}

// A game whose statistics row is gone cannot be read whole: it is left out of its page
// and counted, never listed with empty statistics in place of its own.
TEST_F(X01GamesPageTest, AGameWithAMissingStatisticsRowIsUnreadable) {
  auto& games = store->box<X01GameModel>();
  auto& stats = store->box<X01PlayerGameStatsModel>();
  // The statistics row of the first player of a listed game, from the middle of the list on.
  std::size_t next = mine.size() / 2;
  const auto playerStatsOfNextGame = [&](std::int64_t& game) {
    for (; next < mine.size(); ++next) {
      game = mine[next].first;
      auto row = games.get(game);
      for (auto& player : row->players) {
        // The return skips the loop's own increment, so without this one the next call would
        // damage the same game again.
        ++next;
        return player.gameStatistics.targetId();
      }
    }
    ADD_FAILURE() << "no game with a player";
    return std::int64_t(0);
  };
  std::int64_t unreadable = 0;
  std::set<std::int64_t> damaged;
  for (int round = 0; round < 2; ++round) {
    std::int64_t game = 0;
    const std::int64_t statsId = playerStatsOfNextGame(game);
    ASSERT_NE(statsId, 0);
    store->runInTransaction(objectstore::TxMode::write, [&] { stats.remove(statsId); });
    damaged.insert(game);
    ++unreadable;
    EXPECT_THROW(repository.findById(game).result(), objectstore::FormatError);
    const auto page = repository.findPage(PageQuery{1, {}, 0, 0}, user).result();
    // The first round's damage stays in the store, so the expected number is 1 and then 2.
    EXPECT_EQ(page.unreadable, unreadable);
    EXPECT_EQ(page.games.size(), mine.size() - damaged.size());
    for (const auto& g : page.games) EXPECT_FALSE(damaged.contains(g->id));
  }
}

// A game whose own row and player rows read while a row below them does not (lost in a recovery,
// or failing its check) is listed, and told as damaged among the listed games, its neighbours not;
// read by id it fails as damaged, while a game that is gone reads as nothing.
TEST_F(X01GamesPageTest, AGameThatDoesNotReadWholeIsListedAsDamagedAndFailsAsDamaged) {
  struct Case {
    const char* name;
    std::function<void(X01GameModel&)> damage;
  };
  std::set<std::int64_t> damaged;
  const std::vector<Case> cases = {
      {"its player's statistics row was lost",
       [&](X01GameModel& row) {
         const std::int64_t stats = row.players[0].gameStatistics.targetId();
         store->runInTransaction(objectstore::TxMode::write,
                                 [&] { store->box<X01PlayerGameStatsModel>().remove(stats); });
       }},
      {"a visit row fails its check",
       [&](X01GameModel& row) {
         damageRow<X01PlayerLegsAndSetsLogsModel>(row.players[0].gameScore.target()->legsAndSetsLogs[0].id);
       }},
      // A row lost together with the list that named it, as a recovery can leave a log: the rows
      // left disagree with each other.
      {"the first visit row of a filed leg was lost",
       [&](X01GameModel& row) {
         // Filed legs and the leg in play keep their visits in different boxes, so losing the
         // first visit is tried once for each.
         const std::int64_t visit = row.players[0].gameScore.target()->legsAndSetsLogs[0].id;
         store->runInTransaction(objectstore::TxMode::write,
                                 [&] { store->box<X01PlayerLegsAndSetsLogsModel>().remove(visit); });
       }},
      {"the first visit row of the leg in play was lost",
       [&](X01GameModel& row) {
         const std::int64_t visit = row.players[0].gameScore.target()->scoreLog[0].id;
         store->runInTransaction(objectstore::TxMode::write,
                                 [&] { store->box<X01PlayerScoreLogScoreModel>().remove(visit); });
       }},
      {"a visit row of another game's log names this game's score",
       [&](X01GameModel& row) {
         store->runInTransaction(objectstore::TxMode::write, [&] {
           // The first visit of the last game with a human player, which loses it.
           for (auto it = mine.rbegin(); it != mine.rend(); ++it) {
             std::optional<X01GameModel> sound = store->box<X01GameModel>().get(it->first);
             if (sound->players.empty()) continue;
             X01PlayerLegsAndSetsLogsModel visit = sound->players[0].gameScore.target()->legsAndSetsLogs[0];
             // The copied visit keeps its row id, so the put moves the row instead of adding one:
             // this game gains a foreign visit and the other loses its own. Both then count as
             // damaged, hence the extra insert. The donor is searched from the end, away from the
             // games the cases take from the front.
             visit.gameScore.setTargetId(row.players[0].gameScore.targetId());
             store->box<X01PlayerLegsAndSetsLogsModel>().put(visit);
             damaged.insert(sound->id);
             return;
           }
         });
       }},
  };
  std::size_t next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The next of the user's games with a human player.
    std::optional<X01GameModel> row;
    while (next < mine.size()) {
      row = store->box<X01GameModel>().get(mine[next++].first);
      if (!row->players.empty()) break;
    }
    ASSERT_FALSE(row->players.empty());
    c.damage(*row);
    damaged.insert(row->id);

    try {
      repository.findById(row->id).result();
      ADD_FAILURE() << "the game read whole";
    } catch (const std::exception& e) {
      // The kinds of damage may surface as different exceptions, so the test asks whether the
      // error is classed as stored data damage instead of expecting one type.
      EXPECT_TRUE(isStoredDataDamage(e)) << e.what();
    }
    const auto page = repository.findSummaryPage(PageQuery{1, {}, 0, 0}, user).result();
    EXPECT_EQ(page.unreadable, 0);
    ASSERT_EQ(page.games.size(), mine.size());
    std::vector<std::int64_t> listedIds;
    for (const GameSummary& game : page.games) listedIds.push_back(game.id);
    const auto marked = repository.findDamaged(listedIds).result();
    // All listed ids were asked about, so equality also shows that no sound neighbour is marked.
    // Comparing as sets leaves the order open.
    EXPECT_EQ(std::set<std::int64_t>(marked.begin(), marked.end()), damaged);
    const auto listed =
        std::find_if(page.games.begin(), page.games.end(), [&](const auto& g) { return g.id == row->id; });
    ASSERT_NE(listed, page.games.end());
    // next already points past the chosen game, hence the minus one. With next at 4, for example,
    // the damaged game is mine[3].
    EXPECT_EQ(listed->participants, summaryOf(mine[next - 1].second.copyWith({.id = row->id})).participants)
        << "a damaged game is listed with its own rows";
  }
  // This may be the very game that gave up its visit above, in which case the delete has to work
  // on a damaged game as well.
  const std::int64_t gone = mine.back().first;
  repository.deleteByIds({gone}).waitForFinished();
  EXPECT_FALSE(repository.findById(gone).result());
}

// A game damaged below its own rows is told from a sound one in a read transaction and in a write
// one alike: each reads on after the damage as it can.
TEST_F(X01GamesRepositoryTest, TellsTheGamesDamagedBelowTheirRowsInAReadAndAWriteTransaction) {
  const std::int64_t sound = repository.save(makeX01Game({}), user).result();
  const std::int64_t damaged = repository.save(makeX01Game({}), user).result();
  // Damages the first player's row, one level below the game row, which itself stays readable.
  damageRow<X01PlayerModel>(store->runInTransaction(objectstore::TxMode::read, [&] {
    return store->box<X01GameModel>().get(damaged)->players.begin()->id;
  }));
  for (const auto mode : {objectstore::TxMode::read, objectstore::TxMode::write}) {
    SCOPED_TRACE(mode == objectstore::TxMode::read ? "reading" : "writing");
    const auto found = store->runInTransaction(mode, [&] {
      // Called directly and not through the repository, because it runs inside the transaction its
      // caller opened and the test has to choose the mode.
      return GamesQuery<X01StoredGame>::findDamagedInTransaction(*store, {sound, damaged});
    });
    EXPECT_EQ(found, std::vector<std::int64_t>{damaged});
  }
}

}  // namespace
}  // namespace qv::testing
