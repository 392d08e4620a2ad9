#include "engines/bot/x01_dart_thrower.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_random.h"

namespace qv {
namespace {

class X01DartThrowerTest : public ::testing::Test {
 protected:
  testing::ScriptedRandom random_;
  X01DartThrower thrower_{DartTextScorer{}, random_};
};

TEST_F(X01DartThrowerTest, ChoosesTargets) {
  struct Case {
    int level;
    int remaining;
    int dartsThrown;
    bool doubleOut;
    std::string target;
  };
  const std::vector<Case> cases = {
      {10, 170, 0, true, "T20"},   // the single route fits three darts
      {10, 170, 1, true, "T20"},   // two darts left: set up the route
      {10, 41, 1, true, "9"},      // singles then a double beat treble routes; the first wins the tie
      {1, 100, 0, true, "T20"},    // 0.04 x 0.1 beats 0.05 x 0.05
      {20, 100, 0, true, "Bull"},  // 0.52 x 0.52 beats 0.41 x 0.6
      {10, 60, 2, true, "20"},     // one dart on 60 sets up D20 rather than finishing on a treble
      {10, 57, 2, true, "17"},    {10, 7, 2, true, "3"},      // never aims at a bust when a set-up exists
      {10, 2, 0, true, "D1"},     {10, 50, 2, true, "Bull"},  // the bull is a one-dart finish
      {10, 165, 0, true, "T20"},                              // no three darts finish it: fallback
      {10, 301, 0, true, "T20"},                              // beyond the table
      {10, 17, 0, false, "17"},   {10, 25, 1, false, "25"},
      {10, 50, 0, false, "Bull"}, {10, 60, 2, false, "T20"},  // without double-out a treble may finish
  };
  for (const auto& c : cases) {
    EXPECT_EQ(thrower_.chooseTarget(x01BotSkill(c.level), c.remaining, c.dartsThrown, c.doubleOut), c.target)
        << c.level << " " << c.remaining << " " << c.dartsThrown << " " << c.doubleOut;
  }
}

TEST_F(X01DartThrowerTest, FallbackNeverLeavesOneOrAZeroOffADouble) {
  const std::vector<std::tuple<int, bool, std::string>> cases = {
      {501, true, "T20"}, {61, true, "T19"},  {60, true, "T19"},  {54, true, "Bull"},
      {45, true, "T20"},  {60, false, "T20"}, {59, false, "T19"},
  };
  for (const auto& [remaining, doubleOut, target] : cases) {
    EXPECT_EQ(thrower_.fallbackTarget(remaining, doubleOut), target) << remaining;
  }
}

TEST_F(X01DartThrowerTest, HitChanceByRing) {
  const X01BotSkill& skill = x01BotSkill(20);
  EXPECT_DOUBLE_EQ(thrower_.hitChance(skill, "Bull"), 0.52);
  EXPECT_DOUBLE_EQ(thrower_.hitChance(skill, "D16"), 0.6);
  EXPECT_DOUBLE_EQ(thrower_.hitChance(skill, "T20"), 0.41);
  EXPECT_DOUBLE_EQ(thrower_.hitChance(skill, "25"), 0.94);
  EXPECT_DOUBLE_EQ(thrower_.hitChance(skill, "7"), 0.94);
  EXPECT_THROW(x01BotSkill(0), std::out_of_range);
  EXPECT_THROW(x01BotSkill(21), std::out_of_range);
}

TEST_F(X01DartThrowerTest, PicksByWeight) {
  const std::vector<WeightedDartOutcome> outcomes = {{"a", 1}, {"b", 2}, {"c", 3}};
  const std::vector<std::pair<double, std::string>> cases = {{0.0, "a"}, {1.0 / 6, "a"}, {0.2, "b"},
                                                             {0.5, "b"}, {0.51, "c"},    {0.999, "c"}};
  for (const auto& [draw, text] : cases) {
    random_.script({draw});
    EXPECT_EQ(thrower_.pickWeighted(outcomes), text) << draw;
  }
  EXPECT_EQ(thrower_.pickWeighted({{"a", 0}, {"b", 0}}), "MISS");
  EXPECT_EQ(thrower_.pickWeighted({}), "MISS");
}

// Level 1 weights: same single 15, neighbour same ring 2, neighbour single 8, miss 35 (total 70 for a
// treble or double, 66 for a single).
TEST_F(X01DartThrowerTest, MissesLandOnTheBoardAroundTheTarget) {
  const X01BotSkill& skill = x01BotSkill(1);
  struct Case {
    std::string target;
    double draw;
    std::string landed;
  };
  const std::vector<Case> cases = {
      {"T20", 0.1, "20"},      {"T20", 16.0 / 70, "T5"}, {"T20", 18.0 / 70, "T1"}, {"T20", 25.0 / 70, "5"},
      {"T20", 33.0 / 70, "1"}, {"T20", 0.9, "MISS"},     {"D5", 16.0 / 70, "D12"}, {"D5", 18.0 / 70, "D20"},
      {"7", 20.0 / 66, "19"},  {"7", 28.0 / 66, "16"},   {"Bull", 0.1, "25"},      {"25", 27.0 / 82, "3"},
      {"T21", 0.1, "MISS"},    {"xyz", 0.1, "MISS"},
  };
  for (const auto& c : cases) {
    random_.script({c.draw});
    EXPECT_EQ(thrower_.missFrom(skill, c.target), c.landed) << c.target << " " << c.draw;
  }
  random_.script({0.03});
  EXPECT_EQ(thrower_.throwAt(skill, "T20"), "T20");
  random_.script({0.05, 0.1});
  EXPECT_EQ(thrower_.throwAt(skill, "T20"), "20");
  EXPECT_EQ(boardNeighbours(20).left, 5);
  EXPECT_EQ(boardNeighbours(20).right, 1);
  EXPECT_EQ(boardNeighbours(5).left, 12);
  EXPECT_EQ(boardNeighbours(5).right, 20);
}

}  // namespace
}  // namespace qv
