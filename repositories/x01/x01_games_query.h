#pragma once

#include "repositories/frame/games_query.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_stored_game.h"

namespace qv {

// The argument records and the read-transaction bodies of the X01 games page and count
// (see GamesQuery).
using X01GamesPageArgs = GamesPageArgs<X01StoredGame>;
using X01GamesCountArgs = GamesCountArgs<X01StoredGame>;
using X01GamesQuery = GamesQuery<X01StoredGame>;

}  // namespace qv
