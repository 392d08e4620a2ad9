#include <gtest/gtest.h>

#include <QMetaObject>
#include <QQuickItem>
#include <QTest>

#include "app/shell/app_shell.h"
#include "games_list/games_list_face.h"
#include "platform/locator/service_locator.h"
#include "session/database_holder.h"
#include "tables/paged_table_model.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/long_history.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::qmlProblems;

constexpr int kGames = 2500;

// The games list in the app's window over a long history: 2,500 finished X01 games of the app's
// user, read a page of 1,000 at a time.
class GamesListPagingWindowTest : public testing::AppWindowFixture {
 public:
  static void SetUpTestSuite() {
    AppWindowFixture::SetUpTestSuite();
    ASSERT_TRUE(testing::waitUntil([] { return AppShell::current()->user()->state().user.has_value(); }));
    const User user = *AppShell::current()->user()->state().user;
    testing::writeLongHistory(*serviceLocator().get<DatabaseHolderContract>()->store(), user,
                              {.firsts = testing::numberedNames("Anna ", 40),
                               .seconds = testing::numberedNames("Bea ", 30),
                               .games = kGames});
  }

 protected:
  static PagedTableModel* x01() {
    QQuickItem* screen = waitShown("gamesListScreen");
    auto* face = screen ? qobject_cast<GamesListFace*>(screen->property("games").value<QObject*>()) : nullptr;
    return face ? face->table(0) : nullptr;
  }
  static QQuickItem* rowsView() {
    for (QQuickItem* list : itemsNamed(waitShown("x01GamesTable"), "tableRows")) {
      if (list->isVisible()) return list;
    }
    return nullptr;
  }
  // The row at the top of the view.
  static int firstShownRow(QQuickItem* list) {
    int row = -1;
    QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, row),
                              Q_ARG(qreal, list->property("contentX").toReal()),
                              Q_ARG(qreal, list->property("contentY").toReal() + 1));
    return row;
  }
  // A left click in the middle of the item, sent to the window as the mouse sends it.
  static void clickItem(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(window_, at);
    QTest::mouseClick(window_, Qt::LeftButton, {}, at);
  }
};

// Scrolled to the end of each page, a press on LOAD MORE appends the next one below: the view keeps
// the rows it showed, also once the further page's games have been read whole.
TEST_F(GamesListPagingWindowTest, LoadMoreAppendsBelowAndKeepsTheView) {
  go("/games");
  PagedTableModel* games = x01();
  ASSERT_NE(games, nullptr);
  ASSERT_TRUE(testing::waitUntil([&] { return games->rowCount() == 1000 && !games->isLoading(); }));
  EXPECT_EQ(games->totalCount(), kGames);
  QQuickItem* list = rowsView();
  ASSERT_NE(list, nullptr);
  for (const int rows : {2000, kGames}) {
    SCOPED_TRACE(rows);
    const int held = games->rowCount();
    const QString lastHeld = games->rows().back().identity;
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    testing::processEventsFor(100);
    const int first = firstShownRow(list);
    ASSERT_GT(first, held - 30) << "the view stands at the end of the list";
    const QString shownGame = games->rows()[std::size_t(first)].identity;
    clickItem(waitShown("loadMoreButton"));
    ASSERT_TRUE(testing::waitUntil([&] { return games->rowCount() == rows && !games->isLoading(); }));
    testing::processEventsFor(500);
    EXPECT_EQ(firstShownRow(list), first);
    EXPECT_EQ(games->rows()[std::size_t(first)].identity, shownGame);
    EXPECT_EQ(games->rows()[std::size_t(held - 1)].identity, lastHeld) << "the new games come below";
    EXPECT_LT(games->rows()[std::size_t(held)].cells.value("date").toDateTime(),
              games->rows()[std::size_t(held - 1)].cells.value("date").toDateTime());
  }
  EXPECT_FALSE(games->hasMore());
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

}  // namespace
}  // namespace qv
