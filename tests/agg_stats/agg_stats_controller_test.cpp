/*
 * Drives the X01 player statistics controller over a real test store and checks the states it
 * publishes. An event goes through a use case to a repository, and the resulting state comes back
 * through a subscription that appends it to a shared list, which the helpers wait on. Tests that
 * need a failure put a failing repository between the use cases and the store. The count is
 * requested before the page, and some checks depend on that order.
 */
#include "engines/controllers/agg_stats_controller.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "repositories/x01/x01_agg_stats_repository.h"
#include "repositories/x01/x01_agg_stats_store.h"
#include "tests/repositories/failing_statistics_reads.h"
#include "tests/repositories/x01_store_fixture.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/x01_game_builder.h"

namespace qv::testing {
namespace {

using K = X01Kind;

// The X01 players' statistics of a real store, but a delete that fails.
class FailingDeleteRepository final : public X01PlayerAggStatsRepository {
 public:
  explicit FailingDeleteRepository(std::shared_ptr<X01PlayerAggStatsRepository> inner)
      : inner_(std::move(inner)) {}
  QFuture<void> saveGameStatistics(const std::vector<X01Player>& p, const X01Game& g,
                                   const User& u) override {
    return inner_->saveGameStatistics(p, g, u);
  }
  QFuture<AggStatsPage<X01PlayerAggregatedStatistics>> findPage(const AggStatsPageQuery& q,
                                                                std::int64_t userId) override {
    return inner_->findPage(q, userId);
  }
  QFuture<std::int64_t> count(const AggStatsCountQuery& q, std::int64_t userId) override {
    return inner_->count(q, userId);
  }
  // Hands back a future that has already failed instead of throwing, so the error reaches the
  // caller through the future. The inner repository is not called, which is why the stored records
  // stay as they were.
  QFuture<void> deleteByIds(const std::vector<std::int64_t>&) override {
    return QtFuture::makeExceptionalFuture<void>(std::make_exception_ptr(std::runtime_error("store full")));
  }
  QFuture<void> deleteAll() override { return inner_->deleteAll(); }

 private:
  std::shared_ptr<X01PlayerAggStatsRepository> inner_;
};

// Shared setup: one repository over the fixture's store, plus every state published by the
// controllers built here, in order of arrival.
class AggStatsControllerTest : public X01StoreFixture {
 protected:
  AggStatsControllerTest() { ensureQtApplication(); }

  // All four use cases share the repository passed in, so a wrapper given here sees the reads as
  // well as the deletes.
  std::unique_ptr<X01PlayerAggStatsController> controllerOver(
      std::shared_ptr<X01PlayerAggStatsRepository> over) {
    auto controller = std::make_unique<X01PlayerAggStatsController>(
        X01PlayerAggStatsFamily::UseCases{std::make_shared<GetX01PlayersStatisticsUseCase>(over),
                                          std::make_shared<CountX01PlayersStatisticsUseCase>(over),
                                          std::make_shared<DeleteX01PlayersStatisticsUseCase>(over),
                                          std::make_shared<DeleteAllX01PlayersStatisticsUseCase>(over)});
    subscriptions_.push_back(
        controller->subscribe([this](const X01PlayerAggStatsState& s) { states_.push_back(s); }));
    return controller;
  }
  // Returns once at least `states` new states have arrived. ASSERT_TRUE leaves only this helper,
  // so after a timeout the test body still runs on.
  template <class Event>
  void addAndWait(X01PlayerAggStatsController& controller, Event event, std::size_t states = 1) {
    // Taken before the event is added, or a state published during add() would be counted as old.
    // With 2 states recorded, the wait ends when the list holds 3.
    const std::size_t before = states_.size();
    controller.add(std::move(event));
    ASSERT_TRUE(waitUntil([&] { return states_.size() >= before + states; }));
  }
  // Waits for the count's answer before asking for the page, so on a new controller states_[0]
  // belongs to the count and the page's answer follows it.
  void load(X01PlayerAggStatsController& controller) {
    addAndWait(controller, X01PlayerAggStatsController::CountRequested{.user = user});
    addAndWait(controller, X01PlayerAggStatsController::PageRequested{.user = user});
  }
  // Three players with 501 games, the first two also with a 301 game.
  std::vector<X01Player> seed() {
    // One record is stored per player and game, so this seed leaves 3 + 2 = 5 records for 3
    // players. Tests rely on both numbers.
    const X01Game g501 = makeX01Game({.kinds = {K::player, K::player, K::player}});
    std::vector<X01Player> cast;
    for (const auto& [uid, p] : g501->participants) cast.push_back(*p.player());
    // Blocks until the records are written, so that a controller created afterwards reads the full
    // seed.
    repo->saveGameStatistics(cast, g501, user).waitForFinished();
    const X01Game g301 = makeX01Game({.kinds = {K::player}, .points = 301, .dateMs = 1'700'200'000'000});
    // The players passed in decide who gets a record: this game is built with one participant, yet
    // it is saved for the first two of the cast.
    repo->saveGameStatistics({cast[0], cast[1]}, g301, user).waitForFinished();
    return cast;
  }

  std::shared_ptr<X01PlayerAggStatsRepository> repo =
      std::make_shared<X01PlayerAggStatsRepositoryImpl>(holder);
  std::vector<X01PlayerAggStatsState> states_;
  // Declared after states_, so the subscriptions are destroyed before the list their callbacks
  // write to.
  std::vector<Subscription> subscriptions_;
};

TEST_F(AggStatsControllerTest, LoadsWholeParticipantsAndDeletesEveryRecordOfTheChosenOnes) {
  const auto cast = seed();
  auto controller = controllerOver(repo);
  load(*controller);
  EXPECT_EQ(states_[0].answer, AggStatsAnswer::count);
  EXPECT_EQ(states_[0].totalCount, 3);
  EXPECT_TRUE(states_[0].items.empty()) << "the count answers before the page";
  // Used only until the delete is sent; later checks ask the controller again for its current
  // state.
  const auto& state = controller->state();
  EXPECT_EQ(state.answer, AggStatsAnswer::page);
  ASSERT_EQ(state.items.size(), 3u);
  EXPECT_EQ(state.storedCount, 3);
  // The comparison includes order: 501 has to come before 301.
  EXPECT_EQ(state.items.at(cast[0]->uid)->aggregatedStatistics.keys(), (std::vector<std::int64_t>{501, 301}))
      << "the chooser's rows hold every start score";

  // Deleting the first player removes two records and the third player's one more, so 5 - 3 = 2
  // remain. The totals count participants, not records, and therefore drop from 3 to 1.
  addAndWait(*controller, X01PlayerAggStatsController::DeleteRequested{
                              {state.items.at(cast[0]->uid), state.items.at(cast[2]->uid)}});
  EXPECT_EQ(controller->state().items.keys(), std::vector<std::string>{cast[1]->uid});
  EXPECT_EQ(controller->state().totalCount, 1);
  EXPECT_EQ(controller->state().storedCount, 1);
  // Counts the records in the store itself, so rows that merely vanished from the controller's
  // state would not pass.
  EXPECT_EQ(store->box<X01PlayerAggStatsModel>().count(), 2u)
      << "only the second player's two games are left";

  // A later page of the same participants replaces their rows in place.
  addAndWait(*controller, X01PlayerAggStatsController::PageRequested{.user = user, .offset = 1});
  // A row added a second time, rather than replaced, would make this list longer than one key.
  EXPECT_EQ(controller->state().items.keys(), std::vector<std::string>{cast[1]->uid});
}

TEST_F(AggStatsControllerTest, AFailedDeleteKeepsTheRowsAndSaysSo) {
  seed();
  auto controller = controllerOver(std::make_shared<FailingDeleteRepository>(repo));
  load(*controller);
  // Copies the entry out of the state, so it does not depend on the state that the delete will
  // replace.
  const auto first = controller->state().items.begin()->second;
  addAndWait(*controller, X01PlayerAggStatsController::DeleteRequested{{first}});
  EXPECT_EQ(controller->state().error, AggStatsError::remove);
  EXPECT_EQ(controller->state().items.size(), 3u);
  EXPECT_EQ(controller->state().totalCount, 3);
  // All 3 + 2 seeded records are still there.
  EXPECT_EQ(store->box<X01PlayerAggStatsModel>().count(), 5u);
}

// A store that fails under the read (a failing disk) fails the count and the page: the table says
// it could not load, never that the user has no statistics.
TEST_F(AggStatsControllerTest, AReadThatFailsSaysSoRatherThanNoStatistics) {
  // Seeded through the ordinary repository; the failing one is built over the same holder and
  // reads the same records.
  seed();
  auto controller = controllerOver(std::make_shared<FailingReadsX01PlayerAggStatsRepository>(holder));
  // This failure is static, not tied to one repository object, so it would outlast the test if it
  // were not cleared below.
  FailingReadsSide::failure =
      std::make_exception_ptr(objectstore::StorageError("get failed", EIO, "Input/output error"));
  addAndWait(*controller, X01PlayerAggStatsController::CountRequested{.user = user});
  EXPECT_EQ(controller->state().error, AggStatsError::load);
  addAndWait(*controller, X01PlayerAggStatsController::PageRequested{.user = user});
  EXPECT_EQ(controller->state().error, AggStatsError::load);
  EXPECT_TRUE(controller->state().items.empty());
  FailingReadsSide::failure = nullptr;

  // The same controller recovers: a good count and page clear the error without building a new
  // one.
  load(*controller);
  EXPECT_EQ(controller->state().error, AggStatsError::none);
  EXPECT_EQ(controller->state().items.size(), 3u);
}

// A count that fails where the page reads is no count: the page's rows come with the load's error,
// and so does every answer after them (a later page, a delete) until a count answers again.
TEST_F(AggStatsControllerTest, AFailedCountIsNeverACount) {
  const auto cast = seed();
  auto failing = std::make_shared<FailingCountX01PlayerAggStatsRepository>(repo);
  auto controller = controllerOver(failing);
  // Starts from a good load, so the failure below has to take back a count that was already known.
  load(*controller);
  ASSERT_EQ(controller->state().totalCount, 3);
  // Set on this one repository object, and only for the count; pages and deletes still go through
  // to the store.
  failing->countFailure =
      std::make_exception_ptr(objectstore::StorageError("get failed", EIO, "Input/output error"));
  addAndWait(*controller, X01PlayerAggStatsController::CountRequested{.user = user});
  EXPECT_EQ(controller->state().error, AggStatsError::load);
  EXPECT_FALSE(controller->state().counted);

  addAndWait(*controller, X01PlayerAggStatsController::PageRequested{.user = user});
  EXPECT_EQ(controller->state().answer, AggStatsAnswer::page);
  EXPECT_EQ(controller->state().items.size(), 3u);
  EXPECT_EQ(controller->state().error, AggStatsError::load) << "the page's answer keeps the count's failure";
  addAndWait(*controller, X01PlayerAggStatsController::PageRequested{.user = user, .offset = 1});
  EXPECT_EQ(controller->state().error, AggStatsError::load);
  // The delete itself succeeds, so the error seen after it is the one left by the failed count.
  addAndWait(*controller,
             X01PlayerAggStatsController::DeleteRequested{{controller->state().items.at(cast[2]->uid)}});
  EXPECT_EQ(controller->state().answer, AggStatsAnswer::remove);
  EXPECT_EQ(controller->state().error, AggStatsError::load);

  failing->countFailure = nullptr;
  load(*controller);
  EXPECT_EQ(controller->state().error, AggStatsError::none);
  EXPECT_TRUE(controller->state().counted);
  // One of the three players was deleted while the count was unknown, so the new count gives 3 - 1
  // = 2.
  EXPECT_EQ(controller->state().totalCount, 2);
  EXPECT_EQ(controller->state().items.size(), 2u);
}

TEST_F(AggStatsControllerTest, AStartScoreNarrowsTheRowsToItsGames) {
  const auto cast = seed();
  auto controller = controllerOver(repo);
  // The count and the page carry the same start score, so the total matches the rows. The third
  // player has no 301 game and drops out, leaving 2 of 3.
  addAndWait(*controller, X01PlayerAggStatsController::CountRequested{.user = user, .gamePoints = 301});
  addAndWait(*controller, X01PlayerAggStatsController::PageRequested{.user = user, .gamePoints = 301});
  EXPECT_EQ(controller->state().totalCount, 2);
  EXPECT_EQ(controller->state().items.keys(), (std::vector<std::string>{cast[0]->uid, cast[1]->uid}));
}

}  // namespace
}  // namespace qv::testing
