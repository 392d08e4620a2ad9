#pragma once

#include <QFuture>
#include <QPromise>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "repositories/frame/page_query.h"

namespace qv::testing {

// A games repository `Repo` (of `Game`, paged as `Page`) over another whose saves a test can make
// fail (nothing written, 0 as the real one yields) or hold: the game is written at once, but the
// caller learns its id only when the test releases it, to race the save against other events.
template <class Repo, class Game, class Page>
class ControllableGamesRepository final : public Repo {
 public:
  explicit ControllableGamesRepository(std::shared_ptr<Repo> inner) : inner_(std::move(inner)) {}

  QFuture<std::int64_t> save(const Game& game, const User& user) override {
    if (failSaves) return QtFuture::makeReadyFuture(std::int64_t{0});
    QFuture<std::int64_t> saved = inner_->save(game, user);
    if (!holdSaves) return saved;
    held_ = std::make_unique<QPromise<std::int64_t>>();
    held_->start();
    heldSave_ = saved;
    return held_->future();
  }
  // Failed and held saves go through save(); the others keep the store's own failure.
  QFuture<std::int64_t> saveOrFail(const Game& game, const User& user) override {
    if (failSaves || holdSaves) return Repo::saveOrFail(game, user);
    return inner_->saveOrFail(game, user);
  }
  QFuture<Page> findPage(const PageQuery& query, const User& user) override {
    return inner_->findPage(query, user);
  }
  QFuture<std::int64_t> count(const CountQuery& query, const User& user) override {
    return inner_->count(query, user);
  }
  QFuture<std::optional<Game>> findById(std::int64_t id) override { return inner_->findById(id); }
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override {
    return inner_->deleteByIds(ids);
  }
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
  std::shared_ptr<Repo> inner_;
  std::unique_ptr<QPromise<std::int64_t>> held_;
  QFuture<std::int64_t> heldSave_;
};

}  // namespace qv::testing
