/*
 * Provides the one GameGraphWriter instantiation that the header's extern declaration refers to.
 */
#include "repositories/cricket/cricket_game_writer.h"

namespace qv {

template class GameGraphWriter<CricketStoredGame>;

}  // namespace qv
