/*
 * Computes the visit bar's contents from a game score, for players and teams alike. The input type
 * picks the path: darts mode fills the three slots and sums them, numbers mode collects the
 * checked scores and then chooses the middle number. Both begin with the remaining points and no
 * tint, which is what stays when nothing has been entered.
 */
#include "screens/game/x01_visit_bar.h"

namespace qv {
namespace {

template <class Score>
X01CheckoutHintData hintOf(const Score& s) {
  X01CheckoutHintData hint;
  const auto& checked = s->checkedScoresLog;
  // Leaving pointsLeft unset is what tells the caller that nothing is checked.
  if (!checked || checked->empty()) return hint;
  for (std::int64_t part : *checked) {
    hint.texts.push_back(std::to_string(part));
    hint.sum += part;
  }
  hint.pointsLeft = s->remainingScore->number - hint.sum;
  return hint;
}

}  // namespace

DartTextKind dartTextKind(std::string_view label, std::int64_t points) {
  // The label alone does not settle a bull, so its points decide: 50 is a double, other values are
  // plain.
  if (label == "Bull") return points == 50 ? DartTextKind::double_ : DartTextKind::plain;
  if (label.starts_with('D')) return DartTextKind::double_;
  if (label.starts_with('T')) return DartTextKind::treble;
  return DartTextKind::plain;
}

X01CheckoutHintData x01CheckoutHintData(const AnyX01GameScore& score) {
  return std::visit([](const auto& s) { return hintOf(s); }, score);
}

X01VisitBarView x01VisitBarView(const AnyX01GameScore& score, X01ScoreInputType inputType) {
  return std::visit(
      [inputType](const auto& s) {
        X01VisitBarView view;
        const std::int64_t remaining = s->remainingScore->number;
        view.number = remaining;
        view.dartsLeft = remaining;
        if (inputType == X01ScoreInputType::darts) {
          std::int64_t entered = 0;
          if (const auto& perDart = s->typedScorePerDart) {
            const std::optional<X01Score>* dartSlots[] = {&(*perDart)->dart1, &(*perDart)->dart2,
                                                          &(*perDart)->dart3};
            for (std::size_t i = 0; i < 3; ++i) {
              const std::optional<X01Score>& dart = *dartSlots[i];
              if (!dart) continue;
              X01VisitDartRow& row = view.darts[i];
              row.label = (*dart)->label.value_or(std::string());
              row.points = (*dart)->number;
              row.kind = dartTextKind(row.label, (*dart)->number);
              entered += (*dart)->number;
            }
            // The middle number turns into the entered sum once the first slot is filled. With 501
            // remaining and darts of 60 and 57, it shows 117 and dartsLeft becomes 384.
            if ((*perDart)->dart1) {
              view.number = entered;
              view.tint = X01VisitTint::entering;
            }
          }
          view.dartsLeft = remaining - entered;
          return view;
        }
        view.hint = hintOf(s);
        const std::int64_t typed = s->typedScore->number;
        // Checked scores show in the middle only while nothing is typed: with 501 remaining and 60
        // and 45 checked, it shows 396. As soon as a digit is typed the typed number takes over,
        // and the hint keeps the checked scores.
        if (typed == 0 && view.hint.pointsLeft) {
          view.number = *view.hint.pointsLeft;
          view.tint = X01VisitTint::checked;
        } else if (typed != 0) {
          view.number = typed;
          view.tint = X01VisitTint::entering;
        }
        return view;
      },
      score);
}

}  // namespace qv
