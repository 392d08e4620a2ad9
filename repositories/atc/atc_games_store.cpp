/*
 * Adds the statistics page to the stored games repository. It pages through GamesQuery like other
 * reads but converts each row with toStatisticsDomain, which leaves out the score logs and team
 * members.
 */
#include "repositories/atc/atc_games_store.h"

#include "repositories/atc/atc_stored_game.h"
#include "repositories/frame/store_games_repository_definitions.h"

namespace qv {
namespace {

AtcGamesPage statisticsPageInTransaction(objectstore::Store& store,
                                         const GamesPageArgs<AtcStoredGame>& args) {
  return GamesQuery<AtcStoredGame>::readPage<AtcGamesPage>(
      store, args, [&](AtcGameModel& row) { return args.mapper.toStatisticsDomain(row); });
}

}  // namespace

// Matches the extern template in the header, so other files link to this one instantiation.
template class StoreGamesRepository<AtcStoredGame, AtcGamesRepository>;

QFuture<AtcGamesPage> AtcGamesRepositoryImpl::findStatisticsPage(const PageQuery& query, const User& user) {
  return runInWorker(*holder()->store(), objectstore::TxMode::read, &statisticsPageInTransaction,
                     GamesPageArgs<AtcStoredGame>{query, {}, user});
}

}  // namespace qv
