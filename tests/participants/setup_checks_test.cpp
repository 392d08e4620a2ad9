/*
 * Checks the rules a match setup applies before play: whether a lineup holds bots alone, which
 * player appears twice, how typed legs or sets become a number, and what a bot level shows. The
 * small builders turn names into players, teams and a bot, and lineup() files them under their
 * uids in the order given, so a test states a whole lineup in one line.
 */
#include "participants/setup_checks.h"

#include <gtest/gtest.h>

#include <QString>

#include "domain/x01_participant.h"
#include "participants/bot_level_info.h"
#include "participants/x01_setup_face.h"

namespace qv {
namespace {

using Lineup = OrderedMap<std::string, IX01Participant>;

// The uid is derived from the name, so player("P") built twice yields "p-P" both times and stands
// for one person entered twice.
X01Player player(const std::string& name) { return X01Player({.name = name, .uid = "p-" + name}); }
IX01Participant team(const std::string& name, std::vector<X01Player> members) {
  return IX01Participant(X01Team({.name = name, .uid = "t-" + name, .players = std::move(members)}));
}
IX01Participant bot() { return IX01Participant(X01Bot({.level = 3, .name = "Bot Level 3"})); }

Lineup lineup(std::vector<IX01Participant> participants) {
  Lineup map;
  for (auto& p : participants) map.set(p.uid(), p);
  return map;
}

TEST(SetupChecksTest, OnlyBotsNeedsANonEmptyLineupWithoutAHuman) {
  EXPECT_FALSE(hasOnlyBots(Lineup{}));
  EXPECT_TRUE(hasOnlyBots(lineup({bot()})));
  EXPECT_FALSE(hasOnlyBots(lineup({bot(), IX01Participant(player("P"))})));
  // Humans inside a team count too, so a bot facing a team of P and Q is not a bots-only lineup.
  EXPECT_FALSE(hasOnlyBots(lineup({bot(), team("T", {player("P"), player("Q")})})));
}

TEST(SetupChecksTest, ADuplicateNamesTheMemberAndTheLaterTeam) {
  struct Case {
    const char* label;
    Lineup participants;
    DuplicateParticipantResult expected;
  };
  // The team reported is the one where the repeat shows up: with P in T1 and again in T2, the
  // answer is T2. The empty braces of the first case expect found to be false and both names
  // empty.
  const Case cases[] = {
      {"none", lineup({IX01Participant(player("P")), team("T", {player("Q"), player("R")})}), {}},
      {"alone and in a team",
       lineup({IX01Participant(player("P")), team("T", {player("Q"), player("P")})}),
       {"P", true, "T"}},
      {"in two teams",
       lineup({team("T1", {player("P"), player("Q")}), team("T2", {player("R"), player("P")})}),
       {"P", true, "T2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const DuplicateParticipantResult found = findDuplicateParticipant(c.participants);
    EXPECT_EQ(found.found, c.expected.found);
    EXPECT_EQ(found.playerName, c.expected.playerName);
    EXPECT_EQ(found.teamName, c.expected.teamName);
  }
}

TEST(SetupChecksTest, LegsAndSetsStayBetweenOneAndNinetyNine) {
  // Numbers outside the range move to the nearer end, 0 to 1 and 150 to 99, while empty or
  // unreadable text falls back to 1.
  const std::pair<const char*, std::int64_t> cases[] = {{"5", 5}, {"0", 1},    {"", 1},
                                                        {"x", 1}, {"150", 99}, {"99", 99}};
  for (const auto& [text, value] : cases)
    EXPECT_EQ(legsOrSetsFromText(QString::fromLatin1(text)), value) << text;
}

TEST(SetupChecksTest, BotLevelInformationTruncatesPercentages) {
  const auto level1 = x01BotLevelInfoRows(1);
  ASSERT_EQ(level1.size(), 2u);
  EXPECT_EQ(level1[1].label, "Checkout %");
  EXPECT_EQ(level1[1].value.back(), '%');
  EXPECT_NE(level1[0].value.find('.'), std::string::npos);
  // Level 14 tells truncating from rounding: on a straight line from 10 at level 1 to 80 at level
  // 20 it comes to 10 + 13 * 70 / 19 = 57.89, shown as 57%.
  EXPECT_EQ(atcBotLevelInfoRows(14)[0].value, "57%");
  EXPECT_EQ(atcBotLevelInfoRows(1)[0].value, "10%");
  EXPECT_EQ(atcBotLevelInfoRows(20)[0].value, "80%");
}

}  // namespace
}  // namespace qv
