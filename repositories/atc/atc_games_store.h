#pragma once

#include "repositories/atc/atc_games_repository.h"
#include "repositories/atc/atc_stored_game.h"
#include "repositories/frame/games_query.h"
#include "repositories/frame/store_games_repository.h"

namespace qv {

// The store implementation; reads the store from the holder on every call.
class AtcGamesRepositoryImpl final : public StoreGamesRepository<AtcStoredGame, AtcGamesRepository> {
 public:
  using StoreGamesRepository::StoreGamesRepository;

  QFuture<AtcGamesPage> findStatisticsPage(const PageQuery& query, const User& user) override {
    return runInWorker(*holder()->store(), objectstore::TxMode::read, &statisticsPageInTransaction,
                       GamesPageArgs<AtcStoredGame>{query, {}, user});
  }

 private:
  static AtcGamesPage statisticsPageInTransaction(objectstore::Store& store,
                                                  const GamesPageArgs<AtcStoredGame>& args) {
    return GamesQuery<AtcStoredGame>::readPage<AtcGamesPage>(
        store, args, [&](AtcGameModel& row) { return args.mapper.toStatisticsDomain(row); });
  }
};

template <>
struct GamesStoreOf<AtcGame> {
  using Repository = AtcGamesRepositoryImpl;
  static constexpr const char* kEntity = "AtcGameModel";
};

}  // namespace qv
