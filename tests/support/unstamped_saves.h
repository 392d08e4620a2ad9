#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_stored_game.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/games_repository.h"
#include "repositories/frame/store_games_repository.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_stored_game.h"
#include "session/database_holder.h"

namespace qv::testing {

// The game row with this id as a revision before the game rows' stamp stored it: without a stamp.
// Writes the row alone; inside a write transaction.
template <class Row>
void clearRowsStamp(objectstore::Store& store, std::int64_t id) {
  std::optional<Row> row = store.box<Row>().readInTransaction(id);
  if (!row || !row->rowsStamp) return;
  row->rowsStamp.reset();
  store.box<Row>().putInTransaction(*row, objectstore::PutMode::update);
}

// Every game row of the type without its stamp. Inside a write transaction.
template <class Row>
void clearRowsStamps(objectstore::Store& store) {
  for (Row& row : store.box<Row>().getAll()) {
    if (!row.rowsStamp) continue;
    row.rowsStamp.reset();
    store.box<Row>().putInTransaction(row, objectstore::PutMode::update);
  }
}

// The games repository `Interface` over the store's own (GamesStoreOf<Game>), saving as a revision
// before the stamp did: on the store's worker, each save is followed at once by a transaction that
// takes the stamp off the game rows, and the save's future finishes after it. Everything else is
// the store's repository as it is.
template <class Interface>
class UnstampedSavesRepository final : public Interface {
 public:
  using Game = typename Interface::Game;
  using Impl = typename GamesStoreOf<Game>::Repository;
  using Row = typename Impl::Stored::Game;

  explicit UnstampedSavesRepository(std::shared_ptr<DatabaseHolderContract> holder)
      : holder_(holder), impl_(std::move(holder)) {}

  QFuture<std::int64_t> save(const Game& game, const User& user) override {
    return unstamped(impl_.save(game, user));
  }
  QFuture<std::int64_t> saveOrFail(const Game& game, const User& user) override {
    return unstamped(impl_.saveOrFail(game, user));
  }
  QFuture<typename Interface::Page> findPage(const PageQuery& query, const User& user) override {
    return impl_.findPage(query, user);
  }
  QFuture<GamesPage<GameSummary>> findSummaryPage(const PageQuery& query, const User& user) override {
    return impl_.findSummaryPage(query, user);
  }
  QFuture<std::vector<std::int64_t>> findDamaged(const std::vector<std::int64_t>& ids) override {
    return impl_.findDamaged(ids);
  }
  QFuture<std::int64_t> count(const CountQuery& query, const User& user) override {
    return impl_.count(query, user);
  }
  QFuture<std::optional<Game>> findById(std::int64_t id) override { return impl_.findById(id); }
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override { return impl_.deleteByIds(ids); }
  QFuture<void> deleteAll() override { return impl_.deleteAll(); }

 private:
  QFuture<std::int64_t> unstamped(QFuture<std::int64_t> saved) {
    QFuture<void> cleared = runInWorker(
        *holder_->store(), objectstore::TxMode::write,
        [](objectstore::Store& store, const bool&) { clearRowsStamps<Row>(store); }, true);
    return cleared.then([saved]() { return saved.result(); });
  }

  std::shared_ptr<DatabaseHolderContract> holder_;
  Impl impl_;
};

}  // namespace qv::testing
