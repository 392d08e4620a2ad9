/*
 * Compiles the collecting, storing and counting of a player's rows apart, to limit compile memory.
 */
#include "repositories/x01/x01_game_writer.h"

namespace qv {

template void collectOwnedIds<X01StoredGame>(X01PlayerModel&, EntityIdLists&);
template void putOwnedRows<X01StoredGame>(objectstore::Store&, X01PlayerModel&);
template void detail::countOwnedRows<X01GameGraph>(X01PlayerModel&, bool, detail::OwnedRowCounts&);

}  // namespace qv
