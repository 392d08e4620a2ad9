#include "platform/router/router.h"

#include <gtest/gtest.h>

#include <QJSEngine>
#include <QSignalSpy>
#include <QTimer>
#include <memory>
#include <optional>
#include <stdexcept>

#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

// Root "/" with a -> b -> c below it, and d that wants a QTimer as its extra.
RouterConfig testConfig() {
  return RouterConfig{{
                          {"Root", "/", "", "RootPage", {{"hideLeading", true}}, ""},
                          {"A", "a", "Root", "APage", {}, ""},
                          {"B", "b", "A", "BPage", {{"isSubPage", true}}, ""},
                          {"C", "c", "B", "CPage", {}, ""},
                          {"D", "d", "Root", "DPage", {{"compactDrawer", true}}, "QTimer"},
                      },
                      "EmptyPage"};
}

QStringList namesOf(const Router& router) {
  QStringList names;
  for (const RouteEntry& entry : router.entries()) names << entry.name;
  return names;
}

class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    screenViews_.clear();
    router_ = std::make_unique<Router>(testConfig());
    router_->addScreenObserver([this](const QString& name) { screenViews_ << name; });
  }

  std::unique_ptr<Router> router_;
  QStringList screenViews_;
};

TEST_F(RouterTest, NavigatesAndReportsScreenViewsForPagesOnly) {
  enum Op { kPush, kReplace, kPop, kDialog };
  struct Step {
    Op op;
    const char* target;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    QStringList stack;
    QStringList screenViews;
    const char* location;
  };
  const std::vector<Case> cases = {
      {"push by name", {{kPush, "A"}, {kPush, "B"}}, {"Root", "A", "B"}, {"A", "B"}, "/a/b"},
      {"push a location puts only its page on top", {{kPush, "/a/b/c"}}, {"Root", "C"}, {"C"}, "/a/b/c"},
      {"replace builds the pages along the location",
       {{kReplace, "/a/b/c/"}},
       {"Root", "A", "B", "C"},
       {"C"},
       "/a/b/c"},
      {"replace keeps the pages already there",
       {{kPush, "A"}, {kPush, "D"}, {kReplace, "B"}},
       {"Root", "A", "B"},
       {"A", "D", "B"},
       "/a/b"},
      {"replace home", {{kPush, "A"}, {kPush, "B"}, {kReplace, "Root"}}, {"Root"}, {"A", "B", "Root"}, "/"},
      {"replace where it already is changes nothing", {{kReplace, "/"}}, {"Root"}, {}, "/"},
      {"pop shows the page below",
       {{kPush, "A"}, {kPush, "B"}, {kPop, ""}},
       {"Root", "A"},
       {"A", "B", "A"},
       "/a"},
      {"pop on the top route does nothing", {{kPop, ""}}, {"Root"}, {}, "/"},
      {"a dialog is an entry, and a page can go above it",
       {{kPush, "A"}, {kDialog, "Ask"}, {kPush, "B"}},
       {"Root", "A", "Ask", "B"},
       {"A", "B"},
       "/a/b"},
      {"pages uncovered by popping return to the dialog, closing it sends nothing",
       {{kPush, "A"}, {kDialog, "Ask"}, {kPush, "B"}, {kPop, ""}, {kPop, ""}},
       {"Root", "A"},
       {"A", "B"},
       "/a"},
      {"replace closes dialogs above",
       {{kPush, "A"}, {kDialog, "Ask"}, {kReplace, "/"}},
       {"Root"},
       {"A", "Root"},
       "/"},
      {"unknown targets change nothing",
       {{kPush, "Nope"}, {kPush, "/a/x"}, {kReplace, "/zz"}},
       {"Root"},
       {},
       "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const Step& step : c.steps) {
      const QString target = QString::fromUtf8(step.target);
      switch (step.op) {
        case kPush:
          router_->push(target);
          break;
        case kReplace:
          router_->replace(target);
          break;
        case kPop:
          router_->pop();
          break;
        case kDialog:
          router_->openDialog(target);
          break;
      }
    }
    EXPECT_EQ(namesOf(*router_), c.stack);
    EXPECT_EQ(screenViews_, c.screenViews);
    EXPECT_EQ(router_->currentLocation(), QString::fromUtf8(c.location));
    EXPECT_EQ(router_->stack()->rowCount(), c.stack.size());
    EXPECT_EQ(router_->canPop(), c.stack.size() > 1);
  }
}

TEST_F(RouterTest, HandsTheExtraToThePageAndShowsTheEmptyPageForTheWrongKind) {
  QTimer timer;
  QObject notATimer;
  struct Case {
    const char* name;
    QVariant extra;
    const char* page;
    bool hasProperties;
  };
  const Case cases[] = {
      {"expected kind", QVariant::fromValue<QObject*>(&timer), "DPage", true},
      {"other object", QVariant::fromValue<QObject*>(&notATimer), "EmptyPage", false},
      {"other value", QVariant(42), "EmptyPage", false},
      {"no extra", QVariant(), "EmptyPage", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = router_->push(QStringLiteral("D"), c.extra);
    const QVariantMap top = router_->stack()->get(router_->depth() - 1);
    EXPECT_EQ(top.value("entryId").toInt(), id);
    EXPECT_EQ(top.value("name").toString(), "D");
    EXPECT_EQ(top.value("page").toString(), c.page);
    EXPECT_EQ(top.value("extra"), c.extra);
    EXPECT_EQ(top.value("pageProperties").toMap().value("compactDrawer").toBool(), c.hasProperties);
    router_->pop();
  }

  // A replace hands its extra to every page it builds.
  router_->replace(QStringLiteral("/a/b"), QStringLiteral("args"));
  for (const RouteEntry& entry : router_->entries().mid(1)) EXPECT_EQ(entry.extra, QStringLiteral("args"));
}

TEST_F(RouterTest, ResultsReachWhoeverOpenedTheEntry) {
  std::optional<QVariant> pageResult;
  std::optional<QVariant> dialogResult;
  router_->push(QStringLiteral("A"), {}, [&](const QVariant& r) { pageResult = r; });
  router_->openDialog(QStringLiteral("Ask"), {}, [&](const QVariant& r) { dialogResult = r; });
  QSignalSpy closed(router_.get(), &Router::entryClosed);

  router_->pop(true);
  ASSERT_TRUE(dialogResult.has_value());
  EXPECT_EQ(*dialogResult, QVariant(true));
  EXPECT_FALSE(pageResult.has_value());
  router_->replace(QStringLiteral("/"));
  ASSERT_TRUE(pageResult.has_value());
  EXPECT_FALSE(pageResult->isValid());  // removed without a result
  EXPECT_EQ(closed.count(), 2);

  // From QML, results arrive in a JavaScript callback.
  QJSEngine engine;
  QJSEngine::setObjectOwnership(router_.get(), QJSEngine::CppOwnership);
  engine.globalObject().setProperty("router", engine.newQObject(router_.get()));
  engine.evaluate("var answer = null; router.openDialog('Ask', {}, function (r) { answer = r; });");
  EXPECT_EQ(router_->currentName(), "Root");
  EXPECT_EQ(router_->entries().last().name, "Ask");
  engine.evaluate("router.pop('leave')");
  EXPECT_EQ(engine.globalObject().property("answer").toString(), "leave");
}

// Leave hooks that keep every question so the test answers later, as a dialog would.
class LeaveHookTest : public RouterTest {
 protected:
  void SetUp() override {
    RouterTest::SetUp();
    asked_.clear();
    answers_.clear();
    router_->setLeaveHook(QStringLiteral("B"), [this](const RouteEntry& entry, Router::LeaveAnswer answer) {
      asked_ << entry.name;
      answers_.push_back(std::move(answer));
    });
    router_->push(QStringLiteral("A"));
    router_->push(QStringLiteral("B"));
    screenViews_.clear();
  }

  QStringList asked_;
  std::vector<Router::LeaveAnswer> answers_;
};

TEST_F(LeaveHookTest, TheHookDecidesAsynchronouslyWhetherThePageMayGo) {
  struct Case {
    const char* name;
    bool isPop;
    bool leave;
    QStringList stack;
  };
  const Case cases[] = {
      {"pop, stay", true, false, {"Root", "A", "B"}},
      {"pop, leave", true, true, {"Root", "A"}},
      {"replace, stay", false, false, {"Root", "A", "B"}},
      {"replace, leave", false, true, {"Root"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    EXPECT_TRUE(c.isPop ? router_->pop() : router_->replace(QStringLiteral("/")));
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(namesOf(*router_), (QStringList{"Root", "A", "B"}));  // waits for the answer
    answers_[0](c.leave);
    answers_[0](!c.leave);  // only the first answer counts
    EXPECT_EQ(namesOf(*router_), c.stack);
    EXPECT_EQ(asked_, QStringList{"B"});
    EXPECT_EQ(screenViews_, c.leave ? QStringList{c.stack.last()} : QStringList{});
  }
}

TEST_F(LeaveHookTest, AHookCanAskThroughADialogAndADismissedDialogKeepsThePage) {
  // The hook opens a dialog on the stack and answers with its result, as the match pages do.
  router_->setLeaveHook(QStringLiteral("B"), [this](const RouteEntry&, Router::LeaveAnswer answer) {
    router_->openDialog(QStringLiteral("LeaveDialog"), {},
                        [answer](const QVariant& result) { answer(result.isValid() && result.toBool()); });
  });
  struct Case {
    const char* name;
    QVariant dialogResult;
    QStringList stack;
  };
  const Case cases[] = {
      {"dismissed", QVariant(), {"Root", "A", "B"}},
      {"stay", QVariant(false), {"Root", "A", "B"}},
      {"leave", QVariant(true), {"Root", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    router_->pop();
    EXPECT_EQ(namesOf(*router_), (QStringList{"Root", "A", "B", "LeaveDialog"}));
    router_->pop(c.dialogResult);
    EXPECT_EQ(namesOf(*router_), c.stack);
  }
}

TEST_F(LeaveHookTest, APageIsAskedOnceAtATimeAndALateAnswerAfterTheRouterIsGoneIsHarmless) {
  router_->pop();
  router_->pop();
  router_->replace(QStringLiteral("/"));
  EXPECT_EQ(answers_.size(), 1u);
  router_.reset();
  answers_[0](true);
}

TEST(RouterTableTest, RejectsAMalformedTable) {
  struct Case {
    const char* name;
    std::vector<RouteDefinition> routes;
  };
  const std::vector<Case> cases = {
      {"no routes", {}},
      {"top route not at /", {{"Root", "home", "", "", {}, ""}}},
      {"two top routes", {{"Root", "/", "", "", {}, ""}, {"Other", "/", "", "", {}, ""}}},
      {"child before its parent",
       {{"Root", "/", "", "", {}, ""}, {"B", "b", "A", "", {}, ""}, {"A", "a", "Root", "", {}, ""}}},
      {"duplicate name",
       {{"Root", "/", "", "", {}, ""}, {"A", "a", "Root", "", {}, ""}, {"A", "b", "Root", "", {}, ""}}},
      {"duplicate location",
       {{"Root", "/", "", "", {}, ""}, {"A", "a", "Root", "", {}, ""}, {"B", "a", "Root", "", {}, ""}}},
      {"segment with a slash", {{"Root", "/", "", "", {}, ""}, {"A", "a/b", "Root", "", {}, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(Router(RouterConfig{c.routes, "EmptyPage"}), std::invalid_argument);
  }
}

}  // namespace
}  // namespace qv
