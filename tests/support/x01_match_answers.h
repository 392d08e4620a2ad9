#pragma once

#include <optional>
#include <variant>

#include "engines/controllers/x01_game_events.h"
#include "engines/controllers/x01_game_ui_channel.h"

namespace qv::testing {

// What the thrower answers to the question `visit` raised: the fewest darts, one of them at a
// double; none at a double for a visit that did not finish. Nothing for any other notice.
inline std::optional<X01GameEvent> x01AnswerTo(const X01UiNotice& notice, const AnyX01Visit& visit) {
  if (const auto* ask = std::get_if<X01AskCheckoutDartsNotice>(&notice))
    return X01CheckoutDartsAnswered{visit, ask->minDartsToFinish, 1};
  if (std::holds_alternative<X01AskDartsAtDoubleNotice>(notice)) return X01DartsAtDoubleAnswered{visit, 0};
  return std::nullopt;
}

}  // namespace qv::testing
