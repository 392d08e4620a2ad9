/*
 * Instantiates id collection, writing and counting for the rows below a CricketTeamModel, whose
 * owned links include its members.
 */
#include "repositories/cricket/cricket_game_writer.h"

namespace qv {

template void collectOwnedIds<CricketStoredGame>(CricketTeamModel&, EntityIdLists&);
template void putOwnedRows<CricketStoredGame>(objectstore::Store&, CricketTeamModel&);
template void detail::countOwnedRows<CricketGameGraph>(CricketTeamModel&, bool, detail::OwnedRowCounts&);

}  // namespace qv
