/*
 * Instantiates the games store where CricketStoredGame, only forward-declared in the store's
 * header, is complete.
 */
#include "repositories/cricket/cricket_games_store.h"

#include "repositories/cricket/cricket_game_writer.h"
#include "repositories/frame/store_games_repository_definitions.h"

namespace qv {

template class StoreGamesRepository<CricketStoredGame, CricketGamesRepository, CricketGameStatisticsRows>;

}  // namespace qv
