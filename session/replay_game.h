#pragma once

#include "domain/game.h"

namespace qv {

// A game of any listed type, as the replay log keeps it.
using ReplayGame = GameTypes::Variant;

}  // namespace qv
