#include "screens/game/participants_pager_scroll.h"

#include <gtest/gtest.h>

#include <QVariant>

namespace qv {
namespace {

constexpr double kW = 200;  // a card's width; two are in view

struct TargetCase {
  const char* what;
  int count;
  int highlighted;
  double offset;
  bool keepIfVisible;
  double expected;
};

class PagerTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(PagerTargetTest, ShowsTheHighlightedCard) {
  const TargetCase& c = GetParam();
  const ParticipantsPagerGeometry geometry{c.count, kW, c.highlighted};
  EXPECT_DOUBLE_EQ(geometry.targetOffset(c.offset, c.keepIfVisible), c.expected) << c.what;
  // Wherever it lands, the highlighted card is wholly in view.
  EXPECT_TRUE(geometry.highlightedInView(geometry.targetOffset(c.offset, c.keepIfVisible))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PagerTargetTest,
    ::testing::Values(TargetCase{"three, the third becomes current: the list ends at one card", 3, 2, 0, true,
                                 kW},
                      TargetCase{"four, the fourth: two cards on, never three", 4, 3, 0, true, 2 * kW},
                      TargetCase{"four, the fourth, not kept", 4, 3, 2 * kW, false, 2 * kW},
                      TargetCase{"already in view as the left card: stays", 4, 1, kW, true, kW},
                      TargetCase{"already in view as the right card: stays", 4, 2, kW, true, kW},
                      TargetCase{"not kept: becomes the left card", 4, 1, 0, false, kW},
                      TargetCase{"back to the first from the end", 4, 0, 2 * kW, true, 0},
                      TargetCase{"half in view is not in view", 4, 2, 0.6 * kW, true, 2 * kW},
                      TargetCase{"an index naming no card: the first", 4, 7, 2 * kW, true, 0},
                      TargetCase{"a negative index: the first", 3, -1, kW, true, 0}));

TEST(ParticipantsPagerGeometryTest, ResizeSnapAndStepsKeepCardEdgesWithinTheList) {
  const ParticipantsPagerGeometry four{4, kW, 0};
  // A narrower window keeps the first card in view on its edge.
  EXPECT_DOUBLE_EQ(four.resized(300, 150), 2 * kW);
  EXPECT_DOUBLE_EQ(four.resized(900, 300), 2 * kW);
  EXPECT_DOUBLE_EQ(four.resized(80, 0), 0);  // never placed: the nearest edge
  EXPECT_DOUBLE_EQ(four.snapped(0.7 * kW), kW);
  EXPECT_DOUBLE_EQ(four.snapped(5 * kW), 2 * kW);
  EXPECT_DOUBLE_EQ(four.stepped(kW, 1), 2 * kW);
  EXPECT_DOUBLE_EQ(four.stepped(2 * kW, 1), 2 * kW);
  EXPECT_DOUBLE_EQ(four.stepped(kW, -3), 0);
  const ParticipantsPagerGeometry unlaid{4, 0, 3};
  EXPECT_TRUE(unlaid.highlightedInView(0));
  EXPECT_DOUBLE_EQ(unlaid.targetOffset(0, true), 0);
}

TEST(ParticipantsPagerScrollTest, WheelTurnsACardPerNotchInEitherLayoutDirection) {
  ParticipantsPagerScroll scroll;
  scroll.setCount(4);
  scroll.setItemWidth(kW);
  scroll.setProperty("viewWidth", QVariant(2 * kW));
  EXPECT_DOUBLE_EQ(scroll.wheeled(0, 0, -120), kW);  // down moves on
  EXPECT_DOUBLE_EQ(scroll.wheeled(kW, 0, 120), 0);   // up moves back
  EXPECT_DOUBLE_EQ(scroll.wheeled(0, 0, -60), 0);    // half a notch waits for the other half
  EXPECT_DOUBLE_EQ(scroll.wheeled(0, 0, -60), kW);
  EXPECT_DOUBLE_EQ(scroll.wheeled(0, -120, 0), kW);  // a right turn moves on
  EXPECT_DOUBLE_EQ(scroll.wheeled(2 * kW, 0, -360), 2 * kW);

  // A mirrored list counts contentX from the right edge, leftwards.
  scroll.setProperty("rightToLeft", QVariant(true));
  EXPECT_DOUBLE_EQ(scroll.contentXOf(0), -2 * kW);
  EXPECT_DOUBLE_EQ(scroll.contentXOf(2 * kW), -4 * kW);
  EXPECT_DOUBLE_EQ(scroll.offsetOf(-3 * kW), kW);
  EXPECT_DOUBLE_EQ(scroll.wheeled(0, 120, 0), kW);  // a left turn moves on
}

}  // namespace
}  // namespace qv
