#pragma once

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QQuickItem>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "app/shell/app_shell.h"
#include "games_list/games_list_face.h"
#include "platform/locator/service_locator.h"
#include "repositories/x01/x01_games_repository.h"
#include "tables/paged_table_model.h"
#include "tests/support/app_window_fixture.h"

namespace qv {

inline constexpr std::int64_t kFirstDateMs = 1'760'000'000'000;
inline constexpr std::int64_t kMinute = 60'000;
inline constexpr int kMine = 1150;

// The games list in the app's window over its real store, holding 1,200 X01 games of two users:
// 1,150 of the app's user (one in 23 with "Bea" players, the others with "Anna" ones, one in 50
// still going on, the oldest with its first player's statistics row lost) and 50 of another user;
// and of the app's user three Cricket games of a team and a player (going on, damaged, finished, in
// that order by date) and two Around-the-clock games (going on, finished). With
// QUORVEL_SCREENSHOT_DIR set (under a real display) it also writes the screens it passes as PNG
// files.
class GamesListWindowTest : public testing::AppWindowFixture {
 public:
  static void SetUpTestSuite() {
    AppWindowFixture::SetUpTestSuite();
    ASSERT_TRUE(testing::waitUntil([] { return AppShell::current()->user()->state().user.has_value(); }));
    seed();
  }
  using AppWindowFixture::glide;
  using AppWindowFixture::go;
  using AppWindowFixture::pressButton;
  using AppWindowFixture::waitShown;

  static QQuickWindow* window() { return window_; }
  static User appUser() { return *AppShell::current()->user()->state().user; }
  static std::shared_ptr<X01GamesRepository> games() { return serviceLocator().get<X01GamesRepository>(); }

  // Stores the games above (in games_list_window_test.cpp).
  static void seed();

  static Router* router() { return qobject_cast<Router*>(AppWindowFixture::router()); }
  static QObject* toast() { return singleton("Quorvel.Ui", "StatusToast"); }
  // Expects the toast to show `message`, then closes it.
  static void expectToast(const QString& message) {
    ASSERT_TRUE(testing::waitUntil([] { return toast()->property("visible").toBool(); }));
    EXPECT_EQ(toast()->property("message").toString(), message);
    QMetaObject::invokeMethod(toast(), "close");
    testing::waitUntil([] { return !toast()->property("visible").toBool(); });
  }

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
  static GamesListFace* face() {
    QQuickItem* screen = waitShown("gamesListScreen");
    return screen ? qobject_cast<GamesListFace*>(screen->property("games").value<QObject*>()) : nullptr;
  }
  static PagedTableModel* x01() { return face()->table(0); }
  static PagedTableModel* table(int tab) { return face()->table(tab); }
  static void showTab(int tab) { ASSERT_TRUE(waitShown("gamesListScreen")->setProperty("tabIndex", tab)); }
  static bool holds(int rows, int total) { return x01()->rowCount() == rows && x01()->totalCount() == total; }
  static QString cell(int row, const char* column) {
    return x01()->rows()[std::size_t(row)].cells.value(column).toString();
  }
  template <class Controller>
  static std::shared_ptr<Controller> matchController(const char* route = "X01Match") {
    const RouteEntry& top = router()->entries().back();
    return top.name == route ? top.extra.value<std::shared_ptr<Controller>>() : nullptr;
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
  static int rowWhere(const std::function<bool(int)>& test, int tab = 0) {
    for (int row = 0; row < table(tab)->rowCount(); ++row) {
      if (test(row)) return row;
    }
    return -1;
  }
  static QQuickItem* rowButton(int row, const char* name, int tab = 0) {
    static const char* const kTables[] = {"x01GamesTable", "cricketGamesTable", "atcGamesTable"};
    QQuickItem* list = nullptr;
    for (QQuickItem* item : testing::itemsNamed(waitShown(kTables[tab]), "tableRows")) list = item;
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1));
    QQuickItem* rowItem = waitShown(QStringLiteral("gameRow:%1").arg(row));
    const auto buttons = testing::itemsNamed(rowItem, QString::fromLatin1(name));
    return buttons.isEmpty() ? nullptr : buttons.first();
  }

  static inline std::int64_t damagedX01Id_ = 0;
};

}  // namespace qv
