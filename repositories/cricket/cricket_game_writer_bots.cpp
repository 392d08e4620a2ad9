/*
 * Instantiates id collection, writing and counting for the rows below a CricketBotPlayerModel,
 * matching the header's extern declarations.
 */
#include "repositories/cricket/cricket_game_writer.h"

namespace qv {

template void collectOwnedIds<CricketStoredGame>(CricketBotPlayerModel&, EntityIdLists&);
template void putOwnedRows<CricketStoredGame>(objectstore::Store&, CricketBotPlayerModel&);
template void detail::countOwnedRows<CricketGameGraph>(CricketBotPlayerModel&, bool, detail::OwnedRowCounts&);

}  // namespace qv
