/*
 * Drives the page object of the aggregated statistics directly, with no window, and checks what it
 * hands to its views. Each page test builds route arguments from in-memory records, constructs a
 * face from them, changes range, start score, group or view through its setters, and reads the
 * resulting panels or sections back as variant maps. The element type of the participants vector
 * decides which game the face shows, even when the vector is empty. The last test leaves the face
 * out and exercises the registry of chart sections, which is shared across objects and so depends
 * on their lifetimes.
 */
#include "screens/statistics/agg_stats_page_face.h"

#include <gtest/gtest.h>

#include <memory>

#include "screens/statistics/x01_agg_stats_view.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/recording_analytics.h"

namespace qv::testing {
namespace {

// Minimum and maximum are the same for every game, so only the average tells one record from
// another.
X01Statistics game(const DateTime& day, double average) {
  return X01Statistics(
      {.matchesWon = 1, .date = day, .roundScore = MinAvgMax({.min = 1.0, .avg = average, .max = 99.0})});
}

// A player with 501 games on two days and a 301 game on the second.
X01AggStatsValue player(const DateTime& first, const DateTime& second) {
  using Days = OrderedMap<DateTime, std::vector<X01Statistics>>;
  // The averages identify the records a filter picked: 501 gives 40 on the first day and 60 on the
  // second, 301 gives 30 and 31, both on the second. Tests that pass one day twice give the 501
  // map a repeated key, and they check no figures.
  return X01PlayerAggregatedStatistics(
      {.gamePoints = 501,
       .name = "Anna",
       .uid = "anna",
       .aggregatedStatistics = {{501, Days{{first, {game(first, 40.0)}}, {second, {game(second, 60.0)}}}},
                                {301, Days{{second, {game(second, 30.0), game(second, 31.0)}}}}}});
}

// A figure of the first X01 panel: a row's value, or the average of a min/avg/max row, by label key.
QString value(const AggStatsPageFace& face, const QString& labelKey) {
  // Works for an X01 face with at least one participant: another game's view makes the cast null,
  // and front() needs a panel.
  const QVariantMap panel =
      qobject_cast<X01AggStatsView*>(face.view())->panels(int(X01StatsGroup::score)).front().toMap();
  for (const QVariant& row : panel.value("rows").toList()) {
    if (row.toMap().value("labelKey") == labelKey) return row.toMap().value("value").toString();
  }
  // Reached when no plain row carries the key. A key in neither list ends as "(none)", which
  // cannot be mistaken for a real count of "0".
  for (const QVariant& row : panel.value("minAvgMaxRows").toList()) {
    if (row.toMap().value("labelKey") == labelKey) return row.toMap().value("avg").toString();
  }
  return "(none)";
}

TEST(AggStatsPageFace, RangesAndStartScoresPickTheRecordsTheyName) {
  ensureQtApplication();
  const DateTime first = DateTime::local(2026, 3, 3);
  const DateTime second = DateTime::local(2026, 3, 5);
  AggStatsPageFace face(
      AggStatsRouteArgs{.participants = std::vector<X01AggStatsValue>{player(first, second)}});
  EXPECT_EQ(face.gameType(), "x01");

  // Both end days count: the 501 games of the 3rd and the 5th give (40 + 60) / 2 = 50.
  face.setCustomRange(QDate(2026, 3, 3), QDate(2026, 3, 5));
  EXPECT_EQ(value(face, "gamesPlayed"), "2");
  EXPECT_EQ(value(face, "roundScore"), "50") << "the mean of the two day means";
  // A null end date makes the start day the end as well, leaving only the game of the 5th.
  face.setCustomRange(QDate(2026, 3, 5), QDate());
  EXPECT_EQ(face.rangeStart(), face.rangeEnd());
  EXPECT_EQ(value(face, "gamesPlayed"), "1") << "a one-day range takes that day only";
  // The range stays on the 5th while the start score changes, so the two 301 games average (30 +
  // 31) / 2 = 30.50.
  face.setStartScore(301);
  EXPECT_EQ(value(face, "gamesPlayed"), "2");
  EXPECT_EQ(value(face, "roundScore"), "30.50");
  // The 4th lies between the two recorded days: a range without games still yields a row, with a
  // count of 0.
  face.setCustomRange(QDate(2026, 3, 4), QDate(2026, 3, 4));
  EXPECT_EQ(value(face, "gamesPlayed"), "0");
}

TEST(AggStatsPageFace, CricketPanelsFoldTheRangeAndStartAtScoreOnEveryVisit) {
  ensureQtApplication();
  const DateTime day = DateTime::local(2026, 3, 3);
  const CricketStatistics fresh;
  // Two records on one day, so the panel has to add up within a day: 10 + 12 = 22 rounds from 2
  // games.
  const CricketAggStatsValue anna = CricketPlayerAggregatedStatistics(
      {.name = "Anna",
       .aggregatedStatistics = {
           {day, {fresh.copyWith({.rounds = 10, .legsWon = 2}), fresh.copyWith({.rounds = 12})}}}});
  AggStatsPageFace face(AggStatsRouteArgs{.participants = std::vector<CricketAggStatsValue>{anna}});
  face.setCustomRange(QDate(2026, 3, 1), QDate(2026, 3, 5));
  // Asks the face for its panels on each call, so it follows a later setGroup. Rows come out as
  // "label=value"; entries without a value, such as the hits, show their singles count instead.
  const auto shown = [&](const char* list, const char* field) {
    QStringList out;
    for (const QVariant& row : face.panels().front().toMap().value(list).toList()) {
      const QVariantMap map = row.toMap();
      out << map.value(field).toString() + "=" +
                 (map.contains("value") ? map.value("value").toString() : map.value("singles").toString());
    }
    return out;
  };
  EXPECT_EQ(face.panels().front().toMap().value("title"), "Anna");
  EXPECT_EQ(shown("rows", "labelKey"), (QStringList{"gamesPlayed=2", "rounds=22"}));
  // The total first, then the bull before twenty.
  EXPECT_EQ(shown("hits", "labelKey").mid(0, 1), QStringList{"total=0"});
  EXPECT_EQ(shown("hits", "label").mid(1, 2), (QStringList{"25=0", "20=0"}));
  face.setGroup(1);
  EXPECT_EQ(shown("rows", "labelKey").first(), "legs=2");
  // Into the charts and back: the group chosen above, 1, does not survive the round trip.
  face.toggleStatsView();
  face.toggleStatsView();
  EXPECT_EQ(face.group(), 0);
}

TEST(AggStatsPageFace, LeavingTheChartsClosesTheirOpenAllFlag) {
  ensureQtApplication();
  AggStatsPageFace face(AggStatsRouteArgs{.participants = std::vector<CricketAggStatsValue>{}});
  // The charts have to be showing first, since the flag under test belongs to them.
  face.toggleStatsView();
  face.toggleAllSections();
  EXPECT_TRUE(face.allSectionsExpanded());
  face.toggleStatsView();
  EXPECT_FALSE(face.graphView());
  EXPECT_FALSE(face.allSectionsExpanded());
}

// Each game's page names its own views and gives its own figures; the route's values say the game.
TEST(AggStatsPageFace, EachGameShowsItsOwnViewsAndFigures) {
  ensureQtApplication();
  const DateTime day = DateTime::local(2026, 3, 3);
  struct Case {
    AggStatsRouteArgs args;
    QString gameType;
    QString tablesPage;
    bool byStartScore;
    // True when view() returns an object separate from the face; false when the face serves as its
    // own view.
    bool ownView;
    QStringList sectionKeys;
    QString labelFormat;
  };
  const Case cases[] = {
      {{.participants = std::vector<X01AggStatsValue>{player(day, day)}},
       "x01",
       "X01AggStatsPanels.qml",
       true,
       true,
       {},
       ""},
      {{.participants =
            std::vector<CricketAggStatsValue>{CricketPlayerAggregatedStatistics({.name = "Anna"})}},
       "cricket",
       "AggStatsParticipantPanels.qml",
       false,
       false,
       {"0-rounds", "1-legsWon", "2-setsWon", "3-matchesWon"},
       "%g"},
      {{.participants = std::vector<AtcAggStatsValue>{AtcPlayerStats{}}},
       "aroundTheClock",
       "AggStatsParticipantPanels.qml",
       false,
       false,
       {"0-hitRate", "1-rounds", "2-dartsThrown", "3-legsWon", "4-setsWon", "5-matchesWon"},
       "%g%"},
  };
  for (const Case& c : cases) {
    AggStatsPageFace face(c.args);
    EXPECT_EQ(face.gameType(), c.gameType);
    EXPECT_EQ(face.tablesPage(), c.tablesPage) << c.gameType.toStdString();
    EXPECT_EQ(face.byStartScore(), c.byStartScore) << c.gameType.toStdString();
    EXPECT_EQ(face.view() != &face, c.ownView) << c.gameType.toStdString();
    EXPECT_EQ(face.participantCount(), 1) << c.gameType.toStdString();
    QStringList keys;
    // The order is compared too, so the number that starts each key has to match the section's
    // position.
    for (const QVariant& section : face.chartSections()) keys << section.toMap().value("key").toString();
    EXPECT_EQ(keys, c.sectionKeys) << c.gameType.toStdString();
    // X01 expects no sections here, and front() on an empty list would be invalid.
    if (!keys.isEmpty()) {
      const QVariantMap first = face.chartSections().front().toMap();
      EXPECT_EQ(first.value("labelFormat").toString(), c.labelFormat) << c.gameType.toStdString();
      EXPECT_EQ(first.value("lines").toList().size(), 1) << "a line per participant";
    }
  }
}

// The page tells each view it shows: the table when it opens, then every switch, of its game.
TEST(AggStatsPageFace, OpeningAndEverySwitchOfTheViewAreReported) {
  ensureQtApplication();
  const DateTime day = DateTime::local(2026, 3, 3);
  const std::pair<AggStatsRouteArgs, QString> cases[] = {
      {{.participants = std::vector<X01AggStatsValue>{player(day, day)}}, "x01"},
      {{.participants = std::vector<CricketAggStatsValue>{}}, "cricket"},
      {{.participants = std::vector<AtcAggStatsValue>{}}, "aroundTheClock"},
  };
  for (const auto& [args, gameType] : cases) {
    RecordingAnalytics events;
    // Recording must begin before the face exists, because constructing it already reports the
    // first "table" event. A new recorder per case keeps the games' events apart.
    const RecordedAnalytics recorded(events);
    AggStatsPageFace face(args);
    face.toggleStatsView();
    face.toggleStatsView();
    // The %1 stays open here and is filled with the view name for each expected event.
    const QString event = "agg_stats_view_changed(game_type=" + gameType + ",view_type=%1)";
    EXPECT_EQ(events.events, QStringList({event.arg("table"), event.arg("graph"), event.arg("table")}));
  }
}

TEST(ChartSectionState, TheRegistryOpensTheLiveSectionsAndSkipsTheGoneOnes) {
  ensureQtApplication();
  // Held by pointer so that the test can destroy it midway, while the later section lives on.
  auto kept = std::make_unique<ChartSectionState>();
  kept->setGameType("aroundTheClock");
  kept->setKey("0-hitRate");
  {
    // Destroyed at the end of this block, so the setAll below counts 1 section and not 2.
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
  // The older section is still alive, but its key now leads to the newer one: one section is
  // closed, and the older keeps the expanded state it had.
  EXPECT_EQ(ChartSectionState::setAll("aroundTheClock", false), 1);
  EXPECT_TRUE(kept->expanded());
  EXPECT_FALSE(again.expanded());
  kept.reset();
  // The remaining live section belongs to another game, so nothing matches and the count is 0.
  EXPECT_EQ(ChartSectionState::setAll("cricket", true), 0);
}

}  // namespace
}  // namespace qv::testing
