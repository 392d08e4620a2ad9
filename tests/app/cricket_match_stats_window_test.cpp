#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTest>

#include "screens/statistics/cricket_match_stats_face.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/cricket_game_builder.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::qmlProblems;

// The Cricket match statistics page of the whole app in its window, over a finished match of a player
// and a team.
class CricketMatchStatsWindowTest : public testing::AppWindowFixture {
 protected:
  QStringList shown(QQuickItem* root, const QString& name, const char* property) const {
    QStringList out;
    for (QQuickItem* item : itemsNamed(root, name)) {
      if (item->isVisible()) out << item->property(property).toString();
    }
    return out;
  }
};

TEST_F(CricketMatchStatsWindowTest, AFinishedMatchShowsItsHitsAndWins) {
  testing::CricketGameShape shape;
  shape.kinds = {testing::CricketKind::player, testing::CricketKind::team};
  shape.setsPlayed = 2;
  shape.namePrefix = "Player ";
  const CricketGame game = testing::makeCricketGame(shape);
  CricketStatsParticipants participants;
  for (const auto& [uid, participant] : game->participants) participants.push_back(participant);
  ASSERT_NO_FATAL_FAILURE(
      pushPage("CricketMatchStats", QVariant::fromValue(participants), "cricketMatchStatsScreen"));
  QQuickItem* match = itemsNamed(page_, "levelView0").value(0);
  ASSERT_NE(match, nullptr);
  QQuickItem* first = itemsNamed(match, "statsPanel0").value(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(shown(first, "hitsRow", "label"), (QStringList{"Total", "25", "20", "19", "0"}));
  EXPECT_EQ(itemsNamed(match, "teamStatsButton").size(), 1);

  screenshot("cricket-match-stats.png");

  QQuickItem* wins = nullptr;
  ASSERT_TRUE(testing::waitUntil([&] {
    wins = itemsNamed(match, "groupChip1").value(0);
    return wins != nullptr && wins->width() > 0;
  }));
  QTest::mouseClick(window_, Qt::LeftButton, {},
                    wins->mapToScene(QPointF(wins->width() / 2, wins->height() / 2)).toPoint());
  ASSERT_TRUE(testing::waitUntil([&] { return shown(first, "hitsRow", "label").isEmpty(); }));
  EXPECT_EQ(shown(first, "statLabel", "text"), (QStringList{"Legs", "Sets", "Matches"}));
  QMetaObject::invokeMethod(router(), "pop", Q_ARG(QVariant, QVariant()));
  testing::processEventsFor(100);
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
}

}  // namespace
}  // namespace qv
