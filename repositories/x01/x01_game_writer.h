#pragma once

#include "repositories/frame/game_graph_writer.h"
#include "repositories/x01/x01_stored_game.h"

namespace qv {

// The argument record of an X01 game save, and the write-transaction bodies of the X01 games
// repository (see GameGraphWriter).
using SaveX01GameArgs = SaveGameArgs<X01StoredGame>;
using X01GameWriter = GameGraphWriter<X01StoredGame>;

}  // namespace qv
