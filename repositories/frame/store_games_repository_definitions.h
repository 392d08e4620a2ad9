/*
 * Runs the operations of a games repository as read or write transactions on a worker. Each member
 * hands runInWorker a static body, from GamesQuery, GameGraphWriter or the struct below, with its
 * arguments packed into one value. Saving joins two writers in one body, first the game, then its
 * statistics rows, and both save members share that path.
 */
#pragma once

#include <optional>
#include <utility>

#include "repositories/frame/game_graph_writer.h"
#include "repositories/frame/games_query.h"
#include "repositories/frame/store_games_repository.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/frame/write_failure_fallback.h"

namespace qv {

// The transaction bodies of StoreGamesRepository<S, Interface, Rows>, beside the members that run
// them on the worker.
template <class S, class Rows>
struct StoreGamesTransactions {
  using Game = typename S::Domain;

  // The order matters: the id is known only once the game is written, and the statistics rows are
  // made from a copy of the game that carries it. The caller's game keeps the id it came with, so
  // the new one reaches the caller only as the result.
  static std::int64_t saveInTransaction(objectstore::Store& store, const SaveGameArgs<S>& args) {
    const std::int64_t id = GameGraphWriter<S>::saveInTransaction(store, args);
    Rows::putInTransaction(store, args.game.copyWith({.id = id}), args.user);
    return id;
  }
  // An id without a row gives nullopt, not an error. The row is mapped while the read transaction
  // is still open, and only the finished domain game leaves it.
  static std::optional<Game> findByIdInTransaction(objectstore::Store& store, const std::int64_t& id) {
    auto row = store.box<typename S::Game>().readInTransaction(id);
    if (!row) return std::nullopt;
    return typename S::Mapper().toDomain(*row);
  }
  // Gives the writer's function, which takes just the store, the extra argument that runInWorker
  // passes on. Rows is not called here, unlike in a save.
  static void deleteAllInTransaction(objectstore::Store& store, const bool&) {
    GameGraphWriter<S>::deleteAllInTransaction(store);
  }
};

template <class S, class Interface, class Rows>
StoreGamesRepository<S, Interface, Rows>::StoreGamesRepository(std::shared_ptr<DatabaseHolderContract> holder)
    : holder_(std::move(holder)) {}

template <class S, class Interface, class Rows>
auto StoreGamesRepository<S, Interface, Rows>::save(const Game& game, const User& user)
    -> QFuture<std::int64_t> {
  // Runs the very transaction of saveOrFail; the two differ only in how a write failure reaches
  // the caller.
  return onWriteErrorZero(saveOrFail(game, user), "save of " + Interface::entityName(game));
}

template <class S, class Interface, class Rows>
auto StoreGamesRepository<S, Interface, Rows>::saveOrFail(const Game& game, const User& user)
    -> QFuture<std::int64_t> {
  // The game's name is added outside the transaction body, around the worker's future. A failure
  // of the statistics rows has already been named inside it.
  return onWriteErrorNamed(
      runInWorker(*holder_->store(), objectstore::TxMode::write,
                  &StoreGamesTransactions<S, Rows>::saveInTransaction, SaveGameArgs<S>{{}, game, user}),
      Interface::entityName(game));
}

template <class S, class Interface, class Rows>
auto StoreGamesRepository<S, Interface, Rows>::findPage(const PageQuery& query, const User& user)
    -> QFuture<Page> {
  return runInWorker(*holder_->store(), objectstore::TxMode::read, &GamesQuery<S>::findPageInTransaction,
                     GamesPageArgs<S>{query, {}, user});
}

template <class S, class Interface, class Rows>
auto StoreGamesRepository<S, Interface, Rows>::findSummaryPage(const PageQuery& query, const User& user)
    -> QFuture<GamesPage<GameSummary>> {
  return runInWorker(*holder_->store(), objectstore::TxMode::read,
                     &GamesQuery<S>::findSummaryPageInTransaction, GamesPageArgs<S>{query, {}, user});
}

template <class S, class Interface, class Rows>
auto StoreGamesRepository<S, Interface, Rows>::findDamaged(const std::vector<std::int64_t>& ids)
    -> QFuture<std::vector<std::int64_t>> {
  return runInWorker(*holder_->store(), objectstore::TxMode::read, &GamesQuery<S>::findDamagedInTransaction,
                     ids);
}

template <class S, class Interface, class Rows>
auto StoreGamesRepository<S, Interface, Rows>::count(const CountQuery& query, const User& user)
    -> QFuture<std::int64_t> {
  return runInWorker(*holder_->store(), objectstore::TxMode::read, &GamesQuery<S>::countInTransaction,
                     GamesCountArgs<S>{query, user});
}

template <class S, class Interface, class Rows>
auto StoreGamesRepository<S, Interface, Rows>::findById(std::int64_t id) -> QFuture<std::optional<Game>> {
  return runInWorker(*holder_->store(), objectstore::TxMode::read,
                     &StoreGamesTransactions<S, Rows>::findByIdInTransaction, id);
}

template <class S, class Interface, class Rows>
QFuture<void> StoreGamesRepository<S, Interface, Rows>::deleteByIds(const std::vector<std::int64_t>& ids) {
  // The ids go to the graph writer as they are, in one write transaction for the whole list.
  return runInWorker(*holder_->store(), objectstore::TxMode::write,
                     &GameGraphWriter<S>::deleteByIdsInTransaction, ids);
}

template <class S, class Interface, class Rows>
QFuture<void> StoreGamesRepository<S, Interface, Rows>::deleteAll() {
  // The value true has no meaning; the body ignores it.
  return runInWorker(*holder_->store(), objectstore::TxMode::write,
                     &StoreGamesTransactions<S, Rows>::deleteAllInTransaction, true);
}

template <class S, class Interface, class Rows>
const std::shared_ptr<DatabaseHolderContract>& StoreGamesRepository<S, Interface, Rows>::holder() const {
  // A reference to the member, valid only as long as this repository. A derived class that hands
  // the holder to work outliving it must copy the shared pointer.
  return holder_;
}

}  // namespace qv
