/*
 * Saves the cricket statistics of single games for players and teams, then checks both what the
 * repositories return and which rows lie underneath. A built game is unpacked into its players and
 * teams, and each list is saved together with the game and the user. Saving a game again must
 * rewrite its rows, while reading gathers the rows of many games by participant and day. Child
 * rows are counted separately in the boxes.
 */
#include "repositories/cricket/cricket_agg_stats_repository.h"

#include <gtest/gtest.h>

#include "repositories/cricket/cricket_agg_stats_store.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/cricket_game_builder.h"

namespace qv::testing {
namespace {

using K = CricketKind;

class CricketAggStatsRepositoryTest : public StoreFixture {
 protected:
  CricketAggStatsRepositoryTest() : StoreFixture("cricketagg") {}

  // These counts go to the boxes directly, because child rows left without a parent would not show
  // in what the repositories return.
  std::size_t playerRows() { return store->box<CricketPlayerAggStatsModel>().count(); }
  std::size_t playerChildren() { return store->box<CricketPlayerAggStatsTargetNumbersModel>().count(); }
  std::size_t teamChildren() { return store->box<CricketTeamAggStatsTargetNumbersModel>().count(); }

  // Solo players, then the members of every team, as the controller hands them over.
  static std::vector<CricketPlayer> playersOf(const CricketGame& game) {
    std::vector<CricketPlayer> out;
    for (const auto& [uid, p] : game->participants) {
      // Bots are not taken: a game with a player, a team and a bot gives three entries, the player
      // and the team's two members.
      if (p.player()) out.push_back(*p.player());
    }
    for (const auto& [uid, p] : game->participants) {
      if (p.team()) {
        for (const auto& m : (*p.team())->players) out.push_back(m);
      }
    }
    return out;
  }
  static std::vector<CricketTeam> teamsOf(const CricketGame& game) {
    std::vector<CricketTeam> out;
    for (const auto& [uid, p] : game->participants) {
      if (p.team()) out.push_back(*p.team());
    }
    return out;
  }

  CricketPlayerAggStatsRepositoryImpl players{holder};
  CricketTeamAggStatsRepositoryImpl teams{holder};
};

// Children per row: the total and one per entry of the per-number map (0, 20, 19, 25).
constexpr std::size_t kChildrenPerRow = 5;

TEST_F(CricketAggStatsRepositoryTest, ASecondSaveRewritesTheGamesRowsInPlaceWithoutOrphans) {
  const CricketGame game = makeCricketGame({.kinds = {K::player, K::team, K::bot}});
  const auto list = playersOf(game);
  ASSERT_EQ(list.size(), 3u);
  players.saveGameStatistics(list, game, user).waitForFinished();
  teams.saveGameStatistics(teamsOf(game), game, user).waitForFinished();
  EXPECT_EQ(playerRows(), 3u);
  // Three player rows with five children each make 15; the single team row has 5.
  EXPECT_EQ(playerChildren(), 3 * kChildrenPerRow);
  EXPECT_EQ(teamChildren(), kChildrenPerRow);
  const auto first = store->box<CricketPlayerAggStatsModel>().getAll();

  auto renamed = list;
  // Carries id 0 but the old uid, so the save must recognise the row by participant and game and
  // not by row id. Name and statistics change, to show that the row was really rewritten.
  const CricketPlayer changed(
      {.id = 0, .name = "Renamed", .uid = list[0]->uid, .gameStatistics = cricketdetail::gameStats({}, 30)});
  renamed[0] = changed;
  players.saveGameStatistics(renamed, game, user).waitForFinished();
  teams.saveGameStatistics(teamsOf(game), game, user).waitForFinished();
  EXPECT_EQ(playerRows(), 3u);
  // Still 15, not 20 or 30: the children of the first save were replaced along with their rows.
  EXPECT_EQ(playerChildren(), 3 * kChildrenPerRow);
  EXPECT_EQ(teamChildren(), kChildrenPerRow);
  const auto again = store->box<CricketPlayerAggStatsModel>().getAll();
  ASSERT_EQ(again.size(), first.size());
  EXPECT_EQ(again[0].name, "Renamed");
  EXPECT_EQ(again[0].rounds, changed->gameStatistics->matchStats->rounds);
  EXPECT_EQ(again[0].uid, first[0].uid);
  EXPECT_EQ(again[0].gameUid, first[0].gameUid);
}

TEST_F(CricketAggStatsRepositoryTest, PagesGroupByParticipantAndDayAndKeepTheMisses) {
  const User other = storeUser("other_user");
  std::vector<CricketGame> games;
  // Integer division makes i / 2 run 0, 0, 1, 1, so the last two games are moved by 86'400'000 ms,
  // one day. i * 60'000 sets consecutive games a further minute apart.
  for (int i = 0; i < 4; ++i) {
    // Two games a day: the first two on one day, the next two on the next.
    games.push_back(makeCricketGame(
        {.kinds = {K::player, K::player}, .dateMs = 1'700'000'000'000 + (i / 2) * 86'400'000 + i * 60'000}));
  }
  // The same two people in every game.
  const auto people = playersOf(games[0]);
  for (auto& game : games) {
    std::vector<CricketPlayer> list;
    for (std::size_t k = 0; k < people.size(); ++k) {
      // Each game was built with players of its own. Its statistics are kept but filed under the
      // first game's people, so that the rows of four games belong to the same two participants.
      const CricketPlayer p = playersOf(game)[k];
      list.push_back(CricketPlayer({.name = people[k]->name,
                                    .uid = people[k]->uid,
                                    .color = people[k]->color,
                                    .gameStatistics = p->gameStatistics}));
    }
    players.saveGameStatistics(list, game, user).waitForFinished();
  }
  // The same game saved for a second user; it must not raise any number read for the first.
  players.saveGameStatistics(playersOf(games[0]), games[0], other).waitForFinished();

  // Four games with two players make eight rows for this user, yet the count is 2 because it
  // counts participants.
  EXPECT_EQ(players.count(CountQuery{}, user->id).result(), 2);
  // A limit of 0 does not mean an empty page: both participants come back.
  const auto page = players.findPage(PageQuery{0, {}, 0, 0}, user->id).result().rows;
  ASSERT_EQ(page.size(), 2u);
  const auto& firstPerson = page.at(people[0]->uid);
  ASSERT_EQ(firstPerson->aggregatedStatistics.size(), 2u) << "two days";
  for (const auto& [day, records] : firstPerson->aggregatedStatistics) {
    ASSERT_EQ(records.size(), 2u);
    // Serves as the expectation for both days, which relies on the builder giving the first player
    // equal statistics in each game.
    const auto& expected = playersOf(games[0])[0]->gameStatistics->matchStats;
    EXPECT_EQ(records[0]->singlesDoublesTrebles, expected->singlesDoublesTrebles) << "0 (misses) reads back";
    EXPECT_EQ(records[0]->singlesDoublesTreblesTotal, expected->singlesDoublesTreblesTotal);
  }
  // A record carries the uid of its game, and the earliest game comes first on the first day.
  EXPECT_EQ(firstPerson->aggregatedStatistics.begin()->second[0]->uid, games[0]->uid);

  // Offset and limit count participants, as the count does.
  const auto second = players.findPage(PageQuery{0, {}, 1, 1}, user->id).result().rows;
  ASSERT_EQ(second.size(), 1u);
  EXPECT_TRUE(second.contains(people[1]->uid));
  // The two people differ in name, so the filter leaves one; here the count does respect filters.
  const FilterMap named{{"name", {{FilterKind::equals, std::string(people[1]->name), false}}}};
  EXPECT_EQ(players.count(CountQuery{0, named}, user->id).result(), 1);
}

TEST_F(CricketAggStatsRepositoryTest, DeletesRemoveRowsWithTheirChildren) {
  const CricketGame a = makeCricketGame({.kinds = {K::player, K::team}});
  const CricketGame b = makeCricketGame({.kinds = {K::player, K::player}});
  players.saveGameStatistics(playersOf(a), a, user).waitForFinished();
  players.saveGameStatistics(playersOf(b), b, user).waitForFinished();
  teams.saveGameStatistics(teamsOf(a), a, user).waitForFinished();
  const auto rows = store->box<CricketPlayerAggStatsModel>().getAll();
  // The first game gives a solo player and two team members, the second two players: five rows.
  ASSERT_EQ(rows.size(), 5u);

  // 999'999 matches no row and must not disturb the call. Deleting the first and the last of five
  // leaves three, with 15 children.
  players.deleteByIds({rows[0].id, 999'999, rows[4].id}).waitForFinished();
  EXPECT_EQ(playerRows(), 3u);
  EXPECT_EQ(playerChildren(), 3 * kChildrenPerRow);

  players.deleteAll().waitForFinished();
  teams.deleteAll().waitForFinished();
  // The counts are unsigned, so their sum is zero only if each of them is.
  EXPECT_EQ(playerRows() + playerChildren() + teamChildren(), 0u);
  EXPECT_EQ(store->box<CricketTeamAggStatsModel>().count(), 0u);
}

}  // namespace
}  // namespace qv::testing
