#pragma once

#include <nlohmann/json.hpp>

#include "domain/atc_game.h"
#include "tests/support/stored_form.h"

namespace qv::testing {

// The map form of an Around-the-clock game without what the store does not keep of it: the row ids
// of the game, its settings and its participants (the score and statistics columns are kept
// verbatim, dates as UTC text).
inline nlohmann::json storedForm(const AtcGame& game) { return jsonWithout(game.toJson(), {"id"}); }

}  // namespace qv::testing
