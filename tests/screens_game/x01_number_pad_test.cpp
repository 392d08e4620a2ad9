/*
 * Checks the path from a key press to a booked X01 visit: a key event becomes a pad key, a digit
 * extends the typed number, and submitting totals the visit or refuses it. The two typing tests
 * build a game directly in a chosen entry state, so a case needs no earlier throws. The team test
 * starts a match instead, because it needs a current participant and a current member. Apart from
 * that one, the tests run tables of cases in which an empty optional stands for "nothing happens".
 */
#include <gtest/gtest.h>

#include <QObject>

#include "engines/x01/x01_game_rules.h"
#include "engines/x01/x01_typed_visit.h"
#include "screens/game/x01_keyboard_input.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

using testing::startX01Match;
using testing::x01Player;
using testing::x01Team;

// Double-out is fixed to true, so the cases below are judged by double-out rules; only the points
// and double-in vary.
X01GameSettings settingsOf(std::int64_t points, bool doubleIn = false) {
  return X01GameSettings(X01GameSettings::Args{.doubleIn = doubleIn, .doubleOut = true, .points = points});
}

// A digit is appended in decimal, so 18 and then 0 gives 180, and a leading zero disappears: 0 and
// then 7 gives 7.
TEST(X01NumberPadTest, DigitsBuildTheTypedNumber) {
  struct Case {
    std::int64_t typed;
    int digit;
    std::vector<std::int64_t> checked;
    std::optional<std::int64_t> number;
  };
  const std::vector<Case> cases = {
      {0, 1, {}, 1},
      {18, 0, {}, 180},
      {180, 5, {}, std::nullopt},  // a fourth digit is ignored
      {0, 0, {}, 0},
      {0, 7, {}, 7},
      {99, 9, {}, 999},                    // not capped at 180 here
      {0, 5, {60, 60, 60}, std::nullopt},  // three checked scores
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.typed) + "+" + std::to_string(c.digit));
    const auto typed =
        typedScoreWithDigit(testing::x01GameWithEntry(settingsOf(501), 301, c.typed, c.checked), c.digit);
    // This must be an ASSERT, because the lines below dereference both optionals.
    ASSERT_EQ(typed.has_value(), c.number.has_value());
    if (!typed) continue;
    EXPECT_EQ((*typed)->number, *c.number);
    // The points left are not clamped while typing: 999 typed at 301 leaves -698.
    EXPECT_EQ((*typed)->remainingScoreNum, 301 - *c.number);
  }
  // With the input type set to darts, the number pad's digits are refused even though nothing has
  // been typed yet.
  const auto darts = settingsOf(501).copyWith({.scoreInputType = X01ScoreInputType::darts});
  EXPECT_FALSE(typedScoreWithDigit(testing::x01GameWithEntry(darts, 501, 0), 1));
}

// The total is the sum of the checked scores and the typed number: 60 and 45 checked with 0 typed
// book 105 and leave 196 of 301.
TEST(X01NumberPadTest, SubmittedVisitTotalsDoubleInAndDartsAtDouble) {
  struct Case {
    bool doubleIn;
    std::int64_t remaining;
    std::int64_t typed;
    std::vector<std::int64_t> checked;
    // With total set a visit is booked, with only refused set the total is handed back to be
    // named, and with both empty the submit stops silently.
    std::optional<std::int64_t> total;
    std::optional<std::int64_t> refused;
    std::int64_t atDouble;
  };
  const std::vector<Case> cases = {
      {false, 301, 0, {60, 45}, 105, std::nullopt, 0},
      {false, 120, 120, {}, 120, std::nullopt, 1},  // only a bull finish makes 120: one dart at a double
      {false, 100, 100, {}, 100, std::nullopt, 0},
      // Double-in at the leg's start: a total the pad refuses stops silently, one it takes that no
      // double opening reaches is named, 0 is booked.
      {true, 501, 181, {}, std::nullopt, std::nullopt, 0},
      {true, 501, 163, {}, std::nullopt, std::nullopt, 0},
      {true, 501, 1, {}, std::nullopt, 1, 0},
      {true, 501, 0, {}, 0, std::nullopt, 0},
      {false, 301, 181, {}, std::nullopt, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.remaining) + " typed " + std::to_string(c.typed));
    const X01TypedVisitOutcome outcome = typedVisitOutcome(
        testing::x01GameWithEntry(settingsOf(501, c.doubleIn), c.remaining, c.typed, c.checked));
    EXPECT_EQ(outcome.refusedTotal, c.refused);
    ASSERT_EQ(outcome.visit.has_value(), c.total.has_value());
    if (!outcome.visit) continue;
    const X01Score& visit = std::get<X01Score>(*outcome.visit);
    EXPECT_EQ(visit->number, *c.total);
    EXPECT_EQ(visit->remainingScoreNum, c.remaining - *c.total);
    // The history holds the one summed total, so 60 and 45 checked leave {105} and not the two
    // parts.
    EXPECT_EQ(visit->history, std::vector<std::int64_t>{*c.total});
    EXPECT_EQ(visit->dartsUsed, 3);
    EXPECT_EQ(visit->dartsUsedOnDouble, c.atDouble);
    EXPECT_FALSE(visit->uid.empty());
  }
}

TEST(X01NumberPadTest, ATeamsVisitGoesToItsCurrentMember) {
  const X01Player ann = x01Player("Ann"), bob = x01Player("Bob");
  const X01Game game = startX01Match(settingsOf(301), {x01Team("T", {ann, bob}), x01Player("Cy")});
  const IX01Participant& team = *currentX01Participant(game);
  ASSERT_NE(team.team(), nullptr);
  // The uid "u" is given so that the check below can tell a newly made uid from a copied one.
  const X01TeamScore score = toX01TeamScore(X01Score(X01Score::Args{.number = 60, .uid = "u"}), *team.team());
  EXPECT_EQ(score->playerId, (*team.team())->currentPlayerId);
  EXPECT_EQ(score->number, 60);
  EXPECT_NE(score->uid, "u");
  EXPECT_TRUE(score->indexByPlayer.empty());
}

// Digits and remove may repeat while a key is held, but Enter and Space may not, so holding Enter
// cannot submit one visit after another. The keypad modifier is accepted because Qt sets it for
// keys on the numeric block.
TEST(X01KeyboardInputTest, KeysReachThePadOnlyUnmodifiedAndEnterOnlyOnce) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool repeat;
    // A digit key maps to its own value; remove, enter and check have named constants.
    std::optional<int> padKey;
  };
  const std::vector<Case> cases = {
      {Qt::Key_7, Qt::NoModifier, false, 7},
      {Qt::Key_0, Qt::KeypadModifier, true, 0},
      {Qt::Key_3, Qt::ShiftModifier, false, std::nullopt},
      {Qt::Key_3, Qt::ControlModifier, false, std::nullopt},
      {Qt::Key_3, Qt::AltModifier, false, std::nullopt},
      {Qt::Key_3, Qt::MetaModifier, false, std::nullopt},
      {Qt::Key_Backspace, Qt::NoModifier, true, kX01PadRemove},
      {Qt::Key_Delete, Qt::NoModifier, false, kX01PadRemove},
      {Qt::Key_Return, Qt::NoModifier, false, kX01PadEnter},
      {Qt::Key_Enter, Qt::KeypadModifier, false, kX01PadEnter},
      {Qt::Key_Return, Qt::NoModifier, true, std::nullopt},
      {Qt::Key_Space, Qt::NoModifier, false, kX01PadCheck},
      {Qt::Key_Space, Qt::NoModifier, true, std::nullopt},
      {Qt::Key_A, Qt::NoModifier, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(x01PadKeyFor({c.key, c.modifiers, c.repeat}), c.padKey) << c.key << " " << c.modifiers.toInt();
  }
}

}  // namespace
}  // namespace qv
