/*
 * Runs the same two tests over two games, each described by a traits struct that supplies its
 * route name, leave policy, games repository, controller and loaded event. The fixture builds the
 * controller over a controllable repository wrapped around the store's own, then feeds it an
 * ongoing match. The tests pass that controller to the policy inside a QVariant, as the route
 * receives it, and steer saving by holding, releasing or failing it in the repository. Controller
 * work moves on when the manual scheduler is settled, so each step settles before it checks.
 */
#include <gtest/gtest.h>

#include "app/routing/app_routes.h"
#include "app/routing/atc_match_leave.h"
#include "app/routing/cricket_match_leave.h"
#include "domain/value/random_source.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/cricket/cricket_games_store.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/controllable_atc_games_repository.h"
#include "tests/support/controllable_cricket_games_repository.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

// What differs between the games whose match routes share the leave policy: how their controller
// is made over a store, and a two-player game to hold.
struct AtcMatch {
  using Controller = AtcGameController;
  using Games = testing::ControllableAtcGamesRepository;
  static constexpr const char* route = "AtcMatch";
  static constexpr const char* gameType = "aroundTheClock";
  static MatchLeavePolicy policy(std::function<std::optional<User>()> user) {
    return confirmLeaveAtcMatch(user);
  }
  static std::shared_ptr<Games> games(std::shared_ptr<DatabaseHolder> holder) {
    // The controllable repository wraps the store's implementation, so a save that is let through
    // ends up as a row that stored() can count.
    return std::make_shared<Games>(std::make_shared<AtcGamesRepositoryImpl>(holder));
  }
  // The holder is left unnamed because only the cricket controller needs it; the parameter keeps
  // both signatures equal, so the fixture can make either with one call.
  static std::shared_ptr<Controller> controller(std::shared_ptr<Games> games, std::shared_ptr<DatabaseHolder>,
                                                std::shared_ptr<testing::ManualScheduler> scheduler,
                                                RandomSource& random) {
    // Bus, UI channel and controller share one scheduler, so a single settle() drives them
    // together.
    return std::make_shared<Controller>(
        AtcGameServices{std::make_shared<const SaveAtcGameUseCase>(games),
                        std::make_shared<AppEventBus>(scheduler),
                        std::make_shared<AtcGameUiChannel>(scheduler),
                        std::make_shared<const PlayAtcBotDarts>(AtcDartThrower(random)),
                        std::make_shared<GameConfigStoreImpl>()},
        scheduler);
  }
  static AtcGameLoaded loaded(GameStatus status, std::int64_t id) {
    const AtcPlayer ann(AtcPlayer::Args{.name = "Ann"});
    const AtcPlayer bo(AtcPlayer::Args{.name = "Bo"});
    // The participants are keyed by their own uid, which is why both players are made before the
    // map.
    return AtcGameLoaded{
        AtcGame(AtcGame::Args{.id = id,
                              .status = status,
                              .participants = OrderedMap<std::string, IAtcParticipant>{
                                  {ann->uid, IAtcParticipant(ann)}, {bo->uid, IAtcParticipant(bo)}}})};
  }
};

struct CricketMatch {
  using Controller = CricketGameController;
  using Games = testing::ControllableCricketGames;
  static constexpr const char* route = "CricketMatch";
  static constexpr const char* gameType = "cricket";
  static MatchLeavePolicy policy(std::function<std::optional<User>()> user) {
    return confirmLeaveCricketMatch(user);
  }
  static std::shared_ptr<Games> games(std::shared_ptr<DatabaseHolder> holder) {
    return std::make_shared<Games>(std::make_shared<CricketGamesRepositoryImpl>(holder));
  }
  static std::shared_ptr<Controller> controller(std::shared_ptr<Games> games,
                                                std::shared_ptr<DatabaseHolder> holder,
                                                std::shared_ptr<testing::ManualScheduler> scheduler,
                                                RandomSource& random) {
    // The save steps take the games repository as well as the holder, so holding or failing a save
    // there also reaches this controller.
    return std::make_shared<Controller>(
        CricketGameServices{
            std::make_shared<AppEventBus>(scheduler), std::make_shared<CricketGameUiChannel>(scheduler),
            testing::cricketStoreSaveSteps(games, holder), std::make_shared<const ApplyCricketRound>(),
            std::make_shared<const AdvanceCricketTurn>(),
            std::make_shared<const PlayCricketBotRound>(CricketDartThrower(random)),
            std::make_shared<const UndoCricketRound>(), std::make_shared<const EditCricketTypedDarts>(),
            std::make_shared<GameConfigStoreImpl>()},
        scheduler);
  }
  static CricketGameLoaded loaded(GameStatus status, std::int64_t id) {
    // The builder is given the status alone; the id is set on a copy afterwards.
    return CricketGameLoaded{testing::makeCricketGame({.status = status}).copyWith({.id = id})};
  }
};

// A controller of game `G` holding an ongoing two-player match, over a real store.
template <class G>
class GameMatchLeaveTest : public testing::StoreFixture {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    // Made here and not in a member initializer, so that the Qt application exists first. The load
    // that follows settles, so a test body starts with the match already in the state.
    controller_ = G::controller(games_, holder, scheduler_, random_);
    load(GameStatus::onGoing);
  }
  // Runs before the members are destroyed, so the controller closes while its scheduler,
  // repository and random source still exist.
  void TearDown() override { controller_->close(); }

  // Replaces the held game and settles, so the new state can be read on return. The default id 0
  // marks a game the store has not numbered yet.
  void load(GameStatus status, std::int64_t id = 0) {
    controller_->add(G::loaded(status, id));
    scheduler_->settle();
  }
  // The answer once it came (the store writes on its own worker); false when it never did.
  bool answer(QFuture<bool> future) {
    // The && matters: result() on an unfinished QFuture would block, so it is read only once
    // settleUntil saw the future finish.
    return scheduler_->settleUntil([&] { return future.isFinished(); }) && future.result();
  }
  QVariant extra() const { return QVariant::fromValue(controller_); }
  MatchLeavePolicy policy() {
    // The lambda reads user_ when it is called, so a test can take the user away after the policy
    // was made.
    return G::policy([this] { return user_; });
  }
  // Counts for the fixture's own user and not for user_, so it still works after a test has reset
  // user_.
  std::int64_t stored() { return games_->count(CountQuery{}, user).result(); }

  std::shared_ptr<testing::ManualScheduler> scheduler_ = std::make_shared<testing::ManualScheduler>();
  std::shared_ptr<typename G::Games> games_ = G::games(holder);
  // Handed to the controller's services by reference, so it stays declared before controller_:
  // members are destroyed in reverse order and the controller goes first.
  SeededRandom random_{7};
  std::shared_ptr<typename G::Controller> controller_;
  std::optional<User> user_ = user;
};

using Games = ::testing::Types<AtcMatch, CricketMatch>;
TYPED_TEST_SUITE(GameMatchLeaveTest, Games);

TYPED_TEST(GameMatchLeaveTest, TheRouteTakesTheControllerAndThePolicyAsksOnlyForAnUnfinishedGame) {
  Router router(appRouterConfig());
  router.push(QString::fromLatin1(TypeParam::route), this->extra());
  EXPECT_NE(router.entries().last().page, kEmptyPage) << "the route takes its controller";
  // The same route with an extra of the wrong type gives the empty page instead of a match page
  // without a controller.
  router.push(QString::fromLatin1(TypeParam::route), QVariant(QStringLiteral("not a controller")));
  EXPECT_EQ(router.entries().last().page, kEmptyPage);

  const MatchLeavePolicy policy = this->policy();
  EXPECT_EQ(policy.gameType, TypeParam::gameType);
  EXPECT_TRUE(policy.isMatch(this->extra()));
  EXPECT_FALSE(policy.isFinished(this->extra()));
  // Being finished takes both the status and a stored id: ongoing with id 0 is false, finished
  // with id 0 is false, finished with id 7 is true.
  this->load(GameStatus::finished);
  EXPECT_FALSE(policy.isFinished(this->extra())) << "a finished game not stored yet is asked about";
  this->load(GameStatus::finished, 7);
  EXPECT_TRUE(policy.isFinished(this->extra()));
}

TYPED_TEST(GameMatchLeaveTest, SaveAndLeaveWaitsForTheSaveAndAnswersFalseWhenItFailed) {
  const MatchLeavePolicy policy = this->policy();
  this->games_->holdSaves = true;
  QFuture<bool> saving = policy.saveAndLeave(this->extra());
  // Settling gives the save every chance to complete, so an unfinished future here means the
  // answer really hangs on the held save.
  this->scheduler_->settle();
  EXPECT_FALSE(saving.isFinished()) << "the page stays until the game is stored";
  this->games_->releaseHeld();
  EXPECT_TRUE(this->answer(saving));
  EXPECT_EQ(this->stored(), 1);

  // Holding is switched off first, otherwise the failing save would wait for a release. The
  // failure must arrive as a false answer, not as an exception from the future.
  this->games_->holdSaves = false;
  this->games_->failSaves = true;
  EXPECT_FALSE(this->answer(policy.saveAndLeave(this->extra())));

  // Saves work again from here, so the missing user is the one cause left for a false answer. The
  // count stays at the 1 row of the first save.
  this->games_->failSaves = false;
  this->user_.reset();
  EXPECT_FALSE(this->answer(policy.saveAndLeave(this->extra())));
  EXPECT_EQ(this->stored(), 1) << "nothing is saved without a user";
}

}  // namespace
}  // namespace qv
