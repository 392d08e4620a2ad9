#include <gtest/gtest.h>

#include <QDir>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <utility>

#include "app/app_main.h"
#include "statistics/screens/cricket_match_stats_face.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/quick_items.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::qmlProblems;

// The Cricket match statistics page of the whole app in its window, over a finished match of a player
// and a team.
class CricketMatchStatsWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::ensureQtApplication();
    qInstallMessageHandler(testing::recordQmlProblems);
    engine_ = new QQmlApplicationEngine;
    ASSERT_TRUE(appMain(*engine_));
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    ASSERT_NE(window_, nullptr);
    window_->resize(1280, 800);
  }
  static void TearDownTestSuite() {
    delete std::exchange(engine_, nullptr);
    appShutdown();
    qInstallMessageHandler(nullptr);
  }
  static QObject* router() {
    return engine_->singletonInstance<QObject*>(qmlTypeId("Quorvel.Shell", 1, 0, "AppRouter"));
  }
  QStringList shown(QQuickItem* root, const QString& name, const char* property) const {
    QStringList out;
    for (QQuickItem* item : itemsNamed(root, name)) {
      if (item->isVisible()) out << item->property(property).toString();
    }
    return out;
  }

  static inline QQmlApplicationEngine* engine_ = nullptr;
  static inline QQuickWindow* window_ = nullptr;
};

TEST_F(CricketMatchStatsWindowTest, AFinishedMatchShowsItsHitsAndWins) {
  testing::CricketGameShape shape;
  shape.kinds = {testing::CricketKind::player, testing::CricketKind::team};
  shape.setsPlayed = 2;
  shape.namePrefix = "Player ";
  const CricketGame game = testing::makeCricketGame(shape);
  CricketStatsParticipants participants;
  for (const auto& [uid, participant] : game->participants) participants.push_back(participant);
  QMetaObject::invokeMethod(router(), "push", Q_ARG(QString, "CricketMatchStats"),
                            Q_ARG(QVariant, QVariant::fromValue(participants)));
  QQuickItem* screen = nullptr;
  ASSERT_TRUE(testing::waitUntil([&] {
    screen = itemsNamed(window_->contentItem(), "cricketMatchStatsScreen").value(0);
    return screen != nullptr && screen->isVisible() && screen->width() > 0;
  })) << qmlProblems().join('\n').toStdString();
  QQuickItem* match = itemsNamed(screen, "levelView0").value(0);
  ASSERT_NE(match, nullptr);
  QQuickItem* first = itemsNamed(match, "statsPanel0").value(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(shown(first, "hitsRow", "label"), (QStringList{"Total", "25", "20", "19", "0"}));
  EXPECT_EQ(itemsNamed(match, "teamStatsButton").size(), 1);

  const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (!directory.isEmpty()) {
    testing::processEventsFor(700);
    EXPECT_TRUE(window_->grabWindow().save(QDir(directory).filePath("cricket-match-stats.png")));
  }

  QQuickItem* wins = nullptr;
  ASSERT_TRUE(testing::waitUntil([&] {
    wins = itemsNamed(match, "groupChip1").value(0);
    return wins != nullptr && wins->width() > 0;
  }));
  QTest::mouseClick(window_, Qt::LeftButton, {}, wins->mapToScene(QPointF(wins->width() / 2, wins->height() / 2)).toPoint());
  ASSERT_TRUE(testing::waitUntil([&] { return shown(first, "hitsRow", "label").isEmpty(); }));
  EXPECT_EQ(shown(first, "statLabel", "text"), (QStringList{"Legs", "Sets", "Matches"}));
  QMetaObject::invokeMethod(router(), "pop", Q_ARG(QVariant, QVariant()));
  testing::processEventsFor(100);
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
}

}  // namespace
}  // namespace qv
