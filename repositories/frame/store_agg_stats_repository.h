#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <vector>

#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/agg_stats_page.h"
#include "repositories/frame/agg_stats_repository.h"
#include "session/database_holder.h"

namespace qv {

// The store implementation of `Interface` over one twin's traits Side: Graph (the graph traits
// that tell the row's owned children), Row, Query (its generated query properties), Mapper,
// Participant, Aggregated, Game, PageQuery and CountQuery (the request types), Scope (what narrows the rows
// besides the user: a plain value, with scopeOf(query), scopeOf(game) and condition(scope)), nameCondition
// (the "name" column's condition on the row, empty when the column gives none) and kName for the log.
//
// Only the declarations: Side may stay incomplete here. The members are defined in
// store_agg_stats_repository_definitions.h, which each game's store includes in the one unit that
// instantiates its repositories, so that the store's code is compiled once per game.
template <class Side, class Interface>
class StoreAggStatsRepository : public Interface {
 public:
  using Participant = typename Interface::Participant;
  using Game = typename Interface::Game;
  using Aggregated = typename Interface::Aggregated;

  explicit StoreAggStatsRepository(std::shared_ptr<DatabaseHolderContract> holder);

  QFuture<void> saveGameStatistics(const std::vector<Participant>& participants, const Game& game,
                                   const User& user) override;
  QFuture<AggStatsPage<Aggregated>> findPage(const typename Interface::PageRequest& query,
                                             std::int64_t userId) override;
  QFuture<std::int64_t> count(const typename Interface::CountRequest& query, std::int64_t userId) override;
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override;
  QFuture<void> deleteAll() override;

  // The game's rows as saveGameStatistics writes them, inside the caller's write transaction
  // (nothing for no participants). A failure raises SaveFailedError naming the game's statistics.
  static void putGameRowsInTransaction(objectstore::Store& store,
                                       const std::vector<Participant>& participants, const Game& game,
                                       const User& user);
  // New rows for the participants of the game that have none, as a first save makes them, inside
  // the caller's write transaction; the rows that are there stay untouched. Returns how many were
  // made; a failure raises SaveFailedError naming the game's statistics.
  static std::int64_t putMissingRowsInTransaction(objectstore::Store& store,
                                                  const std::vector<Participant>& participants,
                                                  const Game& game, const User& user);

 private:
  std::shared_ptr<DatabaseHolderContract> holder_;
};

}  // namespace qv
