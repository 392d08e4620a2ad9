#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "domain/user.h"
#include "repositories/frame/game_graph_writer.h"
#include "repositories/frame/game_statistics_rows.h"
#include "repositories/frame/games_query.h"
#include "repositories/frame/games_repository.h"
#include "repositories/frame/page_query.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/frame/write_failure_fallback.h"
#include "session/database_holder.h"

namespace qv {

// A listed game's store implementation of its games repository (Repository) and the entity of its
// game rows (kEntity); the game's own store header specializes it.
template <class Game>
struct GamesStoreOf;

// The store implementation of the games repository `Interface` (a GamesRepository of S::Domain),
// over the stored game traits S (see GamesQuery and GameGraphWriter); reads the
// store from the holder on every call. Keeps no other state.
//
// A save writes the game and the aggregated statistics rows made from it (Rows, see
// GameStatisticsRows) in one write transaction: both are stored, or neither is, with one synced
// commit. A failed statistics write names those rows in its SaveFailedError.
template <class S, class Interface, class Rows = NoStatisticsRows>
class StoreGamesRepository : public Interface {
 public:
  using Game = typename S::Domain;
  using Page = GamesPage<Game>;
  using Stored = S;
  using StatisticsRows = Rows;

  explicit StoreGamesRepository(std::shared_ptr<DatabaseHolderContract> holder)
      : holder_(std::move(holder)) {}

  QFuture<std::int64_t> save(const Game& game, const User& user) override {
    return onWriteErrorZero(saveOrFail(game, user), "save of " + Interface::entityName(game));
  }
  QFuture<std::int64_t> saveOrFail(const Game& game, const User& user) override {
    return onWriteErrorNamed(runInWorker(*holder_->store(), objectstore::TxMode::write, &saveInTransaction,
                                         SaveGameArgs<S>{{}, game, user}),
                             Interface::entityName(game));
  }
  QFuture<Page> findPage(const PageQuery& query, const User& user) override {
    return runInWorker(*holder_->store(), objectstore::TxMode::read, &GamesQuery<S>::findPageInTransaction,
                       GamesPageArgs<S>{query, {}, user});
  }
  QFuture<GamesPage<GameSummary>> findSummaryPage(const PageQuery& query, const User& user) override {
    return runInWorker(*holder_->store(), objectstore::TxMode::read,
                       &GamesQuery<S>::findSummaryPageInTransaction, GamesPageArgs<S>{query, {}, user});
  }
  QFuture<std::vector<std::int64_t>> findDamaged(const std::vector<std::int64_t>& ids) override {
    return runInWorker(*holder_->store(), objectstore::TxMode::read, &GamesQuery<S>::findDamagedInTransaction,
                       ids);
  }
  QFuture<std::int64_t> count(const CountQuery& query, const User& user) override {
    return runInWorker(*holder_->store(), objectstore::TxMode::read, &GamesQuery<S>::countInTransaction,
                       GamesCountArgs<S>{query, user});
  }
  QFuture<std::optional<Game>> findById(std::int64_t id) override {
    return runInWorker(*holder_->store(), objectstore::TxMode::read, &findByIdInTransaction, id);
  }
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override {
    return runInWorker(*holder_->store(), objectstore::TxMode::write,
                       &GameGraphWriter<S>::deleteByIdsInTransaction, ids);
  }
  QFuture<void> deleteAll() override {
    return runInWorker(*holder_->store(), objectstore::TxMode::write, &deleteAllInTransaction, true);
  }

 protected:
  const std::shared_ptr<DatabaseHolderContract>& holder() const { return holder_; }

 private:
  static std::int64_t saveInTransaction(objectstore::Store& store, const SaveGameArgs<S>& args) {
    const std::int64_t id = GameGraphWriter<S>::saveInTransaction(store, args);
    Rows::putInTransaction(store, args.game.copyWith({.id = id}), args.user);
    return id;
  }
  static std::optional<Game> findByIdInTransaction(objectstore::Store& store, const std::int64_t& id) {
    auto row = store.box<typename S::Game>().readInTransaction(id);
    if (!row) return std::nullopt;
    return typename S::Mapper().toDomain(*row);
  }
  static void deleteAllInTransaction(objectstore::Store& store, const bool&) {
    GameGraphWriter<S>::deleteAllInTransaction(store);
  }

  std::shared_ptr<DatabaseHolderContract> holder_;
};

}  // namespace qv
