/*
 * Checks the answers to two linked questions after a checkout: how many darts went at a double and
 * how many were used. ask() sets the figures first, then the two choices may come in either order.
 * A choice at a double can disable lower darts-used options or raise a number already chosen. A
 * separate function lists the choices when only the darts at a double are asked for.
 */
#include "screens/game/x01_checkout_darts_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The offers of a question: the darts-at-double row, then the darts-used row with disabled options
// in brackets.
std::string offers(const X01CheckoutDartsAnswers& answers) {
  std::string text;
  for (int darts : answers.atDoubleOptions()) text += std::to_string(darts);
  text += " /";
  for (int darts : answers.usedOptions()) {
    text += answers.usedDisabled(darts) ? " [" + std::to_string(darts) + "]" : " " + std::to_string(darts);
  }
  return text;
}

TEST(X01CheckoutDartsChoiceTest, OffersFollowTheQuestionsFiguresAndTheAnswerAtADouble) {
  struct Case {
    int minDarts;
    int maxAtDouble;
    int atDouble;  // 0: not answered yet
    const char* offered;
  };
  // The expected brackets fall on options below darts at a double + minimum - 1, held to three:
  // with minimum 2 and two at a double that is 3, so 2 is bracketed; with one at a double it is 2,
  // so nothing is.
  const std::vector<Case> cases = {
      {1, 3, 0, "123 / 1 2 3"},
      {1, 3, 2, "123 / [1] 2 3"},
      {1, 3, 3, "123 / [1] [2] 3"},
      {2, 2, 0, "12 / 2 3"},
      {2, 2, 1, "12 / 2 3"},
      {2, 2, 2, "12 / [2] 3"},
      {1, 1, 0, "1 / 1 2 3"},
      {3, 1, 0, "1 / 3"},
      // Figures out of range are brought within one to three darts.
      {0, 0, 0, "1 / 1 2 3"},
      {5, 7, 3, "123 / 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minDarts) + " " + std::to_string(c.maxAtDouble) + " " +
                 std::to_string(c.atDouble));
    X01CheckoutDartsAnswers answers;
    answers.ask(c.minDarts, c.maxAtDouble);
    // Zero leaves the question open, and then no option is disabled.
    if (c.atDouble > 0) answers.chooseAtDouble(c.atDouble);
    EXPECT_EQ(offers(answers), c.offered);
  }
}

TEST(X01CheckoutDartsChoiceTest, AnswersStayConsistentAndWithinThreeDarts) {
  struct Step {
    bool atDouble;  // else darts used
    int darts;
  };
  struct Case {
    const char* name;
    int minDarts;
    int maxAtDouble;
    std::vector<Step> steps;
    int used;
    int atDouble;
  };
  // Zero in the expected figures means no answer was taken. In the out-of-bounds case 3 at a
  // double + 2 - 1 would need four darts, so the darts used stay at 3.
  const std::vector<Case> cases = {
      {"used then more at a double", 1, 3, {{false, 1}, {true, 2}}, 2, 2},
      {"two used, three at a double", 1, 3, {{false, 2}, {true, 3}}, 3, 3},
      {"minimum two: raised above the darts at a double", 2, 2, {{false, 2}, {true, 2}}, 3, 2},
      {"a disabled option is not taken", 1, 3, {{true, 3}, {false, 1}}, 0, 3},
      {"a lower option lowers the darts used", 1, 3, {{false, 3}, {true, 1}, {false, 2}}, 2, 1},
      {"an option not offered is not taken", 2, 2, {{false, 1}}, 0, 0},
      {"never four darts, even when asked out of bounds", 2, 3, {{false, 3}, {true, 3}}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    X01CheckoutDartsAnswers answers;
    answers.ask(c.minDarts, c.maxAtDouble);
    for (const Step& step : c.steps) {
      if (step.atDouble) {
        answers.chooseAtDouble(step.darts);
      } else {
        answers.chooseUsed(step.darts);
      }
      // Checked after each step, since a later choice could hide a number that was too high for a
      // moment.
      EXPECT_LE(answers.dartsUsed, 3);
    }
    EXPECT_EQ(answers.dartsUsed, c.used);
    EXPECT_EQ(answers.dartsAtDouble, c.atDouble);
    EXPECT_EQ(answers.complete(), c.used > 0 && c.atDouble > 0);
  }
}

TEST(X01CheckoutDartsChoiceTest, TheDartsAtDoubleQuestionOffersNoMoreThanTheVisitCouldHaveThrown) {
  // Here 0 is a real choice, unlike in the answers above, where it means not answered.
  const std::vector<std::pair<int, std::vector<int>>> cases = {
      {1, {0, 1}},
      {2, {0, 1, 2}},
      {3, {0, 1, 2, 3}},
      // Never asked by the controller: three only at exactly three, nothing but 0 below one.
      {4, {0, 1, 2}},
      {0, {0}},
      {-1, {0}},
  };
  for (const auto& [maximum, choices] : cases) EXPECT_EQ(dartsAtDoubleChoices(maximum), choices) << maximum;
}

}  // namespace
}  // namespace qv
