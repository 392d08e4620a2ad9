/*
 * Looks up checkout routes for the score left in a visit that is still being entered. The visitor
 * handles each kind of game score the same way, and the input type picks which record of the visit
 * is subtracted.
 */
#include "screens/game/x01_checkout_suggestion.h"

#include <numeric>

namespace qv {

X01CheckoutSuggestion x01CheckoutSuggestion(const AnyX01GameScore& score, X01ScoreInputType inputType) {
  return std::visit(
      [inputType](const auto& s) {
        const std::int64_t remaining = s->remainingScore->number;
        if (remaining > kCheckoutRoutesMaxKey)
          return X01CheckoutSuggestion{.kind = X01CheckoutSuggestion::Kind::noOutshot};
        std::int64_t entered = 0;
        if (inputType == X01ScoreInputType::darts) {
          if (s->typedScorePerDart) entered = s->typedScorePerDart->total();
        } else if (s->checkedScoresLog) {
          entered =
              std::accumulate(s->checkedScoresLog->begin(), s->checkedScoresLog->end(), std::int64_t{0});
        }
        // With 40 remaining and 20 entered, the routes for 20 are looked up. A null entry and one
        // without routes both end as Kind::none.
        const CheckoutEntry* entry = checkoutRoutes(int(remaining - entered));
        if (entry == nullptr || entry->routes.empty()) return X01CheckoutSuggestion{};
        return X01CheckoutSuggestion{.kind = X01CheckoutSuggestion::Kind::routes, .routes = entry->routes};
      },
      score);
}

}  // namespace qv
