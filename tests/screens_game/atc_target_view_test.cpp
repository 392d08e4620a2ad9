#include "screens/game/atc_target_view.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engines/atc/atc_rules.h"
#include "engines/match/participant_lineup.h"
#include "screens/game/atc_target_board.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

using M = AtcTargetMark;

AtcGameSettings settingsOf(AtcTargetMode mode, bool oneDartPerDouble) {
  return AtcGameSettings(AtcGameSettings::Args{.targetMode = mode, .oneDartPerDouble = oneDartPerDouble});
}

// A two-player game with `darts` thrown in turn (true a hit), one visit of three darts each.
AtcGame played(const std::vector<bool>& darts, bool oneDartPerDouble = false) {
  AtcGame game(AtcGame::Args{
      .status = GameStatus::onGoing,
      .participants = lineupOf(std::vector<IAtcParticipant>{AtcPlayer(AtcPlayer::Args{.name = "Ann"}),
                                                            AtcPlayer(AtcPlayer::Args{.name = "Bob"})}),
      .settings = AtcGameSettings(
          AtcGameSettings::Args{.sets = 1, .legs = 1, .oneDartPerDouble = oneDartPerDouble})});
  for (bool hit : darts) {
    const AtcDartResult result = throwDart(game, hit);
    game = result.visitEnded() ? endOfRound(result.game).game : result.game;
  }
  return game;
}

const IAtcParticipant& first(const AtcGame& game) { return game->participants.begin()->second; }

TEST(AtcTargetViewTest, TargetTextsFollowTheRingThatCounts) {
  struct Case {
    std::int64_t target;
    AtcTargetMode mode;
    bool oneDartPerDouble;
    std::string scoreboard;
    std::string sheet;
  };
  const std::vector<Case> cases = {
      {7, AtcTargetMode::singles, true, "D7", "D7"},    {12, AtcTargetMode::trebles, false, "T12", "T12"},
      {12, AtcTargetMode::trebles, true, "D12", "D12"}, {5, AtcTargetMode::singles, false, "5", "5"},
      {9, AtcTargetMode::doubles, false, "D9", "D9"},   {25, AtcTargetMode::doubles, false, "Bull", "BULL"},
      {26, AtcTargetMode::singles, false, "", "FIN"},
  };
  for (const Case& c : cases) {
    const auto settings = settingsOf(c.mode, c.oneDartPerDouble);
    EXPECT_EQ(atcScoreboardTargetText(c.target, settings), c.scoreboard) << c.target;
    EXPECT_EQ(atcSheetTargetText(c.target, settings), c.sheet) << c.target;
  }
}

TEST(AtcTargetViewTest, ListAndBoardMarksWhileRunningAndAfterTheMatch) {
  // Ann: hit 1, miss 2, hit 2 | Bob: three misses at 1 | Ann: hit 3, miss 4, miss 4.
  AtcGame game = played({true, false, true, false, false, false, true, false, false});
  const IAtcParticipant& ann = first(game);
  auto list = atcListMarks(game, ann);
  EXPECT_EQ(list[0], M::hit);
  EXPECT_EQ(list[1], M::hit);  // a miss later hit stays hit
  EXPECT_EQ(list[2], M::hit);
  EXPECT_EQ(list[3], M::current);
  EXPECT_EQ(list[4], M::neutral);
  EXPECT_EQ(atcBoardMarks(game, ann), list);
  EXPECT_EQ(atcLegHits(ann), 3);

  // Finished with Bob the winner: Ann's list keeps red only where darts never hit; her board
  // turns every tried target red but the current one; Bob's list is all green.
  const std::string bob = std::next(game->participants.begin())->first;
  game = game.copyWith({.status = GameStatus::finished, .winner = game->participants.at(bob)});
  list = atcListMarks(game, ann);
  EXPECT_EQ(list[0], M::neutral);
  EXPECT_EQ(list[3], M::missed);
  const auto board = atcBoardMarks(game, ann);
  EXPECT_EQ(board[0], M::missed);
  EXPECT_EQ(board[3], M::current);
  for (AtcTargetMark mark : atcListMarks(game, game->participants.at(bob))) EXPECT_EQ(mark, M::hit);
}

TEST(AtcTargetViewTest, PadSlotsShowTheVisitInProgress) {
  struct Case {
    std::vector<bool> darts;
    std::array<int, 3> expected;
  };
  const std::vector<Case> cases = {
      {{}, {-1, -1, -1}},
      {{true}, {1, -1, -1}},
      {{true, false}, {1, 0, -1}},
      {{true, false, true}, {-1, -1, -1}},  // the turn passed: Bob has thrown nothing yet
  };
  for (const Case& c : cases) EXPECT_EQ(atcPadSlots(played(c.darts)), c.expected) << c.darts.size();
}

TEST(AtcTargetViewTest, ListScrollsTheCurrentRowToTheMiddleWithinTheEnds) {
  struct Case {
    std::int64_t target;
    bool finished;
    int columns;
    double ratio;
    double width;
    double height;
    double offset;
  };
  // Portrait: 3 columns of 1.75 ratio on 300 wide: rows of (300 - 10) / 3 / 1.75 + 5 = 60.238,
  // 7 rows = 421.67 high in a 200-high view: offsets run to 221.67.
  const double row = (300.0 - 10) / 3 / 1.75 + 5;
  const std::vector<Case> cases = {
      {1, false, 3, 1.75, 300, 200, 0},
      {10, false, 3, 1.75, 300, 200, 3 * row - 100 + row / 2},
      {25, false, 3, 1.75, 300, 200, 7 * row - 200},
      {26, false, 3, 1.75, 300, 200, 7 * row - 200},
      {4, true, 3, 1.75, 300, 200, 7 * row - 200},
      {20, false, 7, 3.1, 700, 400, 0},  // landscape: three rows fit
  };
  for (const Case& c : cases) {
    const int cell = atcScrollCell(c.target, c.finished);
    EXPECT_NEAR(atcTargetListOffset(cell, c.columns, c.ratio, c.width, c.height), c.offset, 1e-6) << c.target;
  }
}

// The board painted into an image: the current target's ring band and wedge in the participant's
// colour, a hit segment's band green, the bull in its state.
TEST(AtcTargetViewTest, BoardPaintsTheCurrentRingTheHitWedgeAndTheBull) {
  testing::ensureQtApplication();
  const QColor blue(0x21, 0x96, 0xF3);
  const AtcBoardColors colors{blue, Qt::gray, Qt::lightGray, Qt::darkGray};
  const int side = 400;
  const double r = 0.97 * side / 2;
  const QPointF c(side / 2.0, side / 2.0);
  // Segment of the 20 straight up, of the 6 to the right (board order 20, 1, 18, 4, 13, 6).
  auto up = [&](double radius) { return QPoint(int(c.x()), int(c.y() - radius * r)); };
  auto right = [&](double radius) { return QPoint(int(c.x() + radius * r), int(c.y())); };
  auto paint = [&](std::array<AtcTargetMark, kAtcTargetCount> marks, bool doubles, bool trebles) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintAtcTargetBoard(painter, side, marks, doubles, trebles, colors);
    return image;
  };
  // The lit ring and the bull are strong; the wedge under them is a faint tint only.
  auto isBluish = [](QColor px) { return px.blue() > px.red() + 100; };
  auto isGreenish = [](QColor px) { return px.green() > px.red() + 40 && px.green() > px.blue() + 20; };

  std::array<AtcTargetMark, kAtcTargetCount> marks{};
  marks[19] = M::current;  // the 20
  marks[5] = M::hit;       // the 6
  QImage doubles = paint(marks, true, false);
  EXPECT_TRUE(isBluish(doubles.pixelColor(up(0.85))));
  EXPECT_TRUE(isGreenish(doubles.pixelColor(right(0.85))));
  EXPECT_FALSE(isBluish(doubles.pixelColor(up(0.55))));  // the treble ring stays dark in doubles
  EXPECT_NE(doubles.pixelColor(right(0.3)), doubles.pixelColor(QPoint(int(c.x() - 0.3 * r), int(c.y()))));

  QImage trebles = paint(marks, false, true);
  EXPECT_TRUE(isBluish(trebles.pixelColor(up(0.55))));
  EXPECT_FALSE(isBluish(trebles.pixelColor(up(0.85))));

  marks[20] = M::current;  // the bull
  QImage bull = paint(marks, false, false);
  EXPECT_TRUE(isBluish(bull.pixelColor(c.toPoint())));
  marks[20] = M::neutral;
  EXPECT_FALSE(isBluish(paint(marks, false, false).pixelColor(c.toPoint())));
}

}  // namespace
}  // namespace qv
