/*
 * Checks the leave policy for X01 matches against a real controller whose store is a fake in
 * memory. The fixture loads a game into the controller by event, and the tests hand that
 * controller over as the route's extra, the one value the policy's callbacks work from. Nothing
 * advances by itself: events and saves move on only while the manual scheduler and the Qt event
 * loop are pumped, so each load or save must be settled before its effect is checked.
 */
#include "app/routing/x01_match_leave.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/routing/app_routes.h"
#include "domain/value/random_source.h"
#include "engines/bot/x01_dart_thrower.h"
#include "engines/checkout/dart_text_scorer.h"
#include "tests/support/fake_x01_game_store.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

// An X01 controller holding an ongoing two-player match, with an in-memory store.
class X01MatchLeaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    controller_ = std::make_shared<X01GameController>(
        X01GameServices{store_.saveGame(), std::make_shared<const EditX01TypedScore>(),
                        std::make_shared<const EditX01CheckedScores>(),
                        std::make_shared<AppEventBus>(scheduler_),
                        std::make_shared<X01GameUiChannel>(scheduler_),
                        std::make_shared<GameConfigStoreImpl>(), std::make_shared<const ApplyX01Visit>(),
                        std::make_shared<const AdvanceX01Turn>(), std::make_shared<const UndoX01Visit>(),
                        std::make_shared<const PlayX01BotVisit>(X01DartThrower(DartTextScorer(), random_))},
        scheduler_);
    load(GameStatus::onGoing);
  }
  void TearDown() override { controller_->close(); }

  // Only the status is changed on a freshly started match, so a finished game here has no visits
  // and has not been saved.
  void load(GameStatus status) {
    const X01Game game = testing::startX01Match(X01GameSettings(X01GameSettings::Args{}),
                                                {testing::x01Player("Ann"), testing::x01Player("Bo")});
    controller_->add(X01GameLoaded{game.copyWith({.status = status})});
    settle();
  }
  // Alternates the two queues because work run from one may post to the other; the rounds are
  // capped at 20 and wait for no condition.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      scheduler_->runPending();
      QCoreApplication::processEvents();
    }
  }
  // Checks isFinished() before result(), which would block the very thread that has to pump the
  // save. A future still pending after 50 settles counts as false.
  bool answer(QFuture<bool> future) {
    for (int i = 0; i < 50 && !future.isFinished(); ++i) settle();
    return future.isFinished() && future.result();
  }
  QVariant extra() const { return QVariant::fromValue(controller_); }

  std::shared_ptr<testing::ManualScheduler> scheduler_ = std::make_shared<testing::ManualScheduler>();
  testing::FakeX01GameStore store_;
  SeededRandom random_{7};
  // Declared after the scheduler, store and random source, so it is released before them.
  std::shared_ptr<X01GameController> controller_;
  std::optional<User> user_ = User({.name = std::string("default_user"), .id = 1});
};

TEST_F(X01MatchLeaveTest, TheRouteTakesTheControllerAndThePolicyReadsItsGame) {
  Router router(appRouterConfig());
  router.push(QStringLiteral("X01Match"), extra());
  EXPECT_EQ(router.entries().last().page, kX01MatchPage);

  const MatchLeavePolicy policy = x01MatchLeavePolicy([this] { return user_; });
  EXPECT_EQ(policy.gameType, "x01");
  EXPECT_TRUE(policy.isMatch(extra()));
  EXPECT_FALSE(policy.isMatch(QVariant(QStringLiteral("not a controller"))));
  EXPECT_FALSE(policy.isFinished(extra()));
  load(GameStatus::finished);
  EXPECT_FALSE(policy.isFinished(extra()));  // not stored yet: leaving unasked would lose it
  EXPECT_TRUE(answer(policy.saveAndLeave(extra())));
  EXPECT_TRUE(policy.isFinished(extra()));
}

TEST_F(X01MatchLeaveTest, SaveAndLeaveSavesForTheUserAndAnswersWithTheOutcome) {
  const MatchLeavePolicy policy = x01MatchLeavePolicy([this] { return user_; });
  EXPECT_TRUE(answer(policy.saveAndLeave(extra())));
  EXPECT_EQ(store_.games->games.size(), 1u);

  store_.games->failSaves = true;
  EXPECT_FALSE(answer(policy.saveAndLeave(extra())));

  store_.games->failSaves = false;
  // The policy was built earlier, but its lambda reads user_ at each call and so sees the reset.
  // Saves work again by now, leaving the absent user as the cause of the false answer.
  user_.reset();
  EXPECT_FALSE(answer(policy.saveAndLeave(extra())));
  EXPECT_EQ(store_.games->games.size(), 1u);  // nothing saved without a user
}

}  // namespace
}  // namespace qv
