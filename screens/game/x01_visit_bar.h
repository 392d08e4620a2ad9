#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/x01_participant.h"

namespace qv {

// What the visit bar shows of one participant's visit while it is being entered: the middle number
// with its tint, and the right part (the checked scores in numbers mode, the three darts in darts
// mode). Plain values rebuilt from the participant's game score after every event.

// The tint behind the middle number: `entering` while a visit is being typed or darts are entered,
// `checked` while checked scores wait to be submitted.
enum class X01VisitTint { none, entering, checked };

// The colour family of a dart's text: doubles (and the double bull), trebles, everything else.
enum class DartTextKind { plain, double_, treble };

// The checked scores of a numbers-mode visit: their texts in order, their sum, and the points left
// after them (none while nothing is checked).
struct X01CheckoutHintData {
  std::vector<std::string> texts;
  std::int64_t sum = 0;
  std::optional<std::int64_t> pointsLeft;
};

// One dart slot of a darts-mode visit; a free slot has an empty label and no points.
struct X01VisitDartRow {
  std::string label;
  std::optional<std::int64_t> points;
  DartTextKind kind = DartTextKind::plain;
};

struct X01VisitBarView {
  std::int64_t number = 0;
  X01VisitTint tint = X01VisitTint::none;
  X01CheckoutHintData hint;
  std::array<X01VisitDartRow, 3> darts;
  // Remaining minus the points of every entered dart.
  std::int64_t dartsLeft = 0;
};

X01CheckoutHintData x01CheckoutHintData(const AnyX01GameScore& score);
X01VisitBarView x01VisitBarView(const AnyX01GameScore& score, X01ScoreInputType inputType);

// "Bull" worth 50 and texts beginning with "D" are doubles, texts beginning with "T" trebles; a single
// bull ("25") and every other text are plain.
DartTextKind dartTextKind(std::string_view label, std::int64_t points);

}  // namespace qv
