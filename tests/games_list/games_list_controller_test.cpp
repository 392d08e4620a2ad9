/*
 * Runs the X01 games list controller over a real store and checks its paging, sorting, search,
 * damage marks, reaction to saved games and deletes. Tests seed games through the writer, then add
 * events to the controller or publish a saved game on the bus. Emitted states bump a shared
 * counter, and the helpers wait for it to move before the test reads the state. Expected orders
 * follow from the seeding, which dates games one minute apart, so a game's index in the seeded
 * list is also its place in an oldest-first list.
 */
#include <gtest/gtest.h>

#include <QFuture>
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/cricket_game.h"
#include "games_list/x01_games_list_controller.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_store.h"
#include "session/app_event_bus.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/x01_game_builder.h"

namespace qv {
namespace {

constexpr std::int64_t kMinute = 60'000;

FilterMap participantsContain(const std::string& text) {
  FilterMap filters;
  filters.set("participants", {GridFilterCondition{.kind = FilterKind::contains, .value = text}});
  return filters;
}

// Keeps the order of the list, so comparing two results checks the sort as well as the content.
std::vector<std::string> uidsOf(const std::vector<GameSummary>& games) {
  std::vector<std::string> uids;
  for (const GameSummary& g : games) uids.push_back(g.uid);
  return uids;
}

// An X01 games repository over the store whose deletes fail, as a store that cannot be written.
class FailingDeleteRepository final
    : public StoreGamesRepository<X01StoredGame, X01GamesRepository, X01GameStatisticsRows> {
 public:
  using StoreGamesRepository::StoreGamesRepository;
  // Fails through the returned future, not by throwing from the call, and leaves the inherited
  // reads working, so a list can load normally and fail only on delete.
  QFuture<void> deleteByIds(const std::vector<std::int64_t>&) override {
    return QtFuture::makeExceptionalFuture<void>(
        std::make_exception_ptr(std::runtime_error("store unavailable")));
  }
};

// The X01 list controller over a real store on a temporary folder.
class GamesListControllerTest : public testing::StoreFixture {
 protected:
  GamesListControllerTest() : StoreFixture("gameslist") { testing::ensureQtApplication(); }
  ~GamesListControllerTest() override {
    // Closes the controllers while the repository, the bus and the base fixture's store are still
    // there.
    for (auto& c : controllers_) c->close();
  }

  // Games of `owner`, one minute apart from `firstMs` on, written in one transaction.
  std::vector<X01Game> seed(const User& owner, int count, std::int64_t firstMs,
                            const std::function<void(int, testing::X01GameShape&)>& shape = {}) {
    std::vector<X01Game> seeded;
    store->runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = 0; i < count; ++i) {
        testing::X01GameShape s{
            .setsPlayed = 1, .legsPerSet = 1, .visitsPerLeg = 2, .dateMs = firstMs + i * kMinute};
        // Runs after the defaults are set, so a caller can override any of them for the game at
        // index i, its date included.
        if (shape) shape(i, s);
        const X01Game game = testing::makeX01Game(s);
        const std::int64_t id = X01GameWriter::saveInTransaction(*store, {{}, game, owner});
        // The built game gets the id the writer returned, so callers can look up its rows. Element
        // i is dated firstMs plus i minutes: with i = 3, 180,000 ms later.
        seeded.push_back(game.copyWith({.id = id}));
      }
    });
    return seeded;
  }

  std::shared_ptr<X01GamesListController> controller(
      std::shared_ptr<X01GamesRepository> repository = nullptr) {
    // No repository means the fixture's own; a test passes another to make some operation fail.
    if (!repository) repository = games;
    auto c = std::make_shared<X01GamesListController>(
        std::make_shared<GetGameSummariesUseCase<X01GamesRepository>>(repository),
        std::make_shared<CountX01GamesUseCase>(repository),
        std::make_shared<DeleteX01GamesUseCase>(repository), bus);
    // Subscribed before the controller is handed out, so that the emissions its first event causes
    // are counted.
    subscriptions_.push_back(c->subscribe([this](const GamesListState&) { ++emitted_; }));
    controllers_.push_back(c);
    return c;
  }
  template <class Event>
  void addAndWait(X01GamesListController& c, Event event) {
    // Read before the event is added: an emission during add would otherwise be missed and the
    // wait would run out. A failed ASSERT_TRUE here ends only this helper, not the calling test.
    const int before = emitted_;
    c.add(std::move(event));
    ASSERT_TRUE(testing::waitUntil([&] { return emitted_ > before; }));
  }
  void publishAndWait(SavedGame game) {
    const int before = emitted_;
    bus->publishGameSaved(std::move(game));
    ASSERT_TRUE(testing::waitUntil([&] { return emitted_ > before; }));
  }

  std::shared_ptr<X01GamesRepository> games = std::make_shared<X01GamesRepositoryImpl>(holder);
  std::shared_ptr<AppEventBus> bus = std::make_shared<AppEventBus>();
  std::vector<std::shared_ptr<X01GamesListController>> controllers_;
  std::vector<Subscription> subscriptions_;
  // Counts the emissions of all controllers of a test together, so it tells that one of them
  // emitted but not which.
  int emitted_ = 0;
};

TEST_F(GamesListControllerTest, PagesTheUsersGamesBySortAndSearchWithoutRepeats) {
  // 30 games more than the 1000 a page holds, so the list needs a second page. The indices 7, 107,
  // and so on up to 1007 get the name Bea, which makes 11 games.
  const auto mine = seed(user, 1030, 1'700'000'000'000, [](int i, testing::X01GameShape& s) {
    if (i % 100 == 7) s.namePrefix = "Bea";
  });
  // Another user's games, dated among the first user's, would show up in the counts below if the
  // query did not keep to its user.
  seed(storeUser("someone else"), 40, 1'700'000'000'000 + 5 * kMinute);
  auto list = controller();

  addAndWait(*list, X01GamesListPageRequested{.user = user, .sortFlags = 1});
  EXPECT_EQ(list->state().totalCount, 1030);
  ASSERT_EQ(list->state().items.size(), 1000u);
  EXPECT_EQ(list->state().items.front().uid, mine.back()->uid) << "newest first";
  // An offset continues the list: the 30 remaining games are appended to the 1000 already there. A
  // request without one, as further down, starts the list over.
  addAndWait(*list, X01GamesListPageRequested{.user = user, .offset = 1000, .sortFlags = 1});
  const auto all = uidsOf(list->state().items);
  ASSERT_EQ(all.size(), 1030u);
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 1030u) << "no game twice";
  EXPECT_EQ(all.back(), mine.front()->uid);

  addAndWait(*list, X01GamesListPageRequested{.user = user, .sortFlags = 0});
  EXPECT_EQ(list->state().items.front().uid, mine.front()->uid) << "oldest first";

  // The search is in lower case while the names start with a capital, so the match must ignore
  // case.
  addAndWait(*list,
             X01GamesListPageRequested{.user = user, .sortFlags = 1, .filters = participantsContain("bea")});
  EXPECT_EQ(list->state().totalCount, 11);
  EXPECT_EQ(list->state().items.size(), 11u);
  for (const GameSummary& g : list->state().items) EXPECT_EQ(g.participants.front().name.substr(0, 3), "Bea");
}

// A page shows from the games' own rows and its damaged games are marked after: also those of a
// page whose marking a further page cut short, never those a new page from the start left out.
TEST_F(GamesListControllerTest, DamagedGamesAreMarkedAfterThePageAlsoWhenAFurtherPageFollowsAtOnce) {
  const auto mine = seed(user, 1030, 1'700'000'000'000);
  std::set<std::int64_t> damaged;
  // Listed oldest first, 5 and 990 fall on the first page (0 to 999) and 1020 on the second.
  for (const std::size_t at : {std::size_t{5}, std::size_t{990}, std::size_t{1020}}) {
    auto row = store->box<X01GameModel>().get(mine[at]->id);
    store->runInTransaction(objectstore::TxMode::write, [&] {
      // Only the linked statistics row goes. The game's own row still reads, so the game is listed
      // first and found damaged later.
      store->box<X01PlayerGameStatsModel>().remove(row->players[0].gameStatistics.targetId());
    });
    damaged.insert(mine[at]->id);
  }
  auto list = controller();
  const auto marked = [&] {
    std::set<std::int64_t> ids;
    for (const GameSummary& g : list->state().items)
      if (g.damaged) ids.insert(g.id);
    return ids;
  };
  // Oldest first: the first page holds two of them, the second the third.
  list->add(X01GamesListPageRequested{.user = user, .sortFlags = 0});
  ASSERT_TRUE(testing::waitUntil([&] { return list->state().items.size() == 1000u; }));
  // Sent as soon as the first page shows, without waiting for its marks, so that the marking of 5
  // and 990 may still be under way when the second page is asked for.
  list->add(X01GamesListPageRequested{.user = user, .offset = 1000, .sortFlags = 0});
  ASSERT_TRUE(testing::waitUntil([&] { return list->state().items.size() == 1030u; }));
  // Compares whole sets, so a sound game marked by mistake fails the test just like a missing
  // mark.
  EXPECT_TRUE(testing::waitUntil([&] { return marked() == damaged; }));
  EXPECT_EQ(list->state().unreadable, 0) << "listed, not left out";
}

// What the list reads of a stored game is what the whole game says of itself.
TEST_F(GamesListControllerTest, ASummaryReadsWhatTheWholeGameHolds) {
  using testing::X01Kind;
  const std::vector<testing::X01GameShape> shapes = {
      {.kinds = {X01Kind::player, X01Kind::player}, .status = GameStatus::finished, .points = 301},
      {.kinds = {X01Kind::team, X01Kind::bot, X01Kind::player}, .status = GameStatus::finished},
      {.kinds = {X01Kind::player, X01Kind::bot}, .status = GameStatus::onGoing, .points = 701},
      {.kinds = {X01Kind::player}, .status = GameStatus::notStarted},
  };
  for (const auto& shape : shapes) {
    const std::int64_t id = games->save(testing::makeX01Game(shape), user).result();
    const X01Game stored = *games->findById(id).result();
    const auto page = games->findSummaryPage(PageQuery{1, {}, 0, 0}, user).result();
    // Looked up by id because the page also holds the games saved for the earlier shapes.
    const auto found =
        std::find_if(page.games.begin(), page.games.end(), [&](const auto& g) { return g.id == id; });
    ASSERT_NE(found, page.games.end());
    const GameSummary& read = *found;
    const GameSummary whole = summaryOf(stored);
    SCOPED_TRACE(read.uid);
    EXPECT_EQ(read.id, id);
    EXPECT_EQ(read.uid, whole.uid);
    EXPECT_EQ(read.date, whole.date);
    EXPECT_EQ(read.status, shape.status);
    EXPECT_EQ(read.points, std::optional<std::int64_t>(shape.points));
    EXPECT_EQ(read.participants, whole.participants);
    EXPECT_EQ(read.winner, whole.winner);
    // A winner is expected exactly for the finished shapes.
    EXPECT_EQ(read.winner.has_value(), shape.status == GameStatus::finished);
  }
}

TEST_F(GamesListControllerTest, ASavedGameEntersWhereTheSortPutsItAndAResavedOneStaysInPlace) {
  const auto stored = seed(user, 5, 1'700'000'000'000);
  for (const int sortFlags : {1, 0}) {
    SCOPED_TRACE(sortFlags);
    auto list = controller();
    // A search goes first so that the plain request after it has to replace its filter; the game
    // saved below must enter the list under the newer request.
    addAndWait(*list, X01GamesListPageRequested{
                          .user = user, .sortFlags = sortFlags, .filters = participantsContain("nobody")});
    addAndWait(*list, X01GamesListPageRequested{.user = user, .sortFlags = sortFlags});
    const auto before = uidsOf(list->state().items);

    // Dated between the second and third stored game.
    testing::X01GameShape shape{.dateMs = 1'700'000'000'000 + kMinute + kMinute / 2};
    X01Game fresh = testing::makeX01Game(shape);
    // The published game needs the id the store gave it, as the list and the delete at the end of
    // the loop go by that id.
    fresh = fresh.copyWith({.id = games->save(fresh, user).result()});
    publishAndWait(std::make_shared<const X01Game>(fresh));
    auto expected = before;
    // The stored games lie at minutes 0 to 4 and the new one at 1.5. Newest first gives 4, 3, 2,
    // 1.5, so index 3; oldest first gives 0, 1, 1.5, so index 2.
    expected.insert(expected.begin() + (sortFlags == 1 ? 3 : 2), fresh->uid);
    EXPECT_EQ(uidsOf(list->state().items), expected);
    EXPECT_EQ(list->state().totalCount, 6);

    // Published with the id of a listed game and not written to the store, so the list must update
    // that entry without adding one or moving it.
    const X01Game resaved = stored[1].copyWith({.status = GameStatus::onGoing});
    publishAndWait(std::make_shared<const X01Game>(resaved));
    EXPECT_EQ(uidsOf(list->state().items), expected);
    EXPECT_EQ(list->state().totalCount, 6);
    const auto at = std::find_if(list->state().items.begin(), list->state().items.end(),
                                 [&](const GameSummary& g) { return g.id == resaved->id; });
    EXPECT_EQ(at->status, GameStatus::onGoing);

    // There is no emission to wait for here, so the loop runs for 50 ms and the counter must not
    // have moved.
    const int emitted = emitted_;
    bus->publishGameSaved(std::make_shared<const CricketGame>(CricketGame()));
    testing::processEventsFor(50);
    EXPECT_EQ(emitted_, emitted) << "a Cricket game is not an X01 list's business";
    // Puts the store back to five games, so the second sort order starts from the same list and
    // again counts six.
    games->deleteByIds({fresh->id}).waitForFinished();
  }
}

TEST_F(GamesListControllerTest, DeletesBySelectedIdsAndAFailedDeleteKeepsThemListed) {
  seed(user, 4, 1'700'000'000'000);
  // Shares the fixture's store with the working repository, so the count at the end of this part
  // shows what is really stored.
  auto failing = controller(std::make_shared<FailingDeleteRepository>(holder));
  addAndWait(*failing, X01GamesListPageRequested{.user = user, .sortFlags = 1});
  const auto listed = failing->state().items;
  addAndWait(*failing, X01GamesListDeleteRequested{{listed[0], listed[2]}});
  EXPECT_EQ(failing->state().error, PagedListError::remove);
  EXPECT_EQ(uidsOf(failing->state().items), uidsOf(listed));
  EXPECT_EQ(failing->state().totalCount, 4);
  EXPECT_EQ(games->count(CountQuery{}, user).result(), 4);

  auto list = controller();
  addAndWait(*list, X01GamesListPageRequested{.user = user, .sortFlags = 1});
  // A selected game that changed since it was listed is still the same game: deletes go by id.
  GameSummary stale = listed[2];
  stale.status = GameStatus::onGoing;
  // The empty entry stands for a selected row with no game and must be passed over. With games 0
  // and 2 deleted, 1 and 3 remain in their order.
  addAndWait(*list, X01GamesListDeleteRequested{{listed[0], std::nullopt, stale}});
  EXPECT_EQ(list->state().error, PagedListError::none);
  EXPECT_EQ(uidsOf(list->state().items), (std::vector<std::string>{listed[1].uid, listed[3].uid}));
  EXPECT_EQ(list->state().totalCount, 2);
  EXPECT_EQ(games->count(CountQuery{}, user).result(), 2);
  for (const std::int64_t id : {listed[0].id, listed[2].id}) EXPECT_FALSE(games->findById(id).result());
}

}  // namespace
}  // namespace qv
