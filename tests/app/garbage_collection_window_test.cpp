/*
 * Walks through a table of pages in one window and forces JavaScript garbage collections at the
 * moments when an object could be lost. Each case has one function that opens the page and records
 * the objects to watch, and one that works the page afterwards. The loop collects after opening,
 * after use and after going home, and checks the watched objects through pointers that turn null
 * when their object is deleted. Cases share the fixture's current page, the watched list and the
 * closer of a running match, so the loop resets these between cases.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QJSValue>
#include <QMetaObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTest>
#include <functional>
#include <vector>

#include "app/shell/app_shell.h"
#include "games_list/games_list_face.h"
#include "platform/locator/service_locator.h"
#include "repositories/participants/players_repository.h"
#include "repositories/x01/x01_games_repository.h"
#include "screens/statistics/agg_stats_route_args.h"
#include "tables/paged_table_model.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/running_matches.h"
#include "tests/support/x01_game_builder.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::waitUntil;

// Every page that C++ hands objects to, open in the app's window while the JavaScript engine collects
// its garbage: whatever C++ still holds (tables, models, faces) survives, and the page goes on
// working, and is left, as before. The store holds one finished X01 game and one player for the rows.
class GarbageCollectionWindowTest : public testing::AppWindowFixture {
 public:
  // Runs once for the suite. The base set-up comes first because the shell it waits on belongs to
  // the running app, and the user must be there before anything is saved, since both rows are
  // stored under that user.
  static void SetUpTestSuite() {
    AppWindowFixture::SetUpTestSuite();
    ASSERT_TRUE(waitUntil([] { return AppShell::current()->user()->state().user.has_value(); }));
    const User user = *AppShell::current()->user()->state().user;
    // result() blocks until the save is done, so the rows exist before a page loads its tables.
    serviceLocator().get<X01GamesRepository>()->save(testing::makeX01Game({}), user).result();
    serviceLocator().get<PlayersRepository>()->save(Player({.name = "Gwen"}), user).result();
  }

  // A full collection, and the deletes it leaves for the event loop.
  static void collect() {
    // The engine deletes the objects it collects through deleteLater. Sending the DeferredDelete
    // events by hand carries those deletes out now, for all receivers, and the event processing
    // after it lets bindings react to what is gone.
    engine_->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testing::processEventsFor(50);
  }
  static void typeInto(QQuickItem* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    // Key clicks go to the window, not to the field, so the field needs the focus first.
    // Characters pass through Latin-1, which limits the text a case can type.
    field->forceActiveFocus();
    for (const QChar c : text) QTest::keyClick(window_, c.toLatin1());
  }
  static void clearField(QQuickItem* field) {
    ASSERT_NE(field, nullptr);
    // Empties the field with key presses, so the page sees edits like a player's. Backspace
    // deletes to the left, which relies on the cursor still standing at the end where typing left
    // it.
    field->forceActiveFocus();
    while (!field->property("text").toString().isEmpty()) QTest::keyClick(window_, Qt::Key_Backspace);
  }
  // Gives the first item of that name below the root, or null; typeInto and clearField turn a null
  // into a test failure.
  static QQuickItem* child(QQuickItem* root, const QString& name) {
    const auto found = itemsNamed(root, name);
    return found.isEmpty() ? nullptr : found.first();
  }
  template <class Face>
  Face* faceOf(const char* property) const {
    // Null when the property is missing or holds an object of another type, so callers check the
    // result before use.
    return qobject_cast<Face*>(page_->property(property).value<QObject*>());
  }
  void open(const QString& route, const QString& pageName, const QVariant& extra = {}) {
    ASSERT_NO_FATAL_FAILURE(pushPage(route, extra, pageName));
  }

  using AppWindowFixture::closePopups;
  using AppWindowFixture::page_;
  using AppWindowFixture::pressShown;
  using AppWindowFixture::shown;
  using AppWindowFixture::waitShown;

  // What must outlive every collection while the page is shown.
  std::vector<QPointer<QObject>> held_;
  // Closes the controller of a match page the case opened.
  std::function<void()> closeMatch_;
};

TEST_F(GarbageCollectionWindowTest, EveryPageGoesOnWorkingThroughACollection) {
  QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, false));
  // Waits until the property has really changed, so that no page opens with the tutorial still
  // switched on.
  ASSERT_TRUE(waitUntil([] { return !settings()->property("showTutorial").toBool(); }));
  using Fixture = GarbageCollectionWindowTest;
  struct Case {
    const char* name;
    std::function<void(Fixture&)> open;
    std::function<void(Fixture&)> use;
  };
  // Builds the case for a game's set-up page. What is watched is the participant chooser, which
  // exists only once its sheet is open, so it is recorded during use and not while opening.
  const auto setupPage = [](const char* route, const char* screen) {
    return Case{route, [=](Fixture& t) { t.open(QString::fromLatin1(route), QString::fromLatin1(screen)); },
                [](Fixture& t) {
                  t.pressShown("addParticipantsButton");
                  QQuickItem* chooser = t.waitShown("participantsScreen");
                  ASSERT_NE(chooser, nullptr);
                  t.held_.push_back(chooser->property("participants").value<QObject*>());
                  collect();
                  chooser->setProperty("tabIndex", 2);
                  QObject* face = t.held_.back();
                  // The loop's own check on watched objects ran before this face was added, so it
                  // is checked here, right after the collection.
                  ASSERT_NE(face, nullptr) << "the chooser's face was collected while its sheet showed it";
                  // Changing the level on the face must bring up the bot's name in the sheet,
                  // which shows that the two are still connected and not merely that the face
                  // exists.
                  face->setProperty("botLevel", 5);
                  EXPECT_TRUE(waitUntil([&] { return t.shown("botName") != nullptr; }));
                  collect();
                  // The sheet is closed here so that the loop can go home from the bare page.
                  t.closePopups();
                }};
  };
  // Takes the start function and not a started match: it is called when the case opens, so the
  // matches do not all begin while the table is being built.
  const auto matchPage = [](const char* name, testing::RunningMatch (*start)()) {
    return Case{name,
                [=](Fixture& t) {
                  const testing::RunningMatch match = start();
                  t.closeMatch_ = match.close;
                  t.open(match.route, match.pageName, match.extra);
                  t.held_.push_back(t.page_->property("match").value<QObject*>());
                },
                [](Fixture& t) {
                  QObject* face = t.held_.back();
                  ASSERT_NE(face, nullptr);
                  // Asking the model for its rows reaches through the face to an object behind it,
                  // so both must have survived.
                  EXPECT_GT(face->property("participantModel").value<QAbstractItemModel*>()->rowCount(), 0);
                }};
  };
  const Case cases[] = {
      {"games list",
       [](Fixture& t) {
         t.open("Games", "gamesListScreen");
         auto* games = t.faceOf<GamesListFace>("games");
         ASSERT_NE(games, nullptr);
         // As the page's script asks for a table (a binding the compiler left to the engine, a
         // handler): what the engine receives from an invokable it would own, unless C++ keeps it.
         QJSValue script = engine_->newQObject(games);
         for (int tab = 0; tab < games->tabs()->count(); ++tab) {
           // The call goes through the engine on purpose, since only then can the engine claim the
           // returned table. The ownership is read back from C++ afterwards.
           EXPECT_TRUE(script.property("table").callWithInstance(script, {tab}).isQObject());
           t.held_.push_back(games->table(tab));
           EXPECT_EQ(QQmlEngine::objectOwnership(games->table(tab)), QQmlEngine::CppOwnership)
               << "the engine took tab " << tab << "'s table for its own";
         }
       },
       [](Fixture& t) {
         auto* games = t.faceOf<GamesListFace>("games");
         typeInto(t.waitShown("gamesSearchField"), "zz");
         PagedTableModel* x01 = games->table(0);
         // No stored game matches "zz", so the table must run empty. Waiting for loading to end as
         // well keeps a passing zero during a reload from counting as the answer.
         ASSERT_TRUE(waitUntil([&] { return x01->rowCount() == 0 && !x01->isLoading(); }));
         // Ends on tab 0 because the steps below need the X01 table shown again. Each collection
         // runs while the other tabs' tables are out of sight, when the page has the least hold on
         // them.
         for (int tab : {1, 2, 0}) {
           t.page_->setProperty("tabIndex", tab);
           collect();
         }
         clearField(t.waitShown("gamesSearchField"));
         // The finished game's row has to be back before its statistics can be opened.
         ASSERT_TRUE(waitUntil([&] { return x01->rowCount() >= 1 && !x01->isLoading(); }));
         QMetaObject::invokeMethod(games, "openStatistics", Q_ARG(int, 0), Q_ARG(int, 0));
         ASSERT_TRUE(waitUntil([] { return router()->property("currentName").toString() == "MatchStats"; }));
         // Collects while the statistics page covers the list, then returns and waits for Games,
         // so the list is tested after being hidden under another page.
         collect();
         QMetaObject::invokeMethod(router(), "pop");
         ASSERT_TRUE(waitUntil([] { return router()->property("currentName").toString() == "Games"; }));
       }},
      {"participants",
       [](Fixture& t) {
         t.open("Participants", "participantsScreen");
         QObject* face = t.page_->property("participants").value<QObject*>();
         ASSERT_NE(face, nullptr);
         for (const char* table : {"playersTable", "teamsTable"})
           t.held_.push_back(face->property(table).value<QObject*>());
       },
       [](Fixture& t) {
         auto* players = qobject_cast<PagedTableModel*>(
             t.page_->property("participants").value<QObject*>()->property("playersTable").value<QObject*>());
         ASSERT_NE(players, nullptr);
         typeInto(child(t.waitShown("playersSearch"), "searchField"), "Gw");
         // Of the stored players only Gwen matches "Gw", so exactly one row shows that the search
         // reached the table.
         ASSERT_TRUE(waitUntil([&] { return players->rowCount() == 1 && !players->isLoading(); }));
         t.page_->setProperty("tabIndex", 1);
         collect();
         t.page_->setProperty("tabIndex", 0);
         // A QML function's untyped parameters are QVariants, so the arguments are passed as
         // QVariant; plain ints would not match its signature.
         QMetaObject::invokeMethod(t.page_, "openDialog", Q_ARG(QVariant, 0), Q_ARG(QVariant, 0));
         QQuickItem* name = t.waitShown("nameField");
         ASSERT_NE(name, nullptr);
         collect();
         // The dialog reads the name from its face, so the text still being there after a
         // collection shows that the face is alive.
         EXPECT_EQ(name->property("text").toString(), "Gwen") << "the dialog's face was collected";
         t.pressShown("cancelButton");
         // Waits for the dialog to be gone, so that it is not still closing when the loop leaves
         // the page.
         EXPECT_TRUE(waitUntil([] { return shown("nameField") == nullptr; }));
       }},
      setupPage("X01", "x01SetupScreen"),
      setupPage("Cricket", "cricketSetupScreen"),
      setupPage("AroundTheClock", "atcSetupScreen"),
      {"statistics chooser", [](Fixture& t) { t.open("ParticipantsAggStats", "aggStatsChooser"); },
       [](Fixture& t) {
         QObject* chooser = t.page_->property("chooser").value<QObject*>();
         ASSERT_NE(chooser, nullptr);
         typeInto(t.waitShown("aggStatsSearch"), "a");
         // Each switch makes the chooser show another table, and the collection follows at once,
         // while the former table has just gone out of use.
         for (const char* property : {"kindIndex", "gameIndex"}) {
           chooser->setProperty(property, 1);
           collect();
         }
         EXPECT_NE(chooser->property("currentTable").value<QObject*>(), nullptr);
       }},
      {"statistics page",
       [](Fixture& t) { t.open("AggStats", "aggStatsPage", QVariant::fromValue(AggStatsRouteArgs{})); },
       [](Fixture& t) {
         QObject* face = t.page_->property("face").value<QObject*>();
         ASSERT_NE(face, nullptr);
         // Two turns go to the graph and back, false to true to false, so graphView must end as it
         // began. Events are processed in between so that the new view is built before the
         // collection.
         for (int turn = 0; turn < 2; ++turn) {
           QMetaObject::invokeMethod(face, "toggleStatsView");
           testing::processEventsFor(100);
           collect();
         }
         EXPECT_FALSE(face->property("graphView").toBool());
       }},
      matchPage("X01 match", &testing::runningX01Match),
      matchPage("Cricket match", &testing::runningCricketMatch),
      matchPage("Around-the-clock match", &testing::runningAtcMatch),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page of the case before is gone by now, and its objects may rightly be deleted, so they
    // must not be checked again.
    held_.clear();
    ASSERT_NO_FATAL_FAILURE(c.open(*this));
    collect();
    // A QPointer becomes null when its object is deleted, so this catches a lost object without
    // touching freed memory.
    for (const QPointer<QObject>& object : held_) EXPECT_NE(object, nullptr) << "collected while shown";
    ASSERT_NO_FATAL_FAILURE(c.use(*this));
    collect();
    ASSERT_TRUE(goHome());
    collect();
    // The match is closed only after its page has been left and collected. The exchange empties
    // closeMatch_ as it calls it, so a following case without a match does not close the same one
    // twice.
    if (closeMatch_) std::exchange(closeMatch_, nullptr)();
  }
  // Checked once after all the cases, so a QML warning from any page fails the test and is printed
  // with the others.
  EXPECT_TRUE(testing::qmlProblems().isEmpty()) << testing::qmlProblems().join('\n').toStdString();
}

}  // namespace
}  // namespace qv
