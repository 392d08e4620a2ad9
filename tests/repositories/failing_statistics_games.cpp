/*
 * Compiles the X01 games repository once for each failing statistics side, matching the extern
 * template declarations that keep other sources from instantiating it.
 */
#include "tests/repositories/failing_statistics_games.h"

#include "repositories/frame/store_games_repository_definitions.h"
#include "repositories/x01/x01_game_writer.h"

namespace qv {

template class StoreGamesRepository<X01StoredGame, X01GamesRepository, testing::FailingPlayersRows>;
template class StoreGamesRepository<X01StoredGame, X01GamesRepository, testing::FailingTeamsRows>;

}  // namespace qv
