/*
 * Checks dart-by-dart entry for X01 from a single key to the finished visit: the label and value
 * of a dart, whether the visit can be submitted, what score it becomes, and which checkout routes
 * are suggested while it is entered. The visit tests place darts straight into a game's state and
 * hand that game to the rule functions, so no controller or pad takes part. The route tests also
 * compare dart entry with checked totals, which must agree when the points left are the same.
 */
#include <gtest/gtest.h>

#include "engines/x01/x01_game_rules.h"
#include "engines/x01/x01_typed_visit.h"
#include "screens/game/dart_notation_face.h"
#include "screens/game/x01_checkout_suggestion.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

constexpr auto kDouble = DartPadMultiplier::double_;
constexpr auto kTreble = DartPadMultiplier::treble;

// A one-player game on the dart pad with `remaining` left and `darts` (value, text) entered.
X01Game gameWithDarts(std::int64_t remaining, const std::vector<X01Score>& darts, bool doubleOut = true,
                      bool doubleIn = false, std::int64_t points = 501) {
  const X01GameSettings settings(X01GameSettings::Args{.scoreInputType = X01ScoreInputType::darts,
                                                       .doubleIn = doubleIn,
                                                       .doubleOut = doubleOut,
                                                       .points = points});
  // The darts go into typedScorePerDart only; `remaining` stays the score before the visit, so the
  // functions under test must do the subtraction themselves.
  X01Game game = testing::x01GameWithEntry(settings, remaining, 0);
  const IX01Participant& a = game->participants.front().second;
  const X01GameScore score = std::get<X01GameScore>(a.gameScore());
  X01ScorePerDart::Args perDart;
  // Slots past the end of the list stay unset, which is not the same as a dart worth 0; a fourth
  // dart would be dropped.
  if (darts.size() > 0) perDart.dart1 = darts[0];
  if (darts.size() > 1) perDart.dart2 = darts[1];
  if (darts.size() > 2) perDart.dart3 = darts[2];
  auto participants = game->participants;
  participants.set(a.uid(), a.copyWith({.gameScore = AnyX01GameScore(score.copyWith(
                                            {.typedScorePerDart = X01ScorePerDart(perDart)}))}));
  return game.copyWith({.participants = participants});
}

X01Score dart(int number, std::optional<DartPadMultiplier> multiplier = std::nullopt) {
  return x01DartFor(number, multiplier);
}

// The pads' keys and ring toggles name the ring by DartPadMultiplier.qml's values.
TEST(X01DartPadTest, TheKeysAndTogglesWriteDartsAsTheAppDoes) {
  struct Case {
    int number;
    int ring;
    const char* label;
  };
  // A ring that does not exist for the number falls back to the plain label: 25 has no treble, 0
  // has no ring at all, and 9 names no ring.
  const Case cases[] = {{20, 2, "T20"}, {16, 1, "D16"}, {7, 0, "7"}, {25, 1, "Bull"},
                        {25, 2, "25"},  {0, 2, "0"},    {0, 1, "0"}, {5, 9, "5"}};
  for (const Case& c : cases) EXPECT_EQ(DartNotationFace::dartLabel(c.number, c.ring), c.label) << c.label;
  EXPECT_EQ(DartNotationFace::prefix(0), "");
  EXPECT_EQ(DartNotationFace::prefix(1), "D");
  EXPECT_EQ(DartNotationFace::prefix(2), "T");
}

TEST(X01DartPadTest, EachKeyGivesItsDart) {
  struct Case {
    int number;
    std::optional<DartPadMultiplier> multiplier;
    std::int64_t value;
    std::string text;
  };
  const Case cases[] = {{20, std::nullopt, 20, "20"}, {20, kDouble, 40, "D20"}, {20, kTreble, 60, "T20"},
                        {25, kDouble, 50, "Bull"},    {25, kTreble, 25, "25"},  {0, kDouble, 0, "0"},
                        {0, kTreble, 0, "0"},         {5, kTreble, 15, "T5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const X01Score d = dart(c.number, c.multiplier);
    EXPECT_EQ(d->number, c.value);
    EXPECT_EQ(d->label, c.text);
    EXPECT_FALSE(d->uid.empty());
  }
}

TEST(X01DartPadTest, EnterTakesOnlyACompleteVisitThatNeitherBustsNorMissesTheDouble) {
  struct Case {
    const char* name;
    std::int64_t remaining;
    std::vector<X01Score> darts;
    bool doubleOut;
    bool submits;
  };
  // Two 16s take 32 to 0, but the last dart is a single, so only the game without double-out
  // accepts them. From 41, two 20s leave 1: with two darts the visit is not complete, and with a
  // third dart worth 0 it still cannot be submitted, as no double finishes 1.
  const std::vector<Case> cases = {
      {"one double finishes", 32, {dart(16, kDouble)}, true, true},
      {"single finish with double-out", 32, {dart(16), dart(16)}, true, false},
      {"single finish without double-out", 32, {dart(16), dart(16)}, false, true},
      {"bust", 40, {dart(20, kTreble)}, true, false},
      {"bust on three darts", 40, {dart(20, kTreble), dart(0), dart(0)}, true, false},
      {"two darts, no finish", 41, {dart(20), dart(20)}, true, false},
      {"three darts leaving one", 41, {dart(20), dart(20), dart(0)}, true, false},
      {"three darts", 501, {dart(20, kTreble), dart(20, kTreble), dart(20)}, true, true},
      {"bull finishes", 50, {dart(25, kDouble)}, true, true},
      {"nothing entered", 501, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(canSubmitX01PerDartVisit(gameWithDarts(c.remaining, c.darts, c.doubleOut)), c.submits);
  }
}

TEST(X01DartPadTest, TheVisitJoinsItsDartsAndDoubleInRefusesTheFirstScoringSingle) {
  // 60 + 60 + 40 takes 160 to 0; only the D20 counts as a dart at a double, and history gets the
  // joined total, not the three darts.
  const auto visit =
      perDartVisitOutcome(gameWithDarts(160, {dart(20, kTreble), dart(20, kTreble), dart(20, kDouble)}));
  ASSERT_TRUE(visit.visit);
  const auto& score = std::get<X01Score>(*visit.visit);
  EXPECT_EQ(score->number, 160);
  EXPECT_EQ(score->remainingScoreNum, 0);
  EXPECT_EQ(score->dartsUsed, 3);
  EXPECT_EQ(score->dartsUsedOnDouble, 1);
  EXPECT_EQ(score->label, "T20 T20 D20");
  EXPECT_EQ(score->history, std::vector<std::int64_t>{160});

  // The 0 passes, then the single 5 is the first scoring dart and the visit is refused: the total
  // is 5, without the 20 of the D10 that follows.
  const auto refused =
      perDartVisitOutcome(gameWithDarts(501, {dart(0), dart(5), dart(10, kDouble)}, true, true));
  EXPECT_FALSE(refused.visit);
  EXPECT_EQ(refused.refusedTotal, std::optional<std::int64_t>(5));
  EXPECT_TRUE(
      perDartVisitOutcome(gameWithDarts(501, {dart(5, kDouble), dart(7), dart(20)}, true, true)).visit);
  // 400 left of 501 means points were already scored, so a single may open this visit.
  EXPECT_TRUE(perDartVisitOutcome(gameWithDarts(400, {dart(5), dart(7), dart(20)}, true, true)).visit);
}

TEST(X01CheckoutSuggestionTest, RoutesFollowThePointsLeftFromTheStartOfEveryVisit) {
  using Kind = X01CheckoutSuggestion::Kind;
  const auto numbers = [](std::int64_t remaining, std::optional<std::vector<std::int64_t>> checked) {
    X01Game game =
        testing::x01GameWithEntry(X01GameSettings(X01GameSettings::Args{.points = 501}), remaining, 0);
    const IX01Participant& a = game->participants.front().second;
    const X01GameScore score =
        std::get<X01GameScore>(a.gameScore()).copyWith({.checkedScoresLog = std::move(checked)});
    return x01CheckoutSuggestion(AnyX01GameScore(score), X01ScoreInputType::numbers);
  };
  const auto darts = [](std::int64_t remaining, std::vector<X01Score> entered) {
    const X01Game game = gameWithDarts(remaining, entered);
    return x01CheckoutSuggestion(game->participants.front().second.gameScore(), X01ScoreInputType::darts);
  };
  EXPECT_EQ(numbers(501, std::nullopt).kind, Kind::noOutshot);
  EXPECT_EQ(darts(260, {dart(20, kTreble)}).kind, Kind::noOutshot);  // judged before the visit

  // Nothing entered yet, with no checked list at all: the remaining score's own routes.
  const auto start = numbers(250, std::nullopt);
  ASSERT_EQ(start.kind, Kind::routes);
  ASSERT_EQ(start.routes.size(), 2u);
  // Three T20s score 180, so this route does not finish: 250 - 180 = 70 is left for a later visit.
  EXPECT_EQ(start.routes[0].darts, (std::vector<std::string>{"T20", "T20", "T20"}));
  EXPECT_EQ(start.routes[0].leaves, std::optional<int>(70));
  EXPECT_EQ(darts(40, {}).routes, numbers(40, std::nullopt).routes);

  // 100 - 60 = 40 by either entry, so both give the routes of a fresh 40.
  EXPECT_EQ(numbers(100, std::vector<std::int64_t>{60}).routes, numbers(40, std::nullopt).routes);
  EXPECT_EQ(darts(100, {dart(20, kTreble)}).routes, numbers(40, std::nullopt).routes);
  // Checks 99, 100 and 120 off 100. With too little left the kind is none, a different answer from
  // noOutshot, which the cases above expect for scores too high at the start.
  for (std::int64_t left : {1, 0, -20}) {
    SCOPED_TRACE(left);
    EXPECT_EQ(numbers(100, std::vector<std::int64_t>{100 - left}).kind, Kind::none);
  }
}

}  // namespace
}  // namespace qv
