#pragma once

#include <vector>

#include "domain/x01_participant.h"
#include "engines/checkout/checkout_routes.h"

namespace qv {

// What the visit bar suggests for the points a participant has left in the visit being entered.
struct X01CheckoutSuggestion {
  enum class Kind { noOutshot, none, routes };
  Kind kind = Kind::none;
  std::vector<CheckoutRoute> routes;
};

// The routes for the remaining score less what the visit has entered so far (the darts on the dart
// pad, the checked parts on the number pad; typed digits not yet checked do not count). A visit
// with nothing entered yet counts 0, so every visit starts with the routes of its remaining score.
// Above the table's largest score, judged before the visit, no outshot is available.
X01CheckoutSuggestion x01CheckoutSuggestion(const AnyX01GameScore& score, X01ScoreInputType inputType);

}  // namespace qv
