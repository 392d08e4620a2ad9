/*
 * Compiles the X01 game writer once for the whole program.
 */
#include "repositories/x01/x01_game_writer.h"

namespace qv {

template class GameGraphWriter<X01StoredGame>;

}  // namespace qv
