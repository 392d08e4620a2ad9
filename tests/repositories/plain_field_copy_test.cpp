/*
 * Checks that fields are carried between domain values and stored rows by matching member names.
 * Three paths are covered: makeRow builds a new row, assignPlainFields updates an existing one,
 * and plainArgs reads a row back into the arguments a value is built from. Fields named as
 * template arguments are excepted from the copy, and the tests check that these, the row's
 * identity and the members without a counterpart keep what they had.
 */
#include "repositories/frame/plain_field_copy.h"

#include <gtest/gtest.h>

#include "domain/x01_game_settings.h"
#include "domain/x01_player.h"
#include "domain/x01_statistics.h"
#include "domain/x01_team_score.h"

namespace qv::testing {
namespace {

// A value goes to a new row and back by name alone: nothing lost, and the row is new.
template <class Row, class Value>
void expectRoundTrip(const Value& value) {
  SCOPED_TRACE(value.toString());
  const Row row = makeRow<Row>(value);
  // An id of 0 marks a row that has not been stored yet.
  EXPECT_EQ(row.id, 0);
  EXPECT_EQ(row.uid, value->uid);
  // Goes back through the value's argument struct, so a field lost in either direction breaks the
  // equality.
  EXPECT_EQ(Value(plainArgs<typename Value::Args>(row)), value);
}

// The numbers within each value differ from one another, so two swapped fields would show. The
// team score also carries an empty optional and a list through the trip.
TEST(PlainFieldCopy, ValuesTravelByNameToANewRowAndBack) {
  expectRoundTrip<X01PlayerMatchStatsCheckoutMinAvgMaxModel>(
      MinAvgMax({.min = 2.0, .avg = 40.5, .max = 170.0, .uid = "m"}));
  expectRoundTrip<X01TeamLegsStatsHitAttemptsModel>(HitAttempts({.hit = 3, .attempts = 9, .uid = "h"}));
  expectRoundTrip<X01BotPlayerSetsStatsScoreIntervalsModel>(ScoreIntervals(
      {.s0 = 1, .s1_29 = 2, .s30_59 = 3, .s60_99 = 4, .s100_139 = 5, .s140_179 = 6, .s180 = 7, .uid = "s"}));
  expectRoundTrip<X01PlayerAggStatsCheckoutIntervalsModel>(CheckoutIntervals(
      {.c39 = 1, .c40_69 = 2, .c70_99 = 3, .c100_129 = 4, .c130_169 = 5, .c170 = 6, .uid = "c"}));
  expectRoundTrip<X01TeamScoreLogScoreModel>(X01TeamScore({.number = 60,
                                                           .dartsUsed = 3,
                                                           .remainingScoreNum = 441,
                                                           .label = "T20",
                                                           .dartsUsedOnDouble = std::nullopt,
                                                           .history = {60},
                                                           .playerId = "member",
                                                           .uid = "v"}));
}

// A row holds these enums as text, so copying by name skips them: winType stays empty although the
// value says firstTo. Row members that X01Player has no counterpart for keep their defaults.
TEST(PlainFieldCopy, StoredEnumsAndMembersTheValueLacksStayBlankInANewRow) {
  const auto settings = makeRow<X01GameSettingsModel>(
      X01GameSettings({.sets = 3, .legs = 5, .winType = WinType::firstTo, .doubleOut = true, .points = 301}));
  EXPECT_EQ(settings.sets, 3);
  EXPECT_EQ(settings.legs, 5);
  EXPECT_TRUE(settings.doubleOut);
  EXPECT_EQ(settings.points, 301);
  EXPECT_EQ(settings.winType, "");
  EXPECT_EQ(settings.scoreInputType, "");

  const auto player = makeRow<X01PlayerModel>(X01Player({.startedFirst = true, .name = "Ann", .uid = "p"}));
  EXPECT_EQ(player.name, "Ann");
  EXPECT_TRUE(player.startedFirst);
  EXPECT_TRUE(player.teamOrder.empty());
  EXPECT_EQ(player.participantOrder, 0);
  EXPECT_EQ(player.gameScore.targetId(), 0);
}

TEST(PlainFieldCopy, AnUpdateKeepsTheRowsIdentityAndTheExceptedFields) {
  // The row is given an id, a team order and a participant order by hand, to stand for one that
  // was stored earlier.
  auto row = makeRow<X01PlayerModel>(X01Player({.name = "Ann", .uid = "p", .color = Color(0xFF00FF00)}));
  row.id = 12;
  row.teamOrder = {"team_0"};
  row.participantOrder = 2;

  // Only the name is excepted by the caller. The incoming id 99 and uid "other" must be ignored
  // without being listed, while the colour goes from green to blue.
  assignPlainFields<field::name>(
      row,
      X01Player({.id = 99, .startedFirst = true, .name = "Bob", .uid = "other", .color = Color(0xFF0000FF)}));

  EXPECT_EQ(row.id, 12);
  EXPECT_EQ(row.uid, "p");
  EXPECT_EQ(row.name, "Ann");
  EXPECT_TRUE(row.startedFirst);
  EXPECT_EQ(row.color, Color(0xFF0000FF));
  EXPECT_EQ(row.teamOrder, std::vector<std::string>{"team_0"});
  EXPECT_EQ(row.participantOrder, 2);
}

TEST(PlainFieldCopy, AReadTakesIdAndUidAndLeavesTheExceptedFieldsUnset) {
  // The row keeps legs as texts, so they are excepted from the copy and filled in by hand below.
  auto row =
      makeRow<X01PlayerLegsAndSetsWinsModel, field::legs>(LegsAndSetsWins({.sets = {1, 2}, .uid = "w"}));
  row.id = 5;
  row.legs = {"1:2"};
  // The row does hold "1:2" here, yet the excepted legs must come back unset and not as an empty
  // list.
  const auto args = plainArgs<LegsAndSetsWins::Args, field::legs>(row);
  // An ASSERT, because the lines below dereference these optionals.
  ASSERT_TRUE(args.id && args.uid && args.sets);
  EXPECT_EQ(*args.id, 5);
  EXPECT_EQ(*args.uid, "w");
  EXPECT_EQ(*args.sets, (std::vector<std::int64_t>{1, 2}));
  EXPECT_FALSE(args.legs.has_value());
}

}  // namespace
}  // namespace qv::testing
