/*
 * Instantiates id collection, writing and counting for the rows below a CricketPlayerModel.
 */
#include "repositories/cricket/cricket_game_writer.h"

namespace qv {

template void collectOwnedIds<CricketStoredGame>(CricketPlayerModel&, EntityIdLists&);
template void putOwnedRows<CricketStoredGame>(objectstore::Store&, CricketPlayerModel&);
// Keyed by CricketGameGraph, as the header declares; the derived CricketStoredGame would name a
// different instantiation.
template void detail::countOwnedRows<CricketGameGraph>(CricketPlayerModel&, bool, detail::OwnedRowCounts&);

}  // namespace qv
