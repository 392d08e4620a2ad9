/*
 * Runs each X01 games operation as a transaction body on a worker and returns its future. Every
 * call takes the store from the holder anew, picks read or write mode and passes its arguments in
 * one record. The bodies live in the writer and query classes, except for the small ones below.
 */
#include "repositories/x01/x01_games_repository.h"

#include "repositories/frame/worker_transaction.h"
#include "repositories/frame/write_failure_fallback.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_query.h"
#include "session/database_holder.h"

namespace qv {

namespace {

using objectstore::Store;
using objectstore::TxMode;

// The row is turned into a game inside the transaction because its links load lazily; an unknown
// id gives an empty result.
std::optional<X01Game> findByIdInTransaction(Store& store, const std::int64_t& id) {
  auto row = store.box<X01GameModel>().readInTransaction(id);
  if (!row) return std::nullopt;
  return X01GameEntityMapper().toDomain(*row);
}

void deleteByIds(Store& store, const std::vector<std::int64_t>& ids) {
  X01GameWriter::deleteByIdsInTransaction(store, ids);
}
// The bool carries nothing; it fills the argument slot that the other bodies use.
void deleteAll(Store& store, const bool&) { X01GameWriter::deleteAllInTransaction(store); }

}  // namespace

X01GamesRepositoryImpl::X01GamesRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder)
    : holder_(std::move(holder)) {}

QFuture<std::int64_t> X01GamesRepositoryImpl::save(const X01Game& game, const User& user) {
  // Shares the transaction of saveOrFail and differs only in how a write failure reaches the
  // caller.
  return onWriteErrorZero(saveOrFail(game, user), "save of X01 game " + game->uid);
}

QFuture<std::int64_t> X01GamesRepositoryImpl::saveOrFail(const X01Game& game, const User& user) {
  return onWriteErrorNamed(runInWorker(*holder_->store(), TxMode::write, &X01GameWriter::saveInTransaction,
                                       SaveX01GameArgs{{}, game, user}),
                           "X01Game " + game->uid);
}

QFuture<X01GamesPage> X01GamesRepositoryImpl::findPage(const PageQuery& query, const User& user) {
  return runInWorker(*holder_->store(), TxMode::read, &X01GamesQuery::findPageInTransaction,
                     X01GamesPageArgs{query, {}, user});
}

QFuture<std::int64_t> X01GamesRepositoryImpl::count(const CountQuery& query, const User& user) {
  return runInWorker(*holder_->store(), TxMode::read, &X01GamesQuery::countInTransaction,
                     X01GamesCountArgs{query, user});
}

QFuture<std::optional<X01Game>> X01GamesRepositoryImpl::findById(std::int64_t id) {
  return runInWorker(*holder_->store(), TxMode::read, &findByIdInTransaction, id);
}

QFuture<void> X01GamesRepositoryImpl::deleteByIds(const std::vector<std::int64_t>& ids) {
  // The qualified name is needed: inside this class, plain deleteByIds would find the member
  // function instead of the body above.
  return runInWorker(*holder_->store(), TxMode::write, &qv::deleteByIds, ids);
}

QFuture<void> X01GamesRepositoryImpl::deleteAll() {
  return runInWorker(*holder_->store(), TxMode::write, &qv::deleteAll, true);
}

}  // namespace qv
