/*
 * Checks how the score log of a player or a team becomes a table of rounds, with one column per
 * thrower. The helpers build logs by hand, and shown() flattens the resulting table to strings, so
 * an expected table can be written as a short list. A player's visits give one round each, while a
 * team's visits are spread over its members' columns. Averages are checked separately, since they
 * do not appear in the flattened text.
 */
#include "screens/game/x01_score_log_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

// A round as text: "-" for an empty cell, else "points (left) label [history]".
std::vector<std::string> shown(const X01ScoreLogTable& table) {
  std::vector<std::string> rounds;
  for (const auto& round : table.rounds) {
    std::string row;
    for (const auto& cell : round) {
      if (!row.empty()) row += " | ";
      if (!cell) {
        row += "-";
        continue;
      }
      row += std::to_string(cell->number) + " (" + std::to_string(cell->remaining) + ")";
      if (!cell->label.empty()) row += " " + cell->label;
      // A history of one total adds nothing to the points already printed, so only longer ones are
      // written out.
      if (cell->history.size() > 1) {
        row += " [";
        for (std::int64_t total : cell->history) row += std::to_string(total) + ";";
        row += "]";
      }
    }
    rounds.push_back(row);
  }
  return rounds;
}

X01Score visit(std::int64_t number, std::int64_t left, std::optional<std::string> label = std::nullopt,
               std::vector<std::int64_t> history = {}) {
  return X01Score(X01Score::Args{
      .number = number, .remainingScoreNum = left, .label = std::move(label), .history = std::move(history)});
}

// This replaces the whole game score, so anything the player's score held besides the log goes
// back to its default.
X01Player withLog(X01Player player, std::vector<X01Score> log) {
  return player.copyWith({.gameScore = X01GameScore(X01GameScore::Args{.scoreLog = std::move(log)})});
}

// Labels are trimmed, so the trailing space after "T20 20 20" goes and a label of blanks counts as
// none. The average is (60 + 45 + 41) / 3 = 48.67.
TEST(X01ScoreLogTableTest, APlayersVisitsAreOneRoundEachWithLabelsHistoryAndAverage) {
  const X01Player ann =
      withLog(testing::x01Player("Ann <i>"),
              {visit(60, 441, "T20 20 20 "), visit(45, 396, "  "), visit(41, 355, std::nullopt, {60, 41})});
  const X01ScoreLogTable table = x01ScoreLogTable(IX01Participant(ann));
  ASSERT_EQ(table.columns.size(), 1u);
  // The name is passed on unescaped, markup characters included.
  EXPECT_EQ(table.columns[0].name, "Ann <i>");
  EXPECT_EQ(table.columns[0].average, "48.67");
  EXPECT_EQ(shown(table), (std::vector<std::string>{"60 (441) T20 20 20", "45 (396)", "41 (355) [60;41;]"}));

  const X01ScoreLogTable empty = x01ScoreLogTable(IX01Participant(testing::x01Player("Bob")));
  EXPECT_EQ(empty.columns[0].average, "0");
  EXPECT_TRUE(empty.rounds.empty());
}

// Rounds come from the log: whatever order the members threw in, every visit is shown once, under
// its thrower, and in throwing order.
TEST(X01ScoreLogTableTest, ATeamsVisitsAreShownUnderTheirThrowersAsTheLogHoldsThem) {
  // The members' own logs feed the column averages: A has (60 + 40) / 2 = 50 and B has 50. They
  // stay the same in all cases, even where the team log gives A other points.
  const X01Player a = withLog(testing::x01Player("A"), {visit(60, 0), visit(40, 0)});
  const X01Player b = withLog(testing::x01Player("B"), {visit(50, 0)});
  const auto teamVisit = [&](const X01Player& thrower, std::int64_t number, std::int64_t left) {
    return X01TeamScore(
        X01TeamScore::Args{.number = number, .remainingScoreNum = left, .playerId = thrower->uid});
  };
  // In the expected tables a visit goes into the current round unless its thrower's cell is
  // already filled, which opens a new round. With A 60, A 50, B 40, B 30, the second A opens round
  // 2, B's 40 joins it, and B's 30 opens round 3.
  struct Case {
    const char* name;
    std::vector<std::pair<const X01Player*, std::int64_t>> log;
    std::vector<std::string> rounds;
  };
  const std::vector<Case> cases = {
      {"in turn", {{&a, 60}, {&b, 50}, {&a, 40}}, {"60 (441) | 50 (391)", "40 (351) | -"}},
      {"out of order", {{&b, 60}, {&a, 50}}, {"50 (391) | 60 (441)"}},
      {"a member twice in a window",
       {{&a, 60}, {&a, 50}, {&b, 40}, {&b, 30}},
       {"60 (441) | -", "50 (391) | 40 (351)", "- | 30 (321)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<X01TeamScore> log;
    std::int64_t left = 501;
    // The subtraction runs inside the call, so each visit carries the points left after it: 60, 50
    // and 40 from 501 leave 441, 391 and 351.
    for (const auto& [thrower, number] : c.log) log.push_back(teamVisit(*thrower, number, left -= number));
    const X01Team team =
        testing::x01Team("AB", {a, b})
            .copyWith({.gameScore = X01TeamGameScore(X01TeamGameScore::Args{.scoreLog = log})});
    const X01ScoreLogTable table = x01ScoreLogTable(IX01Participant(team));
    ASSERT_EQ(table.columns.size(), 2u);
    EXPECT_EQ(table.columns[0].name, "A");
    EXPECT_EQ(table.columns[0].average, "50");
    EXPECT_EQ(table.columns[1].average, "50");
    EXPECT_EQ(shown(table), c.rounds);
  }
}

}  // namespace
}  // namespace qv
