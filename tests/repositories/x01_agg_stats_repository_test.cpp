/*
 * Saves the statistics of X01 games through the player and team repositories and reads them back
 * as stored rows, pages and counts. A save keeps one row per user, game and participant, each with
 * seven child records; a page groups the rows by participant uid, then start score, then local
 * day. The repositories answer with futures, so the tests wait for a save to finish before they
 * read or damage its rows. A damaged row is expected to be left out and counted, while another
 * store failure has to reach the caller.
 */
#include "repositories/x01/x01_agg_stats_repository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/objectstore/errors.h"
#include "repositories/x01/x01_agg_stats_store.h"
#include "repositories/x01/x01_entity_family.h"
#include "store/schema/query_properties.h"
#include "tests/repositories/failing_statistics_reads.h"
#include "tests/repositories/x01_store_fixture.h"
#include "tests/support/x01_game_builder.h"

namespace qv::testing {
namespace {

using K = X01Kind;

// The counting helpers look straight into the store's boxes, past the repositories, so they also
// see what a page would leave out.
class X01AggStatsRepositoryTest : public X01StoreFixture {
 protected:
  // Rows and child records of the player side.
  std::size_t playerRows() { return store->box<X01PlayerAggStatsModel>().count(); }
  // Sums whole boxes instead of following the rows' links, so a child whose row is gone still
  // counts. The helper's pointer argument serves only for its type, which decltype turns into the
  // box to count.
  std::size_t playerChildren() {
    std::size_t n = 0;
    forEachStatsChildType<X01PlayerAggStatsModel>(
        [&](auto* type) { n += store->box<std::remove_pointer_t<decltype(type)>>().count(); });
    return n;
  }
  std::size_t teamChildren() {
    std::size_t n = 0;
    forEachStatsChildType<X01TeamAggStatsModel>(
        [&](auto* type) { n += store->box<std::remove_pointer_t<decltype(type)>>().count(); });
    return n;
  }

  // Lists the single players first and the team members after them, and leaves out bots, so an
  // index here need not match the participant order. Player, team, player, bot gives the two
  // players, then the team's two members.
  static std::vector<X01Player> playersOf(const X01Game& game) {
    std::vector<X01Player> out;
    for (const auto& [uid, p] : game->participants) {
      if (p.player()) out.push_back(*p.player());
    }
    for (const auto& [uid, p] : game->participants) {
      if (p.team()) {
        for (const auto& m : (*p.team())->players) out.push_back(m);
      }
    }
    return out;
  }

  // Presets start score 501; a test that wants another one overwrites the field afterwards.
  AggStatsPageQuery page(std::int64_t offset, std::int64_t limit, FilterMap filters = {}) {
    AggStatsPageQuery q;
    q.filters = std::move(filters);
    q.offset = offset;
    q.limit = limit;
    q.gamePoints = 501;
    return q;
  }
  // Uses the same start score as page, so a count and a page with equal filters cover the same
  // participants.
  AggStatsCountQuery countQuery(FilterMap filters = {}) {
    AggStatsCountQuery q;
    q.filters = std::move(filters);
    q.gamePoints = 501;
    return q;
  }

  // Both repositories share the base fixture's holder and so write to the store that the helpers
  // above count in.
  X01PlayerAggStatsRepositoryImpl players{holder};
  X01TeamAggStatsRepositoryImpl teams{holder};
};

TEST_F(X01AggStatsRepositoryTest, ASecondSaveRewritesTheGamesRowsInPlaceWithoutOrphans) {
  const X01Game game = makeX01Game({.kinds = {K::player, K::team, K::player, K::bot}});
  const auto list = playersOf(game);
  ASSERT_EQ(list.size(), 4u);
  players.saveGameStatistics(list, game, user).waitForFinished();
  // Picks the team by its place, second among the kinds above. The dereference has no check of its
  // own, so reordering the kinds would break this line.
  const std::vector<X01Team> teamList = {*game->participants.at(game->participants.keys()[1]).team()};
  teams.saveGameStatistics(teamList, game, user).waitForFinished();
  EXPECT_EQ(playerRows(), 4u);
  EXPECT_EQ(playerChildren(), 4u * 7u);
  EXPECT_EQ(store->box<X01TeamAggStatsModel>().count(), 1u);
  EXPECT_EQ(teamChildren(), 7u);
  const auto firstRows = store->box<X01PlayerAggStatsModel>().getAll();
  EXPECT_EQ(firstRows[0].gameUid, game->uid);
  EXPECT_EQ(firstRows[0].gamePoints, 501);
  EXPECT_EQ(firstRows[0].user.targetId(), user->id);

  // Saved again (the game uid in another letter case) with a renamed first player.
  auto renamed = list;
  // Keeps the uid and changes the name, since the second save has to find the old row by uid.
  renamed[0] = X01Player({.name = "Renamed",
                          .uid = list[0]->uid,
                          .color = list[0]->color,
                          .gameScore = list[0]->gameScore,
                          .gameStatistics = list[0]->gameStatistics});
  // If the game uid were matched by exact text, this save would add four more rows and the size
  // check below would fail.
  std::string upper = game->uid;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  const X01Game sameGame(
      {.participants = game->participants, .settings = game->settings, .date = game->date, .uid = upper});
  players.saveGameStatistics(renamed, sameGame, user).waitForFinished();
  teams.saveGameStatistics(teamList, sameGame, user).waitForFinished();
  const auto again = store->box<X01PlayerAggStatsModel>().getAll();
  ASSERT_EQ(again.size(), 4u);
  // An unchanged id and uid show that the old row was updated, not deleted and written anew.
  EXPECT_EQ(again[0].id, firstRows[0].id);
  EXPECT_EQ(again[0].uid, firstRows[0].uid);
  EXPECT_EQ(again[0].name, "Renamed");
  EXPECT_EQ(playerChildren(), 4u * 7u);
  EXPECT_EQ(teamChildren(), 7u);

  // Another user's save of the same game makes rows of its own.
  players.saveGameStatistics(list, game, storeUser("someone")).waitForFinished();
  // Four rows for each of the two users.
  EXPECT_EQ(playerRows(), 8u);
}

// Every figure of a record as text, without the ids and uids the store gives.
std::string figuresOf(const X01Statistics& s) {
  // A missing figure prints as a dash, so it cannot pass for a stored zero. to_string writes six
  // decimals, and smaller differences go unnoticed.
  const auto real = [](const std::optional<double>& v) { return v ? std::to_string(*v) : std::string("-"); };
  const auto mam = [&](const MinAvgMax& m) { return real(m->min) + "/" + real(m->avg) + "/" + real(m->max); };
  const ScoreIntervals& si = s->scoreIntervals;
  const CheckoutIntervals& ci = s->checkoutIntervals;
  std::ostringstream out;
  out << "rounds " << s->rounds << " legs " << s->legsWon << " sets " << s->setsWon << " matches "
      << s->matchesWon << " break " << s->breakOfThrow << " hold " << s->holdOfThrow << " date "
      << s->date.millisecondsSinceEpoch() << " round " << mam(s->roundScore) << " first9 "
      << real(s->first9dartsAvg) << " dart " << mam(s->oneDartScore) << " perLeg " << mam(s->dartsPerLeg)
      << " checkout " << mam(s->checkout) << " hits " << s->hitAttempts->hit << "/"
      << s->hitAttempts->attempts << " scores " << si->s0 << "," << si->s1_29 << "," << si->s30_59 << ","
      << si->s60_99 << "," << si->s100_139 << "," << si->s140_179 << "," << si->s180 << " checkouts "
      << ci->c39 << "," << ci->c40_69 << "," << ci->c70_99 << "," << ci->c100_129 << "," << ci->c130_169
      << "," << ci->c170;
  return out.str();
}

// A stored row reads back as the match figures it was made of, every one of them.
TEST_F(X01AggStatsRepositoryTest, ARowReadsBackEveryFigureOfItsMatch) {
  const X01Game game = makeX01Game({.kinds = {K::player, K::player}});
  const auto cast = playersOf(game);
  players.saveGameStatistics(cast, game, user).waitForFinished();
  const auto rows = players.findPage(page(0, 10), user->id).result().rows;
  ASSERT_EQ(rows.size(), cast.size());
  for (const X01Player& player : cast) {
    SCOPED_TRACE(player->name);
    const auto* row = rows.get(player->uid);
    ASSERT_NE(row, nullptr);
    const auto* days = (*row)->aggregatedStatistics.get(501);
    ASSERT_NE(days, nullptr);
    ASSERT_EQ(days->size(), 1u);
    // One saved game gives one day with one record, so the first entry is the match to compare.
    const std::vector<X01Statistics>& records = days->begin()->second;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(figuresOf(records.front()), figuresOf(player->gameStatistics->matchStats));
  }
}

TEST_F(X01AggStatsRepositoryTest, PagesCountParticipantsAsTheCountDoes) {
  // Games at local times; two of them a minute apart across midnight.
  const std::int64_t day = DateTime::local(2024, 3, 10, 23, 59).millisecondsSinceEpoch();
  // Records are grouped by local day, so the times are built as local ones: 23:59 and 0:01 fall on
  // different days in whatever time zone the test runs.
  const std::int64_t next = DateTime::local(2024, 3, 11, 0, 1).millisecondsSinceEpoch();
  const X01Game g1 = makeX01Game({.kinds = {K::player, K::player, K::player}, .dateMs = day});
  const auto cast = playersOf(g1);
  struct Played {
    std::int64_t dateMs;
    std::vector<std::size_t> who;
  };
  // The numbers are indexes into cast. Player 0 is in three games, player 1 in three and player 2
  // in one, which makes seven rows; counting rows instead of participants would give 7, not 3.
  const std::vector<Played> games = {{day, {0, 1, 2}}, {day + 1000, {0}}, {next, {0, 1}}, {next + 5000, {1}}};
  for (const auto& played : games) {
    const X01Game g = makeX01Game({.kinds = {K::player}, .dateMs = played.dateMs});
    std::vector<X01Player> who;
    // Takes the players of the first game, not those of g, so the same uids recur from game to
    // game.
    for (auto i : played.who) who.push_back(cast[i]);
    players.saveGameStatistics(who, g, user).waitForFinished();
  }
  // A row without a participant uid belongs to nobody: it appears neither in the count nor in the
  // pages below.
  const X01Game nameless = makeX01Game({.kinds = {K::player}, .dateMs = next + 9000});
  players.saveGameStatistics({X01Player({.name = "no uid", .uid = ""})}, nameless, user).waitForFinished();

  EXPECT_EQ(players.count(countQuery(), user->id).result(), 3);
  std::vector<std::string> seen;
  // Offset and limit apply to participants, not rows: offsets 0 and 2 with limit 2 give two
  // participants and then one. Paging over rows could list a uid in seen twice.
  for (std::int64_t offset = 0; offset < 4; offset += 2) {
    const auto items = players.findPage(page(offset, 2), user->id).result().rows;
    EXPECT_LE(items.size(), 2u);
    for (const auto& [uid, item] : items) seen.push_back(uid);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{cast[0]->uid, cast[1]->uid, cast[2]->uid}));

  const auto all = players.findPage(page(0, 1000), user->id).result().rows;
  const auto& first = all.at(cast[0]->uid);
  const auto& days = first->aggregatedStatistics.at(501);
  // Player 0 has games at 23:59:00 and 23:59:01 on March 10 and one at 0:01 on March 11, hence two
  // days with two records and one. The key of a day is its local midnight.
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days.keys()[0], DateTime::local(2024, 3, 10));
  EXPECT_EQ(days.at(DateTime::local(2024, 3, 10)).size(), 2u);
  EXPECT_EQ(days.at(DateTime::local(2024, 3, 11)).size(), 1u);
  // The item carries the id of the first record of its earliest day.
  EXPECT_EQ(first->id, days.front().second.front()->id);

  const FilterMap byName{{"name", {{FilterKind::endsWith, std::string("2"), false, FilterOperator::and_}}}};
  EXPECT_EQ(players.count(countQuery(byName), user->id).result(), 1);
  EXPECT_EQ(players.findPage(page(0, 10, byName), user->id).result().rows.keys(),
            std::vector<std::string>{cast[2]->uid});
  EXPECT_EQ(players.count(countQuery(), storeUser("nobody")->id).result(), 0);
}

TEST_F(X01AggStatsRepositoryTest, StartScoreZeroReadsEveryStartScoreOfAParticipant) {
  const X01Game g501 = makeX01Game({.kinds = {K::player, K::player}});
  const auto cast = playersOf(g501);
  players.saveGameStatistics(cast, g501, user).waitForFinished();
  const X01Game g301 = makeX01Game({.kinds = {K::player}, .points = 301, .dateMs = 1'700'100'000'000});
  players.saveGameStatistics({cast[0]}, g301, user).waitForFinished();

  AggStatsPageQuery any = page(0, 1000);
  any.gamePoints = 0;
  AggStatsCountQuery anyCount = countQuery();
  anyCount.gamePoints = 0;
  // Player 0 has a row under 501 and one under 301 but counts once, so three rows give 2.
  EXPECT_EQ(players.count(anyCount, user->id).result(), 2);
  const auto all = players.findPage(any, user->id).result().rows;
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.at(cast[0]->uid)->aggregatedStatistics.keys(), (std::vector<std::int64_t>{501, 301}));
  EXPECT_EQ(all.at(cast[1]->uid)->aggregatedStatistics.keys(), std::vector<std::int64_t>{501});

  AggStatsPageQuery only301 = page(0, 1000);
  only301.gamePoints = 301;
  EXPECT_EQ(players.findPage(only301, user->id).result().rows.keys(), std::vector<std::string>{cast[0]->uid});
}

// Six 501 games of three players and a 301 game; rows are damaged one after the other, first one
// the store's own check rejects (which stops the store's query), then one whose date no reader
// accepts. Each leaves out only its own record and is counted; the order (by name either way, each
// one's days oldest first), start score and the name filter still hold.
TEST_F(X01AggStatsRepositoryTest, ADamagedRowLeavesOutOnlyItsOwnRecordAndIsCounted) {
  const X01Game first = makeX01Game({.kinds = {K::player, K::player, K::player}});
  const auto cast = playersOf(first);
  const std::int64_t day = DateTime::local(2024, 5, 1, 12).millisecondsSinceEpoch();
  // One game a day for six days, 86,400,000 ms apart. Starting at noon leaves room for a clock
  // change of an hour without moving a game to a neighbouring day.
  for (int i = 0; i < 6; ++i) {
    const X01Game g = makeX01Game({.kinds = {K::player}, .dateMs = day + std::int64_t{i} * 86'400'000});
    players.saveGameStatistics(cast, g, user).waitForFinished();
  }
  // Gives player 0 a 301 row that must stay out of the 501 pages, also once rows are damaged.
  players.saveGameStatistics({cast[0]}, makeX01Game({.kinds = {K::player}, .points = 301}), user)
      .waitForFinished();
  const User someone = storeUser("someone");
  players.saveGameStatistics(cast, first, someone).waitForFinished();
  auto& box = store->box<X01PlayerAggStatsModel>();
  // Finds a player's 501 row by its place among this user's rows, counted from 0 in saving order.
  // It goes through the whole box, so both ids are looked up before the first damage.
  const auto rowOf = [&](const X01Player& who, int game) {
    std::vector<std::int64_t> ids;
    for (const auto& row : box.getAll()) {
      if (row.playerUid == who->uid && row.gamePoints == 501 && row.user.targetId() == user->id)
        ids.push_back(row.id);
    }
    return ids.at(static_cast<std::size_t>(game));
  };
  const std::int64_t checkFails = rowOf(cast[1], 3), dateFails = rowOf(cast[0], 2);
  const auto damageDate = [&] {
    testing::writeUnreadableDate(*store, box.entityId(), dateFails,
                                 X01PlayerAggStatsModelQuery::date().slot());
  };
  // Counts over every start score and day, so a 301 record that slipped in would raise player 0's
  // number.
  const auto records = [](const X01PlayerAggregatedStatistics& item) {
    std::size_t n = 0;
    for (const auto& [points, days] : item->aggregatedStatistics) {
      for (const auto& [when, list] : days) n += list.size();
    }
    return n;
  };
  const FilterMap byName{{"name", {{FilterKind::endsWith, std::string("2"), false, FilterOperator::and_}}}};
  struct Step {
    std::function<void()> damage;
    std::int64_t unreadable;
    std::vector<std::size_t> records;  // per player, in cast order
  };
  // The damage adds up. The first step hits a row of player 1, whose six records become five; the
  // second hits one of player 0 while player 1 stays at five, so the unreadable count goes from 1
  // to 2.
  const std::vector<Step> steps = {{[&] { damageRow<X01PlayerAggStatsModel>(checkFails); }, 1, {6, 5, 6}},
                                   {damageDate, 2, {5, 5, 6}}};
  for (const Step& step : steps) {
    step.damage();
    for (int sortFlags : {0, 1}) {
      auto query = page(0, 1000);
      query.sortFlags = sortFlags;
      const auto read = players.findPage(query, user->id).result();
      EXPECT_EQ(read.unreadable, step.unreadable);
      // The cast's names ascend with their index, so cast order is name order; flag 1 reverses the
      // participants but not the days within each.
      std::vector<std::string> inNameOrder = {cast[0]->uid, cast[1]->uid, cast[2]->uid};
      if (sortFlags == 1) std::reverse(inNameOrder.begin(), inNameOrder.end());
      ASSERT_EQ(read.rows.keys(), inNameOrder);
      for (std::size_t i = 0; i < cast.size(); ++i) {
        const auto& item = read.rows.at(cast[i]->uid);
        EXPECT_EQ(records(item), step.records[i]) << i;
        EXPECT_EQ(item->aggregatedStatistics.keys(), std::vector<std::int64_t>{501});
        const auto days = item->aggregatedStatistics.at(501).keys();
        EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
      }
    }
    // Each player still has readable rows, so the number of participants stays at 3.
    EXPECT_EQ(players.count(countQuery(), user->id).result(), 3);
    const auto named = players.findPage(page(0, 10, byName), user->id).result();
    EXPECT_EQ(named.rows.keys(), std::vector<std::string>{cast[2]->uid});
    EXPECT_EQ(records(named.rows.at(cast[2]->uid)), 6u);
  }
  // Another user's page meets none of the damaged rows.
  const auto theirs = players.findPage(page(0, 1000), someone->id).result();
  // This user saved one game, which gives one row for each of its three players.
  EXPECT_EQ(theirs.rows.size(), 3u);
  EXPECT_EQ(theirs.unreadable, 0);
}

// Only a damaged row is left out of the page and the count, and counted; any other failure inside
// their transaction (a failing disk, a closed store) fails them with its error, never reads as a user
// without statistics.
TEST_F(X01AggStatsRepositoryTest, OnlyADamagedRowIsLeftOutAnyOtherFailureFailsThePageAndTheCount) {
  const X01Game game = makeX01Game({.kinds = {K::player, K::player, K::player}});
  const auto cast = playersOf(game);
  players.saveGameStatistics(cast, game, user).waitForFinished();
  const std::int64_t firstRow = store->box<X01PlayerAggStatsModel>().getAll().front().id;
  FailingReadsX01PlayerAggStatsRepository failing{holder};
  // Generic because the page and count futures hold different result types. It returns the kind of
  // a store error, or nothing on success; another type of exception passes through and fails the
  // test.
  const auto failedWith = [](auto future) -> std::optional<objectstore::StoreErrorKind> {
    try {
      future.waitForFinished();
    } catch (const objectstore::StoreError& e) {
      return e.kind();
    }
    return std::nullopt;
  };
  const struct {
    const char* name;
    std::exception_ptr failure;  // none: the first row is damaged
    std::optional<objectstore::StoreErrorKind> failsWith;
  } cases[] = {
      {"a failing disk",
       std::make_exception_ptr(objectstore::StorageError("get failed", EIO, "Input/output error")),
       objectstore::StoreErrorKind::storage},
      {"a closed store", std::make_exception_ptr(objectstore::StateError("The store is closed")),
       objectstore::StoreErrorKind::state},
      {"a damaged row", nullptr, std::nullopt},
  };
  // The damaged row has to be the last case: the damage stays in the store, and each pass starts
  // by expecting three readable rows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failing.findPage(page(0, 10), user->id).result().rows.size(), 3u);
    // The failure is static, shared by all instances rather than held by this repository. It is
    // therefore set after the successful read and cleared at the end of the pass, or the next pass
    // would fail at its first read.
    FailingReadsSide::failure = c.failure;
    if (!c.failure) damageRow<X01PlayerAggStatsModel>(firstRow);
    EXPECT_EQ(failedWith(failing.findPage(page(0, 10), user->id)), c.failsWith);
    EXPECT_EQ(failedWith(failing.count(countQuery(), user->id)), c.failsWith);
    // Here each player has a single row, so the one whose row is damaged vanishes from both page
    // and count: two remain and one is reported unreadable.
    if (!c.failsWith) {
      const auto read = failing.findPage(page(0, 10), user->id).result();
      EXPECT_EQ(read.rows.size(), 2u);
      EXPECT_EQ(read.unreadable, 1);
      EXPECT_EQ(failing.count(countQuery(), user->id).result(), 2);
    }
    FailingReadsSide::failure = nullptr;
  }
}

TEST_F(X01AggStatsRepositoryTest, DeletesTakeTheChildRecordsWithThem) {
  const X01Game game = makeX01Game({.kinds = {K::player, K::player, K::player}});
  players.saveGameStatistics(playersOf(game), game, user).waitForFinished();
  const auto rows = store->box<X01PlayerAggStatsModel>().getAll();
  // No row has the id 424242; the delete has to pass over it and still remove the first row.
  players.deleteByIds({rows[0].id, 424242}).waitForFinished();
  EXPECT_EQ(playerRows(), 2u);
  // Two rows are left with seven children each, 14 in all; 21 would mean the deleted row's
  // children stayed behind.
  EXPECT_EQ(playerChildren(), 2u * 7u);

  players.deleteAll().waitForFinished();
  EXPECT_EQ(playerRows(), 0u);
  EXPECT_EQ(playerChildren(), 0u);
}

}  // namespace
}  // namespace qv::testing
