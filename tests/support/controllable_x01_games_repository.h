#pragma once

#include <QFuture>
#include <QPromise>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "repositories/x01/x01_games_repository.h"

namespace qv::testing {

// An X01 games repository over a real one whose saves a test can make fail (nothing written, 0 as
// the real one yields) or hold: the game is written at once, but the caller learns its id only when
// the test releases it, to race the save against other events.
class ControllableX01GamesRepository final : public X01GamesRepository {
 public:
  explicit ControllableX01GamesRepository(std::shared_ptr<X01GamesRepository> inner) : inner_(std::move(inner)) {}

  QFuture<std::int64_t> save(const X01Game& game, const User& user) override {
    if (failSaves) return QtFuture::makeReadyFuture(std::int64_t{0});
    QFuture<std::int64_t> saved = inner_->save(game, user);
    if (!holdSaves) return saved;
    held_ = std::make_unique<QPromise<std::int64_t>>();
    held_->start();
    heldSave_ = saved;
    return held_->future();
  }
  // Failed and held saves go through save(); the others keep the store's own failure.
  QFuture<std::int64_t> saveOrFail(const X01Game& game, const User& user) override {
    if (failSaves || holdSaves) return X01GamesRepository::saveOrFail(game, user);
    return inner_->saveOrFail(game, user);
  }
  QFuture<X01GamesPage> findPage(const PageQuery& query, const User& user) override {
    return inner_->findPage(query, user);
  }
  QFuture<std::int64_t> count(const CountQuery& query, const User& user) override { return inner_->count(query, user); }
  QFuture<std::optional<X01Game>> findById(std::int64_t id) override { return inner_->findById(id); }
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override { return inner_->deleteByIds(ids); }
  QFuture<void> deleteAll() override { return inner_->deleteAll(); }

  bool isHolding() const { return held_ != nullptr; }
  void releaseHeld() {
    held_->addResult(heldSave_.result());
    held_->finish();
    held_.reset();
  }

  bool failSaves = false;
  bool holdSaves = false;

 private:
  std::shared_ptr<X01GamesRepository> inner_;
  std::unique_ptr<QPromise<std::int64_t>> held_;
  QFuture<std::int64_t> heldSave_;
};

}  // namespace qv::testing
