#pragma once

#include "repositories/frame/game_graph_writer.h"
#include "repositories/frame/owned_rows_stamp.h"
#include "repositories/x01/x01_stored_game.h"

namespace qv {

// The argument record of an X01 game save, and the write-transaction bodies of the X01 games
// repository (see GameGraphWriter).
using SaveX01GameArgs = SaveGameArgs<X01StoredGame>;
using X01GameWriter = GameGraphWriter<X01StoredGame>;

// Compiled once: the writer in x01_game_writer.cpp, and the rows below each kind of participant (its
// game score and statistics, with their children, and their count in the game row's stamp) in a unit
// of their own, x01_game_writer_players.cpp and its two siblings, since the whole graph in one unit
// takes gigabytes to compile.
extern template class GameGraphWriter<X01StoredGame>;
extern template void collectOwnedIds<X01StoredGame>(X01PlayerModel&, EntityIdLists&);
extern template void putOwnedRows<X01StoredGame>(objectstore::Store&, X01PlayerModel&);
extern template void detail::countOwnedRows<X01GameGraph>(X01PlayerModel&, bool, detail::OwnedRowCounts&);
extern template void collectOwnedIds<X01StoredGame>(X01TeamModel&, EntityIdLists&);
extern template void putOwnedRows<X01StoredGame>(objectstore::Store&, X01TeamModel&);
extern template void detail::countOwnedRows<X01GameGraph>(X01TeamModel&, bool, detail::OwnedRowCounts&);
extern template void collectOwnedIds<X01StoredGame>(X01BotPlayerModel&, EntityIdLists&);
extern template void putOwnedRows<X01StoredGame>(objectstore::Store&, X01BotPlayerModel&);
extern template void detail::countOwnedRows<X01GameGraph>(X01BotPlayerModel&, bool, detail::OwnedRowCounts&);

}  // namespace qv
