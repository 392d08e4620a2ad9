#pragma once

#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/game_graph_writer.h"

namespace qv {

// The argument record of a Cricket game save, and the write-transaction bodies of the Cricket games
// repository (see GameGraphWriter).
using SaveCricketGameArgs = SaveGameArgs<CricketStoredGame>;
using CricketGameWriter = GameGraphWriter<CricketStoredGame>;

}  // namespace qv
