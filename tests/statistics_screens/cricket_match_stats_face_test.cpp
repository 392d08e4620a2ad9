/*
 * Checks the cricket statistics face: its three levels of panels, the table of hits that comes
 * with the score group, and the opening of a team. Most input is a built match whose records are
 * marked by their rounds, so the first value of a panel tells which set or leg lies behind it.
 * Choices are made per level and per participant uid, and the panels are read again after each of
 * them. The players of an opened team are then fed into a second face.
 */
#include "screens/statistics/cricket_match_stats_face.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "tests/support/cricket_game_builder.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/recording_analytics.h"

namespace qv {
namespace {

QVariantMap panel(const MatchStatsLevel& level, int index) { return level.panels().at(index).toMap(); }
// The first row is the rounds in the score group, which identifies the record; in the wins group
// it is the legs.
QString firstValue(const QVariantMap& panel) {
  return panel["rows"].toList().at(0).toMap()["value"].toString();
}
QStringList rowKeys(const QVariantMap& panel) {
  QStringList keys;
  for (const auto& row : panel["rows"].toList()) keys << row.toMap()["labelKey"].toString();
  return keys;
}
QStringList hitLabels(const QVariantMap& panel) {
  QStringList labels;
  for (const auto& row : panel["hits"].toList()) {
    const QVariantMap hit = row.toMap();
    // A row carries either a labelKey or a plain label, and the prefix keeps the two apart in the
    // result: the total row becomes key:total, the twenty just 20. A key missing from the map
    // reads as an empty string, so such a row falls through to its label.
    labels << (hit["labelKey"].toString().isEmpty() ? hit["label"].toString()
                                                    : "key:" + hit["labelKey"].toString());
  }
  return labels;
}

// A finished match of two sets of three legs between a player and a team, in play order; each record's
// rounds tell which it is (the builder gives 3 + seed, the seed counting sets and legs from 1).
CricketStatsParticipants finishedMatch() {
  testing::CricketGameShape shape;
  shape.kinds = {testing::CricketKind::player, testing::CricketKind::team};
  shape.setsPlayed = 2;
  const CricketGame game = testing::makeCricketGame(shape);
  CricketStatsParticipants participants;
  // Keeps the game's own order, player first and team second, which the panel indexes 0 and 1 in
  // the tests rely on.
  for (const auto& [uid, participant] : game->participants) participants.push_back(participant);
  return participants;
}

TEST(CricketMatchStatsFace, EachLevelShowsItsRecordAndGroupWithTheHitsFromTheBullDownToTheMisses) {
  testing::ensureQtApplication();
  const CricketStatsParticipants participants = finishedMatch();
  const QString anna = QString::fromStdString(participants[0].uid());
  CricketMatchStatsFace face(participants);
  MatchStatsLevel& match = *face.matchLevel();
  MatchStatsLevel& sets = *face.setsLevel();
  MatchStatsLevel& legs = *face.legsLevel();

  const QVariantMap first = panel(match, 0);
  EXPECT_EQ(first["title"], QString::fromStdString(participants[0].name()));
  EXPECT_FALSE(first["team"].toBool());
  EXPECT_TRUE(panel(match, 1)["team"].toBool());
  EXPECT_TRUE(first["setKeys"].toStringList().isEmpty());
  EXPECT_EQ(rowKeys(first), QStringList{"rounds"});
  // The match record has seed 0, so it shows 3 + 0 = 3.
  EXPECT_EQ(firstValue(first), "3");
  // The total leads, then the numbers in falling order, with the misses last as 0. This record
  // shows just three numbers above the misses, unlike the empty record of the next test.
  EXPECT_EQ(hitLabels(first), (QStringList{"key:total", "25", "20", "19", "0"}));
  // The expected figures come from the record itself, which ties each column of the total row to
  // its own field; two swapped columns fail wherever their values differ.
  const CricketTargetNumber total = participants[0].gameStatistics()->matchStats->singlesDoublesTreblesTotal;
  const QVariantMap totalRow = first["hits"].toList().at(0).toMap();
  const std::pair<const char*, std::int64_t> shown[] = {
      {"singles", total->singles}, {"doubles", total->doubles}, {"trebles", total->trebles},
      {"total", total->total},     {"darts", total->darts},     {"score", total->score}};
  for (const auto& [field, value] : shown) EXPECT_EQ(totalRow[field].toLongLong(), value) << field;

  match.chooseGroup(int(CricketStatsGroup::wins));
  EXPECT_EQ(rowKeys(panel(match, 0)), (QStringList{"legs", "sets", "matches"}));
  // The hits go with the score group, so under wins the list is empty.
  EXPECT_TRUE(panel(match, 0)["hits"].toList().isEmpty());
  match.chooseGroup(2);  // no such group
  // An unknown group leaves the current choice standing, whereas an unknown set goes back to the
  // first one.
  EXPECT_EQ(match.group(), int(CricketStatsGroup::wins));
  EXPECT_EQ(sets.group(), int(CricketStatsGroup::score));

  EXPECT_EQ(panel(sets, 0)["setKeys"].toStringList(), (QStringList{"1", "2"}));
  // Set 1 has seed 1, hence 3 + 1 = 4; choosing set 2 then gives 3 + 2 = 5.
  EXPECT_EQ(firstValue(panel(sets, 0)), "4");
  sets.chooseSet(anna, "2");
  EXPECT_EQ(firstValue(panel(sets, 0)), "5");
  EXPECT_EQ(panel(sets, 1)["currentSet"], "1");  // the other panel keeps its own choice

  EXPECT_EQ(panel(legs, 0)["legKeys"].toStringList(), (QStringList{"1", "2", "3"}));
  legs.chooseLeg(anna, "3");
  EXPECT_EQ(firstValue(panel(legs, 0)), "6");
  legs.chooseSet(anna, "2");  // a new set starts at its first leg
  // Leg seeds start again in each set, so leg 1 shows 4 in set 2 just as it would in set 1. The
  // rounds alone cannot tell the sets apart here, which is why currentSet and currentLeg are
  // checked as well.
  EXPECT_EQ(panel(legs, 0)["currentSet"], "2");
  EXPECT_EQ(panel(legs, 0)["currentLeg"], "1");
  EXPECT_EQ(firstValue(panel(legs, 0)), "4");
  legs.chooseSet(anna, "9");  // not offered: back to the first set
  EXPECT_EQ(panel(legs, 0)["currentSet"], "1");
  // Still set 2 from the choice made on the sets level; neither chooseSet call on the legs level
  // reached it.
  EXPECT_EQ(panel(sets, 0)["currentSet"], "2");
}

TEST(CricketMatchStatsFace, AMissingSetShowsAnEmptyRecordWithEveryNumber) {
  testing::ensureQtApplication();
  // Anna has game statistics, but her map of sets is empty, so the sets level has to show a set
  // with no record behind it.
  CricketMatchStatsFace face(
      {CricketPlayer({.name = std::string("Anna"),
                      .gameStatistics = CricketGameStatistics(
                          {.setsStats = OrderedMap<std::int64_t, CricketStatistics>{}})})});

  const QVariantMap shown = panel(*face.setsLevel(), 0);
  EXPECT_TRUE(shown["setKeys"].toStringList().isEmpty());
  // The current set still reads 1 although no key is offered.
  EXPECT_EQ(shown["currentSet"], "1");
  EXPECT_EQ(firstValue(shown), "0");
  // Fourteen rows: the total, the bull, the eleven numbers from 20 down to 10, and the misses.
  EXPECT_EQ(hitLabels(shown), (QStringList{"key:total", "25", "20", "19", "18", "17", "16", "15", "14", "13",
                                           "12", "11", "10", "0"}));
  for (const auto& hit : shown["hits"].toList()) EXPECT_EQ(hit.toMap()["darts"].toLongLong(), 0);
}

TEST(CricketMatchStatsFace, OpeningATeamSendsOneEventAndHandsOverItsPlayers) {
  testing::ensureQtApplication();
  const CricketStatsParticipants participants = finishedMatch();
  testing::RecordingAnalytics analytics;
  analytics::setAnalyticsClient(&analytics);
  // The face is built after the client is in place, so an event sent by the constructor would be
  // recorded too and break the expected list of one.
  CricketMatchStatsFace face(participants);

  EXPECT_FALSE(face.openTeam(QString::fromStdString(participants[0].uid())).isValid());
  const QVariant extra = face.openTeam(QString::fromStdString(participants[1].uid()));
  analytics::setAnalyticsClient(nullptr);

  EXPECT_EQ(analytics.events, (QStringList{"team_player_stats_viewed(game_type=cricket)"}));
  const auto members = extra.value<CricketStatsParticipants>();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].uid(), (*participants[1].team())->players[0]->uid);
  // The list handed over can build another face directly, and its first panel is no longer marked
  // as a team.
  CricketMatchStatsFace team(members);
  EXPECT_FALSE(panel(*team.matchLevel(), 0)["team"].toBool());
}

}  // namespace
}  // namespace qv
