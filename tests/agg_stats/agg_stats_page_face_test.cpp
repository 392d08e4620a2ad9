#include "statistics/screens/agg_stats_page_face.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/qt_test_app.h"

namespace qv::testing {
namespace {

X01Statistics game(const DateTime& day, double average) {
  return X01Statistics({.matchesWon = 1, .date = day, .roundScore = MinAvgMax({.min = 1.0, .avg = average, .max = 99.0})});
}

// A player with 501 games on two days and a 301 game on the second.
X01AggStatsValue player(const DateTime& first, const DateTime& second) {
  using Days = OrderedMap<DateTime, std::vector<X01Statistics>>;
  return X01PlayerAggregatedStatistics(
      {.gamePoints = 501,
       .name = "Anna",
       .uid = "anna",
       .aggregatedStatistics = {{501, Days{{first, {game(first, 40.0)}}, {second, {game(second, 60.0)}}}},
                                {301, Days{{second, {game(second, 30.0), game(second, 31.0)}}}}}});
}

QString value(const AggStatsPageFace& face, const QString& labelKey) {
  for (const QVariant& row : face.panels().front().toMap().value("rows").toList()) {
    if (row.toMap().value("labelKey") == labelKey) return row.toMap().value("value").toString();
  }
  return "(none)";
}

TEST(AggStatsPageFace, RangesAndStartScoresPickTheRecordsTheyName) {
  ensureQtApplication();
  const DateTime first = DateTime::local(2026, 3, 3);
  const DateTime second = DateTime::local(2026, 3, 5);
  AggStatsPageFace face(AggStatsRouteArgs{.gameType = GameType::x01, .x01 = {player(first, second)}});
  EXPECT_EQ(face.gameType(), "x01");

  face.setCustomRange(QDate(2026, 3, 3), QDate(2026, 3, 5));
  EXPECT_EQ(value(face, "gamesPlayed"), "2");
  EXPECT_EQ(value(face, "average"), "50") << "the mean of the two day means";
  face.setCustomRange(QDate(2026, 3, 5), QDate());
  EXPECT_EQ(face.rangeStart(), face.rangeEnd());
  EXPECT_EQ(value(face, "gamesPlayed"), "1") << "a one-day range takes that day only";
  face.setStartScore(301);
  EXPECT_EQ(value(face, "gamesPlayed"), "2");
  EXPECT_EQ(value(face, "average"), "30.50");
  face.setCustomRange(QDate(2026, 3, 4), QDate(2026, 3, 4));
  EXPECT_EQ(value(face, "gamesPlayed"), "0");
}

TEST(AggStatsPageFace, LeavingTheChartsClosesTheirOpenAllFlag) {
  ensureQtApplication();
  AggStatsPageFace face(AggStatsRouteArgs{.gameType = GameType::cricket});
  face.toggleStatsView();
  face.toggleAllSections();
  EXPECT_TRUE(face.allSectionsExpanded());
  face.toggleStatsView();
  EXPECT_FALSE(face.graphView());
  EXPECT_FALSE(face.allSectionsExpanded());
}

TEST(ChartSectionState, TheRegistryOpensTheLiveSectionsAndSkipsTheGoneOnes) {
  ensureQtApplication();
  auto kept = std::make_unique<ChartSectionState>();
  kept->setGameType("aroundTheClock");
  kept->setKey("0-hitRate");
  {
    ChartSectionState gone;
    gone.setGameType("aroundTheClock");
    gone.setKey("1-rounds");
  }
  EXPECT_EQ(ChartSectionState::setAll("aroundTheClock", true), 1);
  EXPECT_TRUE(kept->expanded());
  // A section built again under the same key replaces the one before.
  ChartSectionState again;
  again.setGameType("aroundTheClock");
  again.setKey("0-hitRate");
  EXPECT_EQ(ChartSectionState::setAll("aroundTheClock", false), 1);
  EXPECT_TRUE(kept->expanded());
  EXPECT_FALSE(again.expanded());
  kept.reset();
  EXPECT_EQ(ChartSectionState::setAll("cricket", true), 0);
}

}  // namespace
}  // namespace qv::testing
