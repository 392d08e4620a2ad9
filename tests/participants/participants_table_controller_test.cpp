/*
 * Drives the players and teams table controllers through their events and checks the rows, totals
 * and errors they then hold. An event goes to a controller, which works through use cases over one
 * repository; the state it emits reaches a subscription, and the test waits for that before it
 * reads state(). The repository is a real store, that store with its page reads held back, or one
 * whose calls all fail. The controllers get no use case for saving, so a test that needs a player
 * in the store saves it there itself.
 */
#include <gtest/gtest.h>

#include <QPromise>
#include <memory>
#include <vector>

#include "participants/players_table_controller.h"
#include "participants/teams_table_controller.h"
#include "tests/participants/participants_test_fixture.h"

namespace qv {
namespace {

// Order and repeats are kept, so comparing the result checks the order of the rows as well as
// their names.
std::vector<std::string> namesOf(const std::vector<Player>& list) {
  std::vector<std::string> names;
  for (const Player& p : list) names.push_back(p->name);
  return names;
}

FilterMap nameContains(const std::string& text) {
  FilterMap filters;
  filters.set("name", {GridFilterCondition{.kind = FilterKind::contains, .value = text}});
  return filters;
}

class ParticipantsTableControllerTest : public testing::ParticipantsStoreFixture {
 protected:
  // The three use cases share one repository, so pages, counts and deletions act on the same store
  // or test double. The callback captures the fixture, which outlives the controller because each
  // test holds that as a local.
  std::unique_ptr<PlayersTableController> playersController(std::shared_ptr<PlayersRepository> repository) {
    auto controller = std::make_unique<PlayersTableController>(
        std::make_shared<GetPlayersUseCase>(repository), std::make_shared<CountPlayersUseCase>(repository),
        std::make_shared<DeletePlayersUseCase>(repository));
    subscriptions_.push_back(
        controller->subscribe([this](const PlayersTableState& s) { emitted_.push_back(s); }));
    return controller;
  }
  // Adds the event and waits for the state it brings.
  template <class Controller, class Event>
  void addAndWait(Controller& controller, Event event) {
    // Read before the event is added, so a state emitted during add() counts too. The wait ends at
    // the first new state, whatever it holds; an event that brings none fails by timeout, and that
    // failure leaves just this helper while the test runs on.
    const std::size_t before = emitted_.size();
    controller.add(std::move(event));
    ASSERT_TRUE(testing::waitUntil([&] { return emitted_.size() > before; }));
  }

  std::vector<PlayersTableState> emitted_;
  // Declared after emitted_ and so destroyed before it: the subscriptions go before the vector
  // their callbacks fill.
  std::vector<Subscription> subscriptions_;
};

TEST_F(ParticipantsTableControllerTest, PagesWithinAFilterAndFollowsLocalChanges) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("bob");
  savePlayer("Carla");
  auto controller = playersController(players);

  addAndWait(*controller, PlayersTablePageRequested{.userId = user->id, .filters = nameContains("a")});
  EXPECT_EQ(namesOf(controller->state().items), (std::vector<std::string>{"Anna", "Carla"}));
  EXPECT_EQ(controller->state().totalCount, 2);

  const Player dora = players->save(Player({.name = "Dora"}), user).result();
  addAndWait(*controller, PlayersTablePlayerAdded{dora});
  const Player ed = players->save(Player({.name = "Ed"}), user).result();
  // Ed has no "a" and changes no row, yet the wait still needs a new state from this event. The
  // total goes from 2 to 3 for Dora alone.
  addAndWait(*controller, PlayersTablePlayerAdded{ed});
  EXPECT_EQ(namesOf(controller->state().items), (std::vector<std::string>{"Anna", "Carla", "Dora"}))
      << "an added player outside the filter is not shown";
  EXPECT_EQ(controller->state().totalCount, 3);

  // The edit is reported but not saved. The only "a" in Annie is a capital, and the row still
  // stays in the list filtered by "a".
  addAndWait(*controller, PlayersTablePlayerUpdated{anna.copyWith({.name = "Annie"})});
  EXPECT_EQ(controller->state().items.front()->name, "Annie");

  // The empty entry must do no harm, and bob is deleted although the filter hides him. Only Anna
  // was counted under the filter, so the total drops from 3 to 2, while the store goes from five
  // players to three.
  addAndWait(*controller, PlayersTableDeleteRequested{{anna, std::nullopt, bob}});
  EXPECT_EQ(namesOf(controller->state().items), (std::vector<std::string>{"Carla", "Dora"}));
  EXPECT_EQ(controller->state().totalCount, 2);
  EXPECT_EQ(players->count(CountQuery{}, user->id).result(), 3) << "Anna and bob are gone from the store";
}

// A damaged player row is left out and counted: the list says how many of the user's players could
// not be read, a later page says the same, and neither moves where the next page starts, since
// the store's order and count skip that row.
TEST_F(ParticipantsTableControllerTest, APageCountsThePlayersItCouldNotRead) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  savePlayer("Carla");
  damageRow<PlayerModel>(bob->id);
  auto controller = playersController(players);

  addAndWait(*controller, PlayersTablePageRequested{.userId = user->id});
  EXPECT_EQ(namesOf(controller->state().items), (std::vector<std::string>{"Anna", "Carla"}));
  EXPECT_EQ(controller->state().unreadable, 1);
  EXPECT_EQ(controller->state().totalCount, 2);
  EXPECT_EQ(controller->state().storedCount, 2);

  // Offset 2 is where the two readable rows end, so this page brings no rows. The earlier ones
  // stay, and the unreadable count stays 1 instead of adding up to 2.
  addAndWait(*controller, PlayersTablePageRequested{.userId = user->id, .offset = 2});
  EXPECT_EQ(namesOf(controller->state().items), (std::vector<std::string>{"Anna", "Carla"}));
  EXPECT_EQ(controller->state().unreadable, 1);
  EXPECT_EQ(controller->state().storedCount, 2);

  // Without an offset the result replaces the list instead of extending it, so Carla goes.
  addAndWait(*controller, PlayersTablePageRequested{.userId = user->id, .filters = nameContains("nn")});
  EXPECT_EQ(namesOf(controller->state().items), std::vector<std::string>{"Anna"});
  EXPECT_EQ(controller->state().unreadable, 1) << "whether it would match cannot be read";
}

// The store's players, with every page read held until the test lets it through: the page was read
// before what the dialogs report next was saved.
class HeldPagePlayersRepository final : public PlayersRepository {
 public:
  explicit HeldPagePlayersRepository(std::shared_ptr<PlayersRepository> store) : store_(std::move(store)) {}
  // Reads the page at once, blocking until it is there, and hands back a future that stays
  // unfinished until release(). Holds one page at a time: a second call before release() destroys
  // the first promise, which cancels its future.
  QFuture<ParticipantsPage<Player>> findPage(const PageQuery& query, std::int64_t userId) override {
    read_ = store_->findPage(query, userId).result();
    held_ = std::make_unique<QPromise<ParticipantsPage<Player>>>();
    held_->start();
    return held_->future();
  }
  // Needs an earlier findPage(), as held_ is null until then.
  void release() {
    held_->addResult(read_);
    held_->finish();
  }
  // Stays true after release(), since held_ is not reset: it tells that a page was asked for, not
  // that one is still waiting.
  bool holding() const { return held_ != nullptr; }
  // Not held back: the count is taken from the store at the time of the call, so it can be newer
  // than the held page.
  QFuture<std::int64_t> count(const CountQuery& q, std::int64_t userId) override {
    return store_->count(q, userId);
  }
  QFuture<std::vector<Player>> findTeamPlayers(std::int64_t teamId, std::int64_t userId) override {
    return store_->findTeamPlayers(teamId, userId);
  }
  QFuture<Player> save(const Player& p, const User& u) override { return store_->save(p, u); }
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override {
    return store_->deleteByIds(ids);
  }
  QFuture<void> deleteAll() override { return store_->deleteAll(); }

 private:
  std::shared_ptr<PlayersRepository> store_;
  ParticipantsPage<Player> read_;
  std::unique_ptr<QPromise<ParticipantsPage<Player>>> held_;
};

TEST_F(ParticipantsTableControllerTest, APageReadBeforeAnAdditionOrAnEditDoesNotUndoIt) {
  const Player anna = savePlayer("Anna");
  auto held = std::make_shared<HeldPagePlayersRepository>(players);
  auto controller = playersController(held);
  controller->add(PlayersTablePageRequested{.userId = user->id});
  // Bob may be saved only once the page has been read; saved sooner, he would be in the held page
  // and the test would prove nothing.
  ASSERT_TRUE(testing::waitUntil([&] { return held->holding(); }));

  // Saved and reported while the first page, read without them, is still on its way.
  const Player bob = players->save(Player({.name = "Bob"}), user).result();
  addAndWait(*controller, PlayersTablePlayerAdded{bob});
  addAndWait(*controller, PlayersTablePlayerUpdated{anna.copyWith({.name = "Annie"})});
  // Counted after both local events, so only a state that follows the release ends the wait.
  const std::size_t before = emitted_.size();
  held->release();
  ASSERT_TRUE(testing::waitUntil([&] { return emitted_.size() > before; }));
  // The released page holds Anna alone, under her old name.
  EXPECT_EQ(namesOf(controller->state().items), (std::vector<std::string>{"Annie", "Bob"}));
  EXPECT_EQ(controller->state().totalCount, 2);
}

TEST_F(ParticipantsTableControllerTest, AFailedPageOrDeleteKeepsTheRowsAndSaysSo) {
  auto failing = std::make_shared<testing::FailingPlayersRepository>();
  auto controller = playersController(failing);
  // No page can load here, so the row comes in by an event, with an id given by hand as no store
  // assigns one.
  addAndWait(*controller, PlayersTablePlayerAdded{Player({.name = "Anna", .id = 4})});
  addAndWait(*controller, PlayersTablePageRequested{.userId = user->id});
  EXPECT_EQ(controller->state().error, PagedListError::load);
  addAndWait(*controller, PlayersTableDeleteRequested{{controller->state().items.front()}});
  EXPECT_EQ(controller->state().error, PagedListError::remove);
  EXPECT_EQ(namesOf(controller->state().items), std::vector<std::string>{"Anna"});
  EXPECT_EQ(controller->state().totalCount, 1);
}

TEST_F(ParticipantsTableControllerTest, AnEditedPlayerReplacesTheMemberInEveryHeldTeam) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  const Player carl = savePlayer("Carl");
  saveTeam("AB", {anna, bob});
  saveTeam("BC", {bob, carl});
  TeamsTableController controller(std::make_shared<GetTeamsUseCase>(teams),
                                  std::make_shared<CountTeamsUseCase>(teams),
                                  std::make_shared<DeleteTeamsUseCase>(teams));
  int states = 0;
  auto subscription = controller.subscribe([&](const TeamsTableState&) { ++states; });
  controller.add(TeamsTablePageRequested{.userId = user->id});
  // Exactly one state per event is expected: a second one could carry the counter past the awaited
  // number.
  ASSERT_TRUE(testing::waitUntil([&] { return states == 1; }));
  // Anna is in AB only, so BC shows that a team without her keeps its members.
  controller.add(TeamsTablePlayerUpdated{anna.copyWith({.name = "Annie"})});
  ASSERT_TRUE(testing::waitUntil([&] { return states == 2; }));
  const auto& held = controller.state().items;
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(namesOf(held[0]->players), (std::vector<std::string>{"Annie", "Bob"}));
  EXPECT_EQ(namesOf(held[1]->players), (std::vector<std::string>{"Bob", "Carl"}));
  EXPECT_EQ(held[0]->name, "AB");
}

}  // namespace
}  // namespace qv
