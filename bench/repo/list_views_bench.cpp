/*
 * Runs the app's own window and checks two list views: items are found by object name in the
 * visual tree, clicked through QTest, and judged by the rows of the model behind them. Each check
 * navigates with the router, then waits for the page's items and rows, as these arrive while
 * events are processed. The history is written before the first navigation, so that both pages
 * have it to read. A missing item or a wait that runs out makes its check fail.
 */
#include "bench/repo/list_views_bench.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/shell/app_shell.h"
#include "platform/locator/service_locator.h"
#include "session/database_holder.h"
#include "tests/support/bench_app_window.h"
#include "tests/support/long_history.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_home.h"

namespace {

using namespace qv;

// Searches depth first, testing each child before its subtree; the root itself is not tested.
// Hidden items do not match, so a page kept in the tree but not on show is passed over.
QQuickItem* findShown(QQuickItem* root, const QString& name) {
  for (QQuickItem* child : root->childItems()) {
    if (child->objectName() == name && child->isVisible()) return child;
    if (QQuickItem* found = findShown(child, name)) return found;
  }
  return nullptr;
}

QQuickItem* waitShown(QQuickItem* root, const QString& name) {
  QQuickItem* item = nullptr;
  testing::waitUntil([&] { return (item = findShown(root, name)) != nullptr; }, 20000);
  return item;
}

void click(QQuickWindow* window, QQuickItem* item) {
  const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
  QTest::mouseMove(window, at);
  QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

// indexAt takes content coordinates, so the scroll position is the point at the view's top left,
// and one pixel further down lies inside the row rather than on its edge. With rows 40 high and no
// spacing, contentY 400 asks at 401 and gives row 10. The result stays -1 when the call fails.
int firstShownRow(QQuickItem* list) {
  int row = -1;
  QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, row),
                            Q_ARG(qreal, list->property("contentX").toReal()),
                            Q_ARG(qreal, list->property("contentY").toReal() + 1));
  return row;
}

// The count alone can be met by old rows while new ones are on their way, so the model must also
// have stopped loading.
bool loaded(QAbstractItemModel* table, int rows) {
  return testing::waitUntil(
      [&] { return table->rowCount() == rows && !table->property("isLoading").toBool(); }, 20000);
}

// Comparing neighbours is enough for the whole order. Equal names pass in both directions, and so
// does a table of fewer than two rows.
bool inNameOrder(QAbstractItemModel* table, bool ascending) {
  const int role = table->roleNames().key("name");
  for (int row = 1; row < table->rowCount(); ++row) {
    const int order = QString::compare(table->index(row - 1, 0).data(role).toString(),
                                       table->index(row, 0).data(role).toString(), Qt::CaseInsensitive);
    if (ascending ? order > 0 : order < 0) return false;
  }
  return true;
}

void go(QObject* router, const QString& target) {
  bool done = false;
  QMetaObject::invokeMethod(router, "replace", Q_RETURN_ARG(bool, done), Q_ARG(QString, target),
                            Q_ARG(QVariant, QVariant()));
}

// Scrolled to the end of the first page, the first row shown before and after the next page.
bool loadMoreKeepsView(QQuickWindow* window, QObject* router) {
  go(router, QStringLiteral("/games"));
  QQuickItem* tab = waitShown(window->contentItem(), QStringLiteral("x01GamesTable"));
  QQuickItem* list = tab ? findShown(tab, QStringLiteral("tableRows")) : nullptr;
  auto* games = list ? qobject_cast<QAbstractItemModel*>(list->property("model").value<QObject*>()) : nullptr;
  if (!games || !loaded(games, 1000)) return false;
  QMetaObject::invokeMethod(list, "positionViewAtEnd");
  testing::processEventsFor(100);
  const int before = firstShownRow(list);
  QQuickItem* more = waitShown(tab, QStringLiteral("loadMoreButton"));
  if (!more) return false;
  click(window, more);
  if (!loaded(games, 2000)) return false;
  testing::processEventsFor(300);
  // A first row above 900 shows that the view had reached the end of the first 1,000 rows; without
  // this a list that never scrolled would pass with 0 == 0.
  return before > 900 && firstShownRow(list) == before;
}

bool chooserSortedByName(QQuickWindow* window, QObject* router) {
  go(router, QStringLiteral("/participants-agg-stats"));
  QQuickItem* table = waitShown(window->contentItem(), QStringLiteral("aggStatsTable:0"));
  QQuickItem* list = table ? findShown(table, QStringLiteral("tableRows")) : nullptr;
  auto* players =
      list ? qobject_cast<QAbstractItemModel*>(list->property("model").value<QObject*>()) : nullptr;
  if (!players || !loaded(players, 1000) || !inNameOrder(players, true)) return false;
  QQuickItem* header = findShown(table, QStringLiteral("header:name"));
  if (!header) return false;
  click(window, header);
  // The ascending page has 1,000 rows too, so the sort direction must turn before the row count
  // and loading state say anything about the new page.
  if (!testing::waitUntil([&] { return !players->property("sortAscending").toBool(); }) ||
      !loaded(players, 1000))
    return false;
  return inNameOrder(players, false);
}

}  // namespace

int benchListViews() {
  testing::useTemporaryHome();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "repo_bench";
  char* argv[] = {name, nullptr};
  // The platform plugin is chosen here, so the variable has to be set before. The application
  // refers to argc and argv for its whole life, hence the locals that outlive it.
  QGuiApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
  QCoreApplication::setApplicationName(QStringLiteral("QuorvelBench"));
  bool keepsView = false;
  bool sorted = false;
  {
    QQmlApplicationEngine engine;
    const auto app = testing::startBenchAppWindow(engine);
    if (!app) return 1;
    QQuickWindow* window = app->window;
    QObject* router = app->router;
    // The user comes with the store.
    const auto started = [] { return AppShell::current()->user()->state().user.has_value(); };
    if (testing::waitUntil(started, 20000)) {
      const std::vector<std::string> lettered = {"Ada",  "bruno", "Greta", "fiona",
                                                 "Dora", "Emil",  "carl",  "Hugo"};
      testing::writeLongHistory(
          *serviceLocator().get<DatabaseHolderContract>()->store(),
          *AppShell::current()->user()->state().user,
          {.firsts = lettered, .seconds = testing::numberedNames("Quinn ", 1100), .games = 5000});
      keepsView = loadMoreKeepsView(window, router);
      sorted = chooserSortedByName(window, router);
      go(router, QStringLiteral("Root"));
      testing::processEventsFor(100);
    }
  }
  // The block above has ended, so the engine is already destroyed, while the application object
  // still exists.
  appShutdown();
  std::printf("load_more_keeps_view=%d chooser_sorted_by_name=%d\n", int(keepsView), int(sorted));
  return keepsView && sorted ? 0 : 1;
}
