/*
 * Checks the bar that shows the visit being entered, for both ways of entering it. One game score
 * can hold number pad and dart pad entries at once, and the input type passed to x01VisitBarView
 * decides which of them the bar reads. scoreOf() turns a short Entry into such a score, and the
 * two table tests run it through the number pad's view and the dart pad's view. The last test
 * covers the choice of a dart's text kind on its own.
 */
#include "screens/game/x01_visit_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/x01/x01_typed_visit.h"

namespace qv {
namespace {

constexpr auto kDouble = DartPadMultiplier::double_;
constexpr auto kTreble = DartPadMultiplier::treble;

// The defaults describe an untouched visit at 301, so a case names only what differs from that.
struct Entry {
  std::int64_t remaining = 301;
  std::int64_t typed = 0;
  std::vector<std::int64_t> checked;
  std::vector<X01Score> darts;
};

AnyX01GameScore scoreOf(const Entry& entry) {
  X01GameScore::Args args{.remainingScore = X01Score({.number = entry.remaining}),
                          .typedScore = X01Score({.number = entry.typed})};
  // Empty lists are not passed on, so the score keeps its own default for a visit without checked
  // scores or darts.
  if (!entry.checked.empty()) args.checkedScoresLog = entry.checked;
  if (!entry.darts.empty()) {
    // Darts fill the slots from the first on, so a visit of two darts leaves dart3 unset; a fourth
    // dart would be dropped.
    X01ScorePerDart::Args perDart;
    if (entry.darts.size() > 0) perDart.dart1 = entry.darts[0];
    if (entry.darts.size() > 1) perDart.dart2 = entry.darts[1];
    if (entry.darts.size() > 2) perDart.dart3 = entry.darts[2];
    args.typedScorePerDart = X01ScorePerDart(perDart);
  }
  return X01GameScore(args);
}

// A typed number is shown as it is. With nothing typed, the bar shows the points left after the
// checked scores: 301 - 60 - 45 = 196.
TEST(X01VisitBarTest, TheNumberPadsBarShowsTheTypedOrCheckedVisit) {
  struct Case {
    const char* name;
    Entry entry;
    std::int64_t number;
    X01VisitTint tint;
    std::vector<std::string> checked;
    std::int64_t sum;
    // This is empty until a score has been checked. A number still being typed does not count: 20
    // typed after 60 checked keeps 241.
    std::optional<std::int64_t> left;
  };
  const std::vector<Case> cases = {
      {"nothing typed", {.remaining = 301}, 301, X01VisitTint::none, {}, 0, std::nullopt},
      {"60 typed", {.typed = 60}, 60, X01VisitTint::entering, {}, 0, std::nullopt},
      {"60 checked", {.checked = {60}}, 241, X01VisitTint::checked, {"60"}, 60, 241},
      {"60 and 45 checked", {.checked = {60, 45}}, 196, X01VisitTint::checked, {"60", "45"}, 105, 196},
      // Typing on after a check shows the typed part; the checked ones stay listed.
      {"20 typed after 60 checked",
       {.typed = 20, .checked = {60}},
       20,
       X01VisitTint::entering,
       {"60"},
       60,
       241},
      // Darts entered on the dart pad do not count on the number pad.
      {"darts left from the dart pad",
       {.darts = {x01DartFor(20, kTreble)}},
       301,
       X01VisitTint::none,
       {},
       0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const X01VisitBarView view = x01VisitBarView(scoreOf(c.entry), X01ScoreInputType::numbers);
    EXPECT_EQ(view.number, c.number);
    EXPECT_EQ(view.tint, c.tint);
    EXPECT_EQ(view.hint.texts, c.checked);
    EXPECT_EQ(view.hint.sum, c.sum);
    EXPECT_EQ(view.hint.pointsLeft, c.left);
  }
}

// The number is the sum of the darts entered, or the points remaining when there are none. The
// points left follow at once: two T20 from 170 show 120 and leave 50.
TEST(X01VisitBarTest, TheDartPadsBarShowsEachDartAndThePointsLeft) {
  struct Row {
    std::string label;
    std::optional<std::int64_t> points;
    DartTextKind kind;
  };
  struct Case {
    const char* name;
    Entry entry;
    std::int64_t number;
    X01VisitTint tint;
    std::vector<Row> rows;
    std::int64_t left;
  };
  // An empty slot has no points at all, unlike a miss, which has the label "0" and 0 points.
  const Row free{"", std::nullopt, DartTextKind::plain};
  const std::vector<Case> cases = {
      {"nothing entered", {.remaining = 170}, 170, X01VisitTint::none, {free, free, free}, 170},
      {"T20 T20 from 170",
       {.remaining = 170, .darts = {x01DartFor(20, kTreble), x01DartFor(20, kTreble)}},
       120,
       X01VisitTint::entering,
       {{"T20", 60, DartTextKind::treble}, {"T20", 60, DartTextKind::treble}, free},
       50},
      {"double bull, single bull, D16",
       {.remaining = 170,
        .darts = {x01DartFor(25, kDouble), x01DartFor(25, std::nullopt), x01DartFor(16, kDouble)}},
       107,
       X01VisitTint::entering,
       {{"Bull", 50, DartTextKind::double_},
        {"25", 25, DartTextKind::plain},
        {"D16", 32, DartTextKind::double_}},
       63},
      {"a miss and a single",
       {.darts = {x01DartFor(0, kTreble), x01DartFor(7, std::nullopt)}},
       7,
       X01VisitTint::entering,
       {{"0", 0, DartTextKind::plain}, {"7", 7, DartTextKind::plain}, free},
       294},
      // A typed number from the number pad is not the dart pad's visit.
      {"typed on the number pad",
       {.typed = 60, .checked = {45}},
       301,
       X01VisitTint::none,
       {free, free, free},
       301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const X01VisitBarView view = x01VisitBarView(scoreOf(c.entry), X01ScoreInputType::darts);
    EXPECT_EQ(view.number, c.number);
    EXPECT_EQ(view.tint, c.tint);
    EXPECT_EQ(view.dartsLeft, c.left);
    // The view has three dart slots even when fewer darts were thrown, so the free ones are
    // compared too.
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(view.darts[i].label, c.rows[i].label) << i;
      EXPECT_EQ(view.darts[i].points, c.rows[i].points) << i;
      EXPECT_EQ(view.darts[i].kind, c.rows[i].kind) << i;
    }
  }
}

// The label alone is not enough: "Bull" is a double at 50 points but plain at 25. An empty label
// is plain as well.
TEST(X01VisitBarTest, ADartsTextIsColouredByItsRing) {
  struct Case {
    std::string label;
    std::int64_t points;
    DartTextKind kind;
  };
  const std::vector<Case> cases = {
      {"Bull", 50, DartTextKind::double_}, {"25", 25, DartTextKind::plain},
      {"Bull", 25, DartTextKind::plain},   {"D1", 2, DartTextKind::double_},
      {"T19", 57, DartTextKind::treble},   {"20", 20, DartTextKind::plain},
      {"0", 0, DartTextKind::plain},       {"", 0, DartTextKind::plain},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dartTextKind(c.label, c.points), c.kind) << c.label << " " << c.points;
}

}  // namespace
}  // namespace qv
