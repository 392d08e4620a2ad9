/*
 * Checks the X01 statistics face: the titles of participants, the choices held by each level and
 * the opening of a team. Leg records are marked by their rounds, so the first row of a legs panel
 * shows which record a choice led to. The sets offered are shared between the participants, so one
 * can stand on a set that only the other has played, and a new set starts at its lowest leg. The
 * changed signal is counted to see that choices are announced.
 */
#include "screens/statistics/x01_match_stats_face.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "tests/support/qt_test_app.h"
#include "tests/support/recording_analytics.h"

namespace qv {
namespace {

X01Statistics rounds(std::int64_t n) { return X01Statistics({.rounds = n}); }

// Legs stored per set, each record marked by its rounds (set * 100 + leg).
X01GameStatistics legs(const std::vector<std::pair<std::string, std::vector<std::string>>>& sets) {
  OrderedMap<std::string, OrderedMap<std::string, X01Statistics>> legsStats;
  for (const auto& [set, keys] : sets) {
    OrderedMap<std::string, X01Statistics> records;
    // The keys must begin with digits, since std::stoll throws on text without a leading number.
    // Set 2 with leg 1 becomes 2 * 100 + 1 = 201.
    for (const auto& leg : keys) records.set(leg, rounds(std::stoll(set) * 100 + std::stoll(leg)));
    legsStats.set(set, std::move(records));
  }
  // No set records are filled in, because the tests here read just the match and the legs levels.
  return X01GameStatistics({.matchStats = rounds(7), .legsStats = legsStats});
}

QVariantMap panel(const MatchStatsLevel& level, int index) { return level.panels().at(index).toMap(); }
QString roundsShown(const QVariantMap& panel) {
  return panel["rows"].toList().at(0).toMap()["value"].toString();
}

TEST(X01MatchStatsFace, TitlesShowABotsExpectedAverage) {
  // Level 1 has an expected average, shown in brackets as 23; level 42 has none, so the bot keeps
  // its plain name, as players and teams do.
  const struct {
    IX01Participant participant;
    std::string title;
  } cases[] = {
      {X01Player({.name = std::string("Anna")}), "Anna"},
      {X01Bot({.level = 1, .name = std::string("Bot Level 1")}), "Bot Level 1 (23)"},
      {X01Bot({.level = 42, .name = std::string("Odd bot")}), "Odd bot"},
      {X01Team({.name = std::string("Arrows")}), "Arrows"},
  };
  for (const auto& c : cases) EXPECT_EQ(participantTitle(c.participant), c.title) << c.title;
}

TEST(X01MatchStatsFace, LevelsKeepTheirOwnChoicesAndANewSetStartsAtItsFirstLeg) {
  testing::ensureQtApplication();
  // Anna's set 2 stores leg 2 before leg 1: going by storage would show 202 there, going by number
  // shows 201.
  X01MatchStatsFace face(
      {X01Player({.name = std::string("Anna"),
                  .uid = std::string("anna"),
                  .gameStatistics = legs({{"1", {"1", "2", "3"}}, {"2", {"2", "1"}}})}),
       X01Player(
           {.name = std::string("Ben"), .uid = std::string("ben"), .gameStatistics = legs({{"1", {"1"}}})})});
  MatchStatsLevel& legsLevel = *face.legsLevel();
  int changes = 0;
  QObject::connect(&legsLevel, &MatchStatsLevel::changed, [&] { ++changes; });

  legsLevel.chooseLeg("anna", "3");
  EXPECT_EQ(roundsShown(panel(legsLevel, 0)), "103");
  // Set 2 has no leg 3, so keeping the chosen leg across this change would point at no record.
  legsLevel.chooseSet("anna", "2");
  EXPECT_EQ(panel(legsLevel, 0)["currentLeg"], "1");  // first in number order, not leg 3
  EXPECT_EQ(roundsShown(panel(legsLevel, 0)), "201");
  // Ben is offered Anna's set 2 as well, and shows an empty record there.
  legsLevel.chooseSet("ben", "2");
  EXPECT_EQ(panel(legsLevel, 1)["setKeys"].toStringList(), (QStringList{"1", "2"}));
  // Ben has no record for set 2 and reads 0; falling back to his set 1 would have shown 101.
  EXPECT_EQ(roundsShown(panel(legsLevel, 1)), "0");
  // One signal for each choice so far: one chooseLeg and two chooseSet.
  EXPECT_EQ(changes, 3);

  face.matchLevel()->chooseGroup(int(X01StatsGroup::wins));
  EXPECT_EQ(face.matchLevel()->group(), int(X01StatsGroup::wins));
  EXPECT_EQ(legsLevel.group(), int(X01StatsGroup::score));
  // The match record has only its rounds filled, so 0 proves that the rows changed; the score
  // group would show 7 here.
  EXPECT_EQ(roundsShown(panel(*face.matchLevel(), 0)), "0");  // legs won, the first wins row
  // The match level has no set to choose, so it offers no keys even though both participants have
  // sets.
  EXPECT_TRUE(panel(*face.matchLevel(), 0)["setKeys"].toStringList().isEmpty());
}

TEST(X01MatchStatsFace, OpeningATeamSendsOneEventAndHandsOverItsPlayers) {
  testing::ensureQtApplication();
  testing::RecordingAnalytics analytics;
  // The client points to a local object, so it is set back to null before that object goes out of
  // scope.
  analytics::setAnalyticsClient(&analytics);
  const X01Player member({.name = std::string("Cara"), .uid = std::string("cara")});
  X01MatchStatsFace face({X01Player({.name = std::string("Anna"), .uid = std::string("anna")}),
                          X01Team({.name = std::string("Arrows"),
                                   .uid = std::string("arrows"),
                                   .players = std::vector<X01Player>{member}})});

  EXPECT_FALSE(face.openTeam("anna").isValid());
  const QVariant extra = face.openTeam("arrows");
  analytics::setAnalyticsClient(nullptr);

  EXPECT_EQ(analytics.events, (QStringList{"team_player_stats_viewed(game_type=x01)"}));
  // Checked before the value is taken, because a variant of another type would give an empty list
  // and hide the real cause.
  ASSERT_TRUE(extra.canConvert<X01StatsParticipants>());
  const auto members = extra.value<X01StatsParticipants>();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].uid(), "cara");
  EXPECT_TRUE(panel(*face.matchLevel(), 1)["team"].toBool());
  EXPECT_FALSE(panel(*face.matchLevel(), 0)["team"].toBool());
}

}  // namespace
}  // namespace qv
