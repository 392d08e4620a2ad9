#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/shell/app_shell.h"
#include "engines/controllers/x01_game_controller.h"
#include "games_list/games_list_face.h"
#include "platform/locator/service_locator.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_repository.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "tables/paged_table_model.h"
#include "tests/support/gui_app_environment.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/x01_game_builder.h"

Q_DECLARE_METATYPE(std::shared_ptr<qv::X01GameController>)

namespace qv {
namespace {

using testing::qmlProblems;
using testing::recordQmlProblems;

[[maybe_unused]] const ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new testing::GuiAppEnvironment);

constexpr std::int64_t kFirstDateMs = 1'760'000'000'000;
constexpr std::int64_t kMinute = 60'000;
constexpr int kMine = 1150;

// The games list in the app's window over its real store, holding 1,200 X01 games of two users:
// 1,150 of the app's user (one in 23 with "Bea" players, the others with "Anna" ones, one in 50
// still going on) and 50 of another user. With QUORVEL_SCREENSHOT_DIR set (under a real display) it
// also writes the screens it passes as PNG files.
class GamesListWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qInstallMessageHandler(recordQmlProblems);
    engine_ = new QQmlApplicationEngine;
    ASSERT_TRUE(appMain(*engine_));
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    ASSERT_NE(window_, nullptr);
    window_->resize(1280, 800);
    ASSERT_TRUE(testing::waitUntil([] { return AppShell::current()->user()->state().user.has_value(); }));
    seed();
  }
  static void TearDownTestSuite() {
    delete std::exchange(engine_, nullptr);
    appShutdown();
    qInstallMessageHandler(nullptr);
  }

  static User appUser() { return *AppShell::current()->user()->state().user; }
  static std::shared_ptr<X01GamesRepository> games() { return serviceLocator().get<X01GamesRepository>(); }

  static void seed() {
    auto store = serviceLocator().get<DatabaseHolderContract>()->store();
    UserModel other({.uid = generateUid(), .name = "someone else"});
    store->runInTransaction(objectstore::TxMode::write, [&] { store->box<UserModel>().put(other); });
    const User otherUser({.name = other.name, .id = other.id, .uid = other.uid});
    store->runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = 0; i < kMine + 50; ++i) {
        testing::X01GameShape shape{.setsPlayed = 1, .legsPerSet = 1, .visitsPerLeg = 2,
                                    .dateMs = kFirstDateMs + i * kMinute};
        shape.namePrefix = i % 23 == 5 ? "Bea" : "Anna";
        if (i % 50 == 1) shape.status = GameStatus::onGoing;
        X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game(shape), i < kMine ? appUser() : otherUser});
      }
    });
  }

  static QObject* singleton(const char* module, const char* name) {
    return engine_->singletonInstance<QObject*>(qmlTypeId(module, 1, 0, name));
  }
  static Router* router() { return qobject_cast<Router*>(singleton("Quorvel.Shell", "AppRouter")); }

  static QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> found;
    if (!root) return found;
    for (QQuickItem* child : root->childItems()) {
      if (child->objectName() == name) found << child;
      found << itemsNamed(child, name);
    }
    return found;
  }
  static QQuickItem* rootItem() {
    QQuickItem* root = window_->contentItem();
    while (root->parentItem()) root = root->parentItem();
    return root;
  }
  static QQuickItem* shown(const QString& name) {
    for (QQuickItem* item : itemsNamed(rootItem(), name)) {
      if (item->isVisible()) return item;
    }
    return nullptr;
  }
  static QQuickItem* waitShown(const QString& name) {
    QQuickItem* item = nullptr;
    testing::waitUntil([&] { return (item = shown(name)) != nullptr; });
    return item;
  }
  static void click(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    QMetaObject::invokeMethod(item, "clicked");
  }
  static void click(const QString& name) { click(waitShown(name)); }
  static void go(const QString& target) { ASSERT_TRUE(router()->replace(target)); }
  static void type(const QString& text) {
    QQuickItem* field = waitShown("gamesSearchField");
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    for (const QChar c : text) QTest::keyClick(window_, c.toLatin1());
  }
  static void clearSearch() {
    QQuickItem* field = waitShown("gamesSearchField");
    field->forceActiveFocus();
    while (!field->property("text").toString().isEmpty()) QTest::keyClick(window_, Qt::Key_Backspace);
  }
  static void screenshot(const char* name) {
    const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (directory.isEmpty()) return;
    testing::processEventsFor(700);
    EXPECT_TRUE(window_->grabWindow().save(QDir(directory).filePath(QString::fromLatin1(name))));
  }
  static GamesListFace* face() {
    QQuickItem* screen = waitShown("gamesListScreen");
    return screen ? qobject_cast<GamesListFace*>(screen->property("games").value<QObject*>()) : nullptr;
  }
  static PagedTableModel* x01() { return face()->x01Table(); }
  static bool holds(int rows, int total) { return x01()->rowCount() == rows && x01()->totalCount() == total; }
  static QString cell(int row, const char* column) {
    return x01()->rows()[std::size_t(row)].cells.value(column).toString();
  }
  static std::shared_ptr<X01GameController> matchController() {
    const RouteEntry& top = router()->entries().back();
    return top.name == "X01Match" ? top.extra.value<std::shared_ptr<X01GameController>>() : nullptr;
  }
  // Leaves the match page without saving, through its leave question.
  static void leaveMatch() {
    ASSERT_TRUE(router()->pop());
    QObject* request = nullptr;
    testing::waitUntil([&] {
      const RouteEntry& top = router()->entries().back();
      if (top.dialog) request = top.inputs.value("request").value<QObject*>();
      return request != nullptr || router()->currentName() == "Games";
    });
    if (request) QMetaObject::invokeMethod(request, "leave");
    ASSERT_TRUE(testing::waitUntil([] { return router()->currentName() == "Games"; }));
  }
  static int rowWhere(const std::function<bool(int)>& test) {
    for (int row = 0; row < x01()->rowCount(); ++row) {
      if (test(row)) return row;
    }
    return -1;
  }
  static QQuickItem* rowButton(int row, const char* name) {
    QQuickItem* list = nullptr;
    for (QQuickItem* item : itemsNamed(waitShown("x01GamesTable"), "tableRows")) list = item;
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1));
    QQuickItem* rowItem = waitShown(QStringLiteral("gameRow:%1").arg(row));
    const auto buttons = itemsNamed(rowItem, QString::fromLatin1(name));
    return buttons.isEmpty() ? nullptr : buttons.first();
  }

  static inline QQmlApplicationEngine* engine_ = nullptr;
  static inline QQuickWindow* window_ = nullptr;
};

TEST_F(GamesListWindowTest, PagesSearchesSortsAndDeletesTheUsersGames) {
  QMetaObject::invokeMethod(singleton("Quorvel.Shell", "AppSettings"), "setThemeMode", Q_ARG(int, 1));
  go("/games");
  ASSERT_NE(face(), nullptr);
  ASSERT_TRUE(testing::waitUntil([] { return holds(1000, kMine); }));
  EXPECT_TRUE(x01()->hasMore());
  const QString newest = cell(0, "date");
  screenshot("games-list-light.png");

  click("loadMoreButton");
  ASSERT_TRUE(testing::waitUntil([] { return holds(kMine, kMine); }));
  EXPECT_FALSE(x01()->hasMore());

  type("anna");
  ASSERT_TRUE(testing::waitUntil([] { return holds(1000, 1100); }))
      << "a search reloads from the first page: " << x01()->rowCount() << " of " << x01()->totalCount() << ", field "
      << waitShown("gamesSearchField")->property("text").toString().toStdString();
  EXPECT_TRUE(x01()->hasMore()) << "load-more keeps working under a search";
  click("loadMoreButton");
  ASSERT_TRUE(testing::waitUntil([] { return holds(1100, 1100); }));

  clearSearch();
  type("Bea");
  ASSERT_TRUE(testing::waitUntil([] { return holds(50, 50); }));
  const auto participants = x01()->rows()[0].cells.value("participants").toList();
  EXPECT_TRUE(participants.first().toMap().value("name").toString().startsWith("Bea"));
  screenshot("games-list-search.png");
  clearSearch();
  ASSERT_TRUE(testing::waitUntil([] { return holds(1000, kMine); })) << "an empty search lists every game";

  click(waitShown("header:date"));
  ASSERT_TRUE(testing::waitUntil([] { return x01()->sortAscending() && x01()->rowCount() == 1000; }));
  ASSERT_TRUE(testing::waitUntil(
      [] { return x01()->rows().front().cells.value("date").toDateTime().toMSecsSinceEpoch() == kFirstDateMs; }));
  click(waitShown("header:date"));
  ASSERT_TRUE(testing::waitUntil([&] { return !x01()->sortAscending() && cell(0, "date") == newest; }));

  // Two selected games are deleted from the store and the list.
  const std::set<qint64> chosen = {x01()->rows()[0].cells.value("id").toLongLong(),
                                   x01()->rows()[1].cells.value("id").toLongLong()};
  x01()->toggleSelected(0);
  x01()->toggleSelected(1);
  click("deleteButton");
  click("confirmButton");
  ASSERT_TRUE(testing::waitUntil([] { return x01()->totalCount() == kMine - 2; }));
  EXPECT_EQ(x01()->selectedCount(), 0);
  for (const qint64 id : chosen) {
    EXPECT_FALSE(games()->findById(id).result());
    EXPECT_EQ(rowWhere([&](int row) { return x01()->rows()[std::size_t(row)].cells.value("id").toLongLong() == id; }), -1);
  }
  EXPECT_EQ(games()->count(CountQuery{}, appUser()).result(), kMine - 2);

  // A game saved meanwhile enters at the top of the newest-first list.
  const X01Game fresh = testing::makeX01Game({.dateMs = kFirstDateMs + 2000 * kMinute, .namePrefix = "Cleo"});
  const std::int64_t freshId = games()->save(fresh, appUser()).result();
  serviceLocator().get<AppEventBusContract>()->publishGameSaved(
      std::make_shared<const X01Game>(fresh.copyWith({.id = freshId})));
  ASSERT_TRUE(testing::waitUntil([] { return x01()->totalCount() == kMine - 1; }));
  EXPECT_EQ(x01()->rows().front().identity, QString::fromStdString(fresh->uid));

  QMetaObject::invokeMethod(singleton("Quorvel.Shell", "AppSettings"), "setThemeMode", Q_ARG(int, 2));
  screenshot("games-list-dark.png");
  QMetaObject::invokeMethod(singleton("Quorvel.Shell", "AppSettings"), "setThemeMode", Q_ARG(int, 1));
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

TEST_F(GamesListWindowTest, ResumesAnOngoingGameAndReplaysAFinishedOne) {
  go("/");
  go("/games");
  ASSERT_TRUE(testing::waitUntil([] { return x01()->rowCount() == 1000; }));

  const int ongoing = rowWhere([](int row) { return cell(row, "status").toInt() == int(GameStatus::onGoing); });
  ASSERT_GE(ongoing, 0);
  const qint64 ongoingId = x01()->rows()[std::size_t(ongoing)].cells.value("id").toLongLong();
  const X01Game stored = *games()->findById(ongoingId).result();
  click(rowButton(ongoing, "actionButton"));
  ASSERT_TRUE(testing::waitUntil([] { return matchController() != nullptr; }));
  ASSERT_TRUE(testing::waitUntil([&] { return matchController()->state().game->uid == stored->uid; }));
  EXPECT_EQ(testing::storedForm(matchController()->state().game), testing::storedForm(stored));
  ASSERT_NE(waitShown("x01MatchPage"), nullptr);
  leaveMatch();

  ASSERT_TRUE(testing::waitUntil([] { return x01()->rowCount() > 0; }));
  const int finished = rowWhere([](int row) { return cell(row, "status").toInt() == int(GameStatus::finished); });
  const qint64 finishedId = x01()->rows()[std::size_t(finished)].cells.value("id").toLongLong();
  const X01Game done = *games()->findById(finishedId).result();
  const std::int64_t count = games()->count(CountQuery{}, appUser()).result();
  QQuickItem* replay = rowButton(finished, "actionButton");
  click(replay);
  click(replay);
  ASSERT_TRUE(testing::waitUntil([] { return matchController() != nullptr; }));
  testing::processEventsFor(200);
  QStringList names;
  for (const RouteEntry& entry : router()->entries()) names << entry.name;
  EXPECT_EQ(names, QStringList({"Root", "Games", "X01Match"})) << "two quick presses open one match page";
  const X01Game fresh = matchController()->state().game;
  EXPECT_NE(fresh->uid, done->uid);
  EXPECT_EQ(fresh->id, 0);
  EXPECT_EQ(fresh->status, GameStatus::onGoing);
  EXPECT_EQ(games()->count(CountQuery{}, appUser()).result(), count);
  EXPECT_EQ(testing::storedForm(*games()->findById(finishedId).result()), testing::storedForm(done));
  leaveMatch();
}

}  // namespace
}  // namespace qv
