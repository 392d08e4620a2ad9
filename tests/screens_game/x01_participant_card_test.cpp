/*
 * Checks what a participant's card shows during an X01 match: how many lines of chips fit its
 * height, whether it is highlighted, and the texts on its chips. The three parts are tested apart
 * through free functions that take plain values, a game or a participant, so no widget is created.
 */
#include "screens/game/x01_participant_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

// The limits are inclusive and depend on the layout: a wide card needs 140 for two lines and 90
// for one, a narrow card 100 and 65. The cases half a unit below each limit pin the exact step.
TEST(X01ParticipantCardTest, TheCardsHeightDecidesItsLinesOfChips) {
  struct Case {
    double height;
    bool wide;
    int lines;
  };
  const std::vector<Case> cases = {
      {200, true, 2},  {140, true, 2},  {139.5, true, 1}, {90, true, 1},  {89.5, true, 0},  {0, true, 0},
      {140, false, 2}, {100, false, 2}, {99.5, false, 1}, {65, false, 1}, {64.5, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(x01CardChipLines(c.height, c.wide), c.lines) << c.height << (c.wide ? " wide" : " narrow");
  }
}

TEST(X01ParticipantCardTest, TheViewedCardIsHighlightedElseTheThrowers) {
  const X01Player ann = testing::x01Player("Ann");
  const X01Player bob = testing::x01Player("Bob");
  const X01Game started =
      testing::startX01Match(X01GameSettings(), {IX01Participant(ann), IX01Participant(bob)});
  struct Case {
    const char* name;
    // An empty id means that no card is being viewed, and the highlight then falls back to the
    // current thrower.
    std::string viewed;
    bool annHighlighted;
    bool bobHighlighted;
  };
  const std::vector<Case> cases = {
      {"nobody viewed: the thrower", "", true, false},
      {"the thrower viewed", ann->uid, true, false},
      // The thrower's card keeps only its turn marker.
      {"another viewed", bob->uid, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const X01Game game = started.copyWith({.viewParticipantId = c.viewed});
    // The expected values hold only while Ann is the thrower, so this premise is asserted for each
    // case.
    ASSERT_EQ(game->currentParticipantId, ann->uid);
    EXPECT_EQ(x01CardHighlighted(game, ann->uid), c.annHighlighted);
    EXPECT_EQ(x01CardHighlighted(game, bob->uid), c.bobHighlighted);
  }
}

TEST(X01ParticipantCardTest, TheChipsReadTheMatchSoFar) {
  // Stray spaces are skipped and the initials come from the first and last words, so "maria" adds
  // nothing.
  const X01Player fresh = X01Player(X01Player::Args{.name = "  anna  maria smith "});
  X01CardFigures figures = x01CardFigures(IX01Participant(fresh), 1);
  EXPECT_EQ(figures.initials, "AS");
  EXPECT_EQ(figures.sets, "Sets 0");
  EXPECT_EQ(figures.legs, "Legs 0");
  EXPECT_EQ(figures.average, "0");
  EXPECT_EQ(figures.checkoutRate, "0 %");
  EXPECT_EQ(figures.dartsPerLeg, "0");

  // Two legs won in set 1 and the set; during set 2 the legs chip counts set 2's legs only.
  const X01Statistics match({.roundScore = MinAvgMax({.avg = 45.5}),
                             .dartsPerLeg = MinAvgMax({.avg = 18.0}),
                             .hitAttempts = HitAttempts({.hit = 1, .attempts = 3})});
  // The legs are keyed by the set's number as text and list the legs won in it, here legs 1 and 2
  // of set "1".
  const LegsAndSetsWins wins({.sets = std::vector<std::int64_t>{1},
                              .legs = OrderedMap<std::string, std::vector<std::int64_t>>{{"1", {1, 2}}}});
  const X01Player played(X01Player::Args{.name = "madonna",
                                         .gameScore = X01GameScore({.legsAndSetsWins = wins}),
                                         .gameStatistics = X01GameStatistics({.matchStats = match})});
  // The second argument is the set whose legs are counted: set 2 has no entry and reads 0, while
  // set 1 reads 2 below.
  figures = x01CardFigures(IX01Participant(played), 2);
  // A name of one word gives its first two letters.
  EXPECT_EQ(figures.initials, "MA");
  EXPECT_EQ(figures.sets, "Sets 1");
  EXPECT_EQ(figures.legs, "Legs 0");
  EXPECT_EQ(figures.average, "45.50");
  // One hit in three attempts reads 33.30 and not 33.33: the rate is rounded to one decimal before
  // it is printed with two.
  EXPECT_EQ(figures.checkoutRate, "33.30 %");
  // A whole value drops its decimals, while 45.5 above is printed with two.
  EXPECT_EQ(figures.dartsPerLeg, "18");
  EXPECT_EQ(x01CardFigures(IX01Participant(played), 1).legs, "Legs 2");
}

}  // namespace
}  // namespace qv
