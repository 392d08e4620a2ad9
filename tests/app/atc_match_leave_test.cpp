/*
 * Checks the policy that decides whether an Around-the-clock match may be left, and the route that
 * takes its controller. A real controller runs on a manually driven scheduler and saves through a
 * repository that can hold or fail saves over a real store. Nothing queued on that scheduler moves
 * until settle() runs it, so the tests can look at a save while it is still pending.
 */
#include "app/routing/atc_match_leave.h"

#include <gtest/gtest.h>

#include "app/routing/app_routes.h"
#include "domain/value/random_source.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/controllable_atc_games_repository.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

// An Around-the-clock controller holding an ongoing two-player match, over a real store.
class AtcMatchLeaveTest : public testing::StoreFixture {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    controller_ = std::make_shared<AtcGameController>(
        AtcGameServices{std::make_shared<const SaveAtcGameUseCase>(games_), std::make_shared<AppEventBus>(scheduler_),
                        std::make_shared<AtcGameUiChannel>(scheduler_),
                        std::make_shared<const PlayAtcBotDarts>(AtcDartThrower(random_)),
                        std::make_shared<GameConfigStoreImpl>()},
        scheduler_);
    load(GameStatus::onGoing);
  }
  void TearDown() override { controller_->close(); }

  // Replaces the controller's game. An id of 0 stands for a game that is not stored yet, which
  // matters for isFinished().
  void load(GameStatus status, std::int64_t id = 0) {
    const AtcPlayer ann(AtcPlayer::Args{.name = "Ann"});
    const AtcPlayer bo(AtcPlayer::Args{.name = "Bo"});
    const AtcGame game(AtcGame::Args{.id = id,
                                     .status = status,
                                     .participants = OrderedMap<std::string, IAtcParticipant>{
                                         {ann->uid, IAtcParticipant(ann)}, {bo->uid, IAtcParticipant(bo)}}});
    controller_->add(AtcGameLoaded{game});
    settle();
  }
  void settle() { scheduler_->settle(); }
  // The answer once it came; false when it never did.
  bool answer(QFuture<bool> future) {
    // One piece of work may queue the next, so the scheduler is settled up to 50 times before
    // giving up.
    for (int i = 0; i < 50 && !future.isFinished(); ++i) settle();
    // result() would block on an unfinished future, so isFinished() is asked first.
    return future.isFinished() && future.result();
  }
  QVariant extra() const { return QVariant::fromValue(controller_); }

  std::shared_ptr<testing::ManualScheduler> scheduler_ = std::make_shared<testing::ManualScheduler>();
  std::shared_ptr<testing::ControllableAtcGamesRepository> games_ =
      std::make_shared<testing::ControllableAtcGamesRepository>(std::make_shared<AtcGamesRepositoryImpl>(holder));
  SeededRandom random_{7};
  std::shared_ptr<AtcGameController> controller_;
  std::optional<User> user_ = user;
};

TEST_F(AtcMatchLeaveTest, TheRouteTakesTheControllerAndThePolicyAsksOnlyForAnUnfinishedGame) {
  Router router(appRouterConfig());
  router.push(QStringLiteral("AtcMatch"), extra());
  EXPECT_NE(router.entries().last().page, kEmptyPage) << "the route takes its controller";
  router.push(QStringLiteral("AtcMatch"), QVariant(QStringLiteral("not a controller")));
  EXPECT_EQ(router.entries().last().page, kEmptyPage);

  // The lambda reads user_ at each call, so resetting it later also affects a policy made earlier.
  const MatchLeavePolicy policy = confirmLeaveAtcMatch([this] { return user_; });
  EXPECT_EQ(policy.gameType, "aroundTheClock");
  EXPECT_TRUE(policy.isMatch(extra()));
  EXPECT_FALSE(policy.isFinished(extra()));
  load(GameStatus::finished);
  EXPECT_FALSE(policy.isFinished(extra())) << "a finished game not stored yet is asked about";
  // Finished and with an id: both are needed, since status finished with id 0 gave false just
  // above.
  load(GameStatus::finished, 7);
  EXPECT_TRUE(policy.isFinished(extra()));
}

TEST_F(AtcMatchLeaveTest, SaveAndLeaveWaitsForTheSaveAndAnswersFalseWhenItFailed) {
  const MatchLeavePolicy policy = confirmLeaveAtcMatch([this] { return user_; });
  games_->holdSaves = true;
  QFuture<bool> saving = policy.saveAndLeave(extra());
  settle();
  EXPECT_FALSE(saving.isFinished()) << "the page stays until the game is stored";
  games_->releaseHeld();
  EXPECT_TRUE(answer(saving));
  EXPECT_EQ(games_->count(CountQuery{}, user).result(), 1);

  games_->holdSaves = false;
  games_->failSaves = true;
  // Reaches the same policy with a failing repository: the future must still finish, with false,
  // so the page is not left waiting.
  EXPECT_FALSE(answer(policy.saveAndLeave(extra())));

  // Failing is switched off again so that the missing user is the only reason left for false.
  games_->failSaves = false;
  user_.reset();
  EXPECT_FALSE(answer(policy.saveAndLeave(extra())));
  // Counted for the fixture's user, as user_ is empty now; the 1 is the game from the first save.
  EXPECT_EQ(games_->count(CountQuery{}, user).result(), 1) << "nothing is saved without a user";
}

}  // namespace
}  // namespace qv
