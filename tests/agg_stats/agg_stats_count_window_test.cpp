/*
 * Shows the statistics chooser page in the app's window while one repository call, the X01
 * players' count, fails. The test stores two players, swaps in a players' controller over a
 * failing repository, loads the page from inline QML and reads the table's model, footer and
 * button. It then clears the failure through the repository handle it kept and taps the button to
 * load again. The page uses the face by pointer, so the face has to outlive it.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/routing/route_faces.h"
#include "app/shell/app_shell.h"
#include "app/startup/locator_type_names.h"
#include "platform/locator/service_locator.h"
#include "repositories/atc/atc_games_repository.h"
#include "repositories/cricket/cricket_agg_stats_repository.h"
#include "repositories/settings/user_repository.h"
#include "repositories/x01/x01_agg_stats_repository.h"
#include "repositories/x01/x01_agg_stats_use_cases.h"
#include "screens/statistics/participants_agg_stats_face.h"
#include "session/database_holder.h"
#include "store/schema/query_properties.h"
#include "tests/agg_stats/agg_stats_window_fixture.h"
#include "tests/repositories/failing_statistics_reads.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/atc_game_builder.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/damaged_row.h"
#include "tests/support/long_history.h"
#include "tests/support/x01_game_builder.h"

namespace qv {
namespace {

// The X01 players' count fails alone, on a disk that fails under it, while the page reads: the table
// shows its rows with the failure and TRY AGAIN in place of a count, and once the count reads again a
// tap on TRY AGAIN brings the count.
TEST_F(AggStatsWindowTest, TheCountFailingAloneShowsTheFailure) {
  ServiceLocator& l = serviceLocator();
  const User user = l.get<UserRepository>()->getOrCreate(User({.name = "default_user"})).result();
  const X01Game game = testing::makeX01Game(
      {.kinds = {testing::X01Kind::player, testing::X01Kind::player}, .namePrefix = "Counted "});
  std::vector<X01Player> players;
  for (const auto& [uid, p] : game->participants) players.push_back(*p.player());
  auto stored = l.get<X01PlayerAggStatsRepository>();
  stored->saveGameStatistics(players, game, user).waitForFinished();
  // Read from the store, not assumed to be 2, so players already stored for this user do not break
  // the footer check below.
  const int total = int(stored->count({}, user->id).result());
  ASSERT_GE(total, 2);

  // The chooser's page over the app's controllers, but for the X01 players' count.
  auto failing = std::make_shared<testing::FailingCountX01PlayerAggStatsRepository>(stored);
  // Set before the face exists, so even the first count fails.
  failing->countFailure =
      std::make_exception_ptr(objectstore::StorageError("get failed", EIO, "Input/output error"));
  auto* appShell = qobject_cast<AppShell*>(shell());
  ASSERT_NE(appShell, nullptr);
  AggStatsChooserServices services = aggStatsChooserServices(appShell->user());
  // Replaces only the factory for the X01 players' controller; the other services stay the app's
  // own. The lambda copies the shared pointer, so the test and the controller work on the same
  // repository object.
  std::get<AggStatsChooserControllers<X01Game>>(services.games).players = [failing] {
    return std::make_shared<X01PlayerAggStatsController>(
        X01PlayerAggStatsFamily::UseCases{std::make_shared<GetX01PlayersStatisticsUseCase>(failing),
                                          std::make_shared<CountX01PlayersStatisticsUseCase>(failing),
                                          std::make_shared<DeleteX01PlayersStatisticsUseCase>(failing),
                                          std::make_shared<DeleteAllX01PlayersStatisticsUseCase>(failing)});
  };
  auto face = std::make_unique<ParticipantsAggStatsFace>(std::move(services));
  QQmlComponent component(engine_);
  component.setData("import Quorvel.Statistics\nParticipantsAggStatsPage { objectName: \"failingChooser\" }",
                    QUrl("qrc:/failing_chooser.qml"));
  // The chooser is passed as an initial property, so it is set before the page's bindings are
  // first evaluated.
  std::unique_ptr<QQuickItem> chooserPage(qobject_cast<QQuickItem*>(
      component.createWithInitialProperties({{"chooser", QVariant::fromValue(face.get())}})));
  ASSERT_NE(chooserPage, nullptr) << component.errorString().toStdString();
  // This sets only the visual parent; the unique_ptr still owns the page. The high z draws it
  // above the window's other content, and the size is set by hand because no layout does it.
  chooserPage->setParentItem(window_->contentItem());
  chooserPage->setZ(1000);
  chooserPage->setSize(window_->contentItem()->size());

  QQuickItem* table = waitShown("aggStatsTable:0");
  ASSERT_NE(table, nullptr);
  auto* list = qobject_cast<QAbstractItemModel*>(face->tableAt(0));
  // The count's failure answers first, the page's rows after it.
  ASSERT_TRUE(testing::waitUntil([&] {
    // Both conditions are needed: the count's failure arrives first, so the end of loading alone
    // might not mean that the rows are there.
    return !list->property("isLoading").toBool() &&
           rowOf(list, QString::fromStdString(players[0]->name)) >= 0;
  })) << "the page reads";
  QObject* l10n = singleton("Quorvel.L10n", "L10n");
  // value(0) gives a null pointer for an empty list, so a missing item fails the assertions below
  // instead of crashing.
  QQuickItem* footer = itemsNamed(table, "tableFooter").value(0);
  QQuickItem* tryAgain = itemsNamed(table, "tryAgainButton").value(0);
  ASSERT_NE(footer, nullptr);
  ASSERT_NE(tryAgain, nullptr);
  EXPECT_EQ(list->property("error").toInt(), 1);
  EXPECT_EQ(footer->property("text").toString(), l10n->property("listLoadFailed").toString());
  EXPECT_TRUE(tryAgain->isVisible());
  screenshot("agg-stats-count-failed.png");

  // The controller behind the page holds this same object, so the next count it asks for succeeds.
  failing->countFailure = nullptr;
  tap(tryAgain);
  ASSERT_TRUE(testing::waitUntil([&] { return list->property("error").toInt() == 0; }));
  // With only the two players saved above, the footer reads "Count: 2".
  EXPECT_EQ(footer->property("text").toString(), "Count: " + QString::number(total));
  EXPECT_FALSE(tryAgain->isVisible());
  EXPECT_GE(rowOf(list, QString::fromStdString(players[0]->name)), 0);

  // The page goes before the face it points to, and both go before the check below, so that QML
  // problems raised during teardown are caught too.
  chooserPage.reset();
  face.reset();
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

}  // namespace
}  // namespace qv
