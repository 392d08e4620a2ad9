/*
 * Checks how the around-the-clock statistics face turns its participants' records into panels for
 * the match, the sets and the legs. Records carry a rounds figure built from their set and leg, so
 * the first row of a panel tells which record it was drawn from. The tests make choices on one
 * level and read the panels again to see what moved and what stayed. The last test opens a team
 * while a recording analytics client is installed and looks at both the event and the players
 * handed back.
 */
#include "screens/statistics/atc_match_stats_face.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "tests/support/qt_test_app.h"
#include "tests/support/recording_analytics.h"

namespace qv {
namespace {

QVariantMap panel(const MatchStatsLevel& level, int index) { return level.panels().at(index).toMap(); }
// Reads the first row, which holds the rounds only while the level shows the score group; under
// wins the first row is legs.
QString roundsShown(const QVariantMap& panel) {
  return panel["rows"].toList().at(0).toMap()["value"].toString();
}

AtcStatistics rounds(std::int64_t n) { return AtcStatistics({.rounds = n}); }

// Records marked by their rounds: the match 7, a set 10 * set, a leg 100 * set + leg; legs stored in
// the order given.
AtcGameStatistics played(const std::vector<std::pair<int, std::vector<int>>>& sets) {
  // Both maps keep the order of insertion, so a set 2 stored ahead of set 1 can tell stored order
  // from number order.
  OrderedMap<std::string, AtcStatistics> setsStats;
  OrderedMap<std::string, OrderedMap<std::string, AtcStatistics>> legsStats;
  for (const auto& [set, legs] : sets) {
    setsStats.set(std::to_string(set), rounds(10 * set));
    OrderedMap<std::string, AtcStatistics> records;
    // Set 2 with leg 1 gives 201, and set 1 with leg 3 gives 103; leg marks stay distinct while
    // leg numbers are below 100.
    for (int leg : legs) records.set(std::to_string(leg), rounds(100 * set + leg));
    legsStats.set(std::to_string(set), std::move(records));
  }
  return AtcGameStatistics({.matchStats = rounds(7), .setsStats = setsStats, .legsStats = legsStats});
}

TEST(AtcMatchStatsFace, EachPanelOffersItsOwnSetsAndLegsAndKeepsItsChoice) {
  testing::ensureQtApplication();
  AtcMatchStatsFace face({AtcPlayer({.name = std::string("Anna"),
                                     .uid = std::string("anna"),
                                     .gameStatistics = played({{2, {2, 1}}, {1, {1, 3}}})}),
                          AtcBot({.level = 5,
                                  .name = std::string("Robo"),
                                  .uid = std::string("robo"),
                                  .gameStatistics = played({{1, {1}}})})});
  MatchStatsLevel& sets = *face.setsLevel();
  MatchStatsLevel& legs = *face.legsLevel();

  EXPECT_EQ(panel(*face.matchLevel(), 1)["title"], "Robo");  // a bot's name alone
  EXPECT_EQ(roundsShown(panel(*face.matchLevel(), 0)), "7");
  // The keys come in ascending order although Anna's set 2 is stored first.
  EXPECT_EQ(panel(sets, 0)["setKeys"].toStringList(), (QStringList{"1", "2"}));
  EXPECT_EQ(panel(sets, 1)["setKeys"].toStringList(), QStringList{"1"});
  EXPECT_EQ(panel(sets, 0)["currentSet"], "2");  // the first as stored
  EXPECT_EQ(roundsShown(panel(sets, 0)), "20");

  EXPECT_EQ(panel(legs, 0)["legKeys"].toStringList(), (QStringList{"1", "2"}));
  // Nothing has been chosen yet, so the level stands at the first stored set and its first stored
  // leg: 100 * 2 + 2 = 202, even though the keys list leg 1 first.
  EXPECT_EQ(roundsShown(panel(legs, 0)), "202");
  legs.chooseLeg("anna", "1");
  EXPECT_EQ(roundsShown(panel(legs, 0)), "201");
  legs.chooseSet("anna", "1");  // a new set starts at its first stored leg
  EXPECT_EQ(panel(legs, 0)["legKeys"].toStringList(), (QStringList{"1", "3"}));
  EXPECT_EQ(roundsShown(panel(legs, 0)), "101");
  legs.chooseLeg("anna", "3");
  EXPECT_EQ(roundsShown(panel(legs, 0)), "103");
  legs.chooseLeg("anna", "x");  // no such leg: the first again
  EXPECT_EQ(roundsShown(panel(legs, 0)), "101");
  // Robo's 101 is his own set 1, leg 1; the mark does not name the participant.
  EXPECT_EQ(roundsShown(panel(legs, 1)), "101");
  EXPECT_EQ(panel(sets, 0)["currentSet"], "2");  // the other level keeps its own choice

  sets.chooseSet("robo", "2");  // not offered to Robo
  // The refused set falls back to set 1, so the figure is 10 * 1 = 10 and not that of an empty
  // record.
  EXPECT_EQ(roundsShown(panel(sets, 1)), "10");
  // The group belongs to a level as a whole, so this call names no participant and leaves the legs
  // level at score.
  sets.chooseGroup(int(AtcStatsGroup::wins));
  QStringList keys;
  for (const auto& row : panel(sets, 0)["rows"].toList()) keys << row.toMap()["labelKey"].toString();
  EXPECT_EQ(keys, (QStringList{"legs", "sets", "matches"}));
  EXPECT_EQ(face.legsLevel()->group(), int(AtcStatsGroup::score));
}

TEST(AtcMatchStatsFace, OpeningATeamSendsOneEventAndHandsOverItsPlayers) {
  testing::ensureQtApplication();
  testing::RecordingAnalytics analytics;
  analytics::setAnalyticsClient(&analytics);
  const AtcPlayer member({.name = std::string("Cara"), .uid = std::string("cara")});
  AtcMatchStatsFace face({AtcPlayer({.name = std::string("Anna"), .uid = std::string("anna")}),
                          AtcTeam({.name = std::string("Arrows"),
                                   .uid = std::string("arrows"),
                                   .players = std::vector<AtcPlayer>{member}})});

  EXPECT_FALSE(panel(*face.matchLevel(), 0)["team"].toBool());
  EXPECT_TRUE(panel(*face.matchLevel(), 1)["team"].toBool());
  // A single player yields an invalid variant and no event, since the list checked below holds
  // just the one for the team.
  EXPECT_FALSE(face.openTeam("anna").isValid());
  const QVariant extra = face.openTeam("arrows");
  analytics::setAnalyticsClient(nullptr);

  EXPECT_EQ(analytics.events, (QStringList{"team_player_stats_viewed(game_type=aroundTheClock)"}));
  const auto members = extra.value<AtcStatsParticipants>();
  // A variant of another type would give an empty list, so the size is asserted before members[0]
  // is read.
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].uid(), "cara");
}

}  // namespace
}  // namespace qv
