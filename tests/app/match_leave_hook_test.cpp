/*
 * Pops a match page from a Router that carries the leave hook and checks when the page goes, when
 * a dialog asks first and which analytics event is reported. The fixture installs the hook with
 * callbacks over its own state: whether the extra is the match, whether that match is finished,
 * and a save answered through a promise the test holds. request() then reads the LeaveMatchRequest
 * from the top router entry, and the tests press its choices.
 */
#include "screens/game/match_leave_hook.h"

#include <gtest/gtest.h>

#include <QPromise>

#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_client.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

class RecordingAnalytics final : public analytics::AnalyticsClient {
 public:
  bool hasApp() const override { return true; }
  void logEvent(const QString& name, const analytics::AnalyticsParameters& parameters) override {
    // Kept as "name(value)", such as "exit_game(cricket)". Just the first parameter is read, and
    // std::get throws if it holds no QString.
    events << name + "(" + std::get<QString>(parameters.at(0).value) + ")";
  }
  QStringList events;
};

RouterConfig matchRoutes() {
  RouterConfig config;
  config.emptyPage = QStringLiteral("EmptyPage");
  config.routes = {{QStringLiteral("Root"), QStringLiteral("/"), {}, QStringLiteral("Home"), {}, {}},
                   {QStringLiteral("Match"),
                    QStringLiteral("match"),
                    QStringLiteral("Root"),
                    QStringLiteral("Match"),
                    {},
                    {}}};
  return config;
}

struct Match {
  bool finished = false;
};

class MatchLeaveHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    analytics::setAnalyticsClient(&analytics_);
    installMatchLeaveHook(
        router_, QStringLiteral("Match"),
        {QStringLiteral("cricket"), [](const QVariant& extra) { return extra.toString() == "match"; },
         [this](const QVariant&) { return match_.finished; },
         [this](const QVariant&) {
           ++saves_;
           return saveAnswer_.future();
         }});
    router_.push(QStringLiteral("Match"), QStringLiteral("match"));
  }
  // The global client points at a member of this fixture, so it is cleared before that member is
  // destroyed.
  void TearDown() override { analytics::setAnalyticsClient(nullptr); }

  // Null when the top entry is no leave dialog, so the tests also use it to tell whether the
  // question is still open.
  LeaveMatchRequest* request() const {
    const RouteEntry& top = router_.entries().last();
    return top.dialog && top.name == "LeaveGameDialog"
               ? qobject_cast<LeaveMatchRequest*>(top.extra.value<QObject*>())
               : nullptr;
  }

  RecordingAnalytics analytics_;
  Router router_{matchRoutes()};
  Match match_;
  QPromise<bool> saveAnswer_;
  int saves_ = 0;
};

TEST_F(MatchLeaveHookTest, AFinishedMatchGoesWithoutAQuestion) {
  match_.finished = true;
  router_.pop();
  EXPECT_EQ(router_.currentName(), "Root");
  EXPECT_TRUE(analytics_.events.isEmpty());
}

TEST_F(MatchLeaveHookTest, TheAnswerDecidesAndEachExitIsReported) {
  struct Case {
    const char* name;
    std::function<void(LeaveMatchRequest&)> choose;
    const char* page;
    QStringList events;
  };
  const Case cases[] = {
      {"stay", [](LeaveMatchRequest& r) { r.stay(); }, "Match", {}},
      {"leave", [](LeaveMatchRequest& r) { r.leave(); }, "Root", {"exit_game(cricket)"}},
      {"closed without an answer", [this](LeaveMatchRequest&) { router_.pop(); }, "Match", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The "leave" case ends on Root, so the case after it needs a new match page.
    if (router_.currentName() != "Match") router_.push(QStringLiteral("Match"), QStringLiteral("match"));
    analytics_.events.clear();
    router_.pop();
    ASSERT_NE(request(), nullptr);
    EXPECT_TRUE(request()->hasChoices());
    c.choose(*request());
    EXPECT_EQ(router_.currentName(), c.page);
    EXPECT_EQ(router_.entries().last().dialog, false);
    EXPECT_EQ(analytics_.events, c.events);
  }
}

TEST_F(MatchLeaveHookTest, SaveAndLeaveGoesOnlyOnceTheSaveSaidYes) {
  router_.pop();
  ASSERT_NE(request(), nullptr);
  saveAnswer_.start();
  // Presses while the save runs start no second save.
  for (int press = 0; press < 3; ++press) request()->saveAndLeave();
  EXPECT_TRUE(request()->saving());
  EXPECT_EQ(analytics_.events, QStringList{"exit_and_save_game(cricket)"});
  EXPECT_EQ(saves_, 1);
  saveAnswer_.addResult(false);
  saveAnswer_.finish();
  // A refusal brings no change of page to wait for, so the events get a fixed time to be handled.
  testing::processEventsFor(50);
  ASSERT_NE(request(), nullptr);  // a refused save keeps the dialog and the page
  EXPECT_FALSE(request()->saving());

  // A finished promise takes no further result. The save callback asks saveAnswer_ for its future
  // at each call, so the next press gets the one of the new promise.
  saveAnswer_ = QPromise<bool>();
  saveAnswer_.start();
  request()->saveAndLeave();
  saveAnswer_.addResult(true);
  saveAnswer_.finish();
  EXPECT_TRUE(testing::waitUntil([&] { return router_.currentName() == "Root"; }));
  EXPECT_EQ(saves_, 2);
}

TEST_F(MatchLeaveHookTest, WithoutItsMatchTheDialogOffersNothing) {
  // This extra fails the hook's comparison with "match", so the dialog opens without choices:
  // leave() keeps it open, and stay() ends on the match page.
  router_.push(QStringLiteral("Match"), QStringLiteral("something else"));
  router_.pop();
  ASSERT_NE(request(), nullptr);
  EXPECT_FALSE(request()->hasChoices());
  request()->leave();
  EXPECT_NE(request(), nullptr);
  request()->stay();
  EXPECT_EQ(router_.currentName(), "Match");
}

}  // namespace
}  // namespace qv
