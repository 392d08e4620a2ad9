/*
 * Compiles the collecting, storing and counting of a team's rows apart, to limit compile memory.
 */
#include "repositories/x01/x01_game_writer.h"

namespace qv {

template void collectOwnedIds<X01StoredGame>(X01TeamModel&, EntityIdLists&);
template void putOwnedRows<X01StoredGame>(objectstore::Store&, X01TeamModel&);
template void detail::countOwnedRows<X01GameGraph>(X01TeamModel&, bool, detail::OwnedRowCounts&);

}  // namespace qv
