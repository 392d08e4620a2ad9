#pragma once

#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/game_graph_writer.h"
#include "repositories/frame/owned_rows_stamp.h"

namespace qv {

// The argument record of a Cricket game save, and the write-transaction bodies of the Cricket games
// repository (see GameGraphWriter).
using SaveCricketGameArgs = SaveGameArgs<CricketStoredGame>;
using CricketGameWriter = GameGraphWriter<CricketStoredGame>;

// Compiled once: the writer in cricket_game_writer.cpp, and the rows below each kind of participant (its
// game score and statistics, with their children, and their count in the game row's stamp) in a unit
// of their own, cricket_game_writer_players.cpp and its two siblings, since the whole graph in one unit
// takes gigabytes to compile.
extern template class GameGraphWriter<CricketStoredGame>;
extern template void collectOwnedIds<CricketStoredGame>(CricketPlayerModel&, EntityIdLists&);
extern template void putOwnedRows<CricketStoredGame>(objectstore::Store&, CricketPlayerModel&);
extern template void detail::countOwnedRows<CricketGameGraph>(CricketPlayerModel&, bool,
                                                              detail::OwnedRowCounts&);
extern template void collectOwnedIds<CricketStoredGame>(CricketTeamModel&, EntityIdLists&);
extern template void putOwnedRows<CricketStoredGame>(objectstore::Store&, CricketTeamModel&);
extern template void detail::countOwnedRows<CricketGameGraph>(CricketTeamModel&, bool,
                                                              detail::OwnedRowCounts&);
extern template void collectOwnedIds<CricketStoredGame>(CricketBotPlayerModel&, EntityIdLists&);
extern template void putOwnedRows<CricketStoredGame>(objectstore::Store&, CricketBotPlayerModel&);
extern template void detail::countOwnedRows<CricketGameGraph>(CricketBotPlayerModel&, bool,
                                                              detail::OwnedRowCounts&);

}  // namespace qv
