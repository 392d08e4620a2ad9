#pragma once

#include <QFuture>
#include <QPromise>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "repositories/x01/x01_games_use_cases.h"

namespace qv::testing {

// The X01 games repository in memory: games by id; a save can be made to fail (it yields 0 and
// writes nothing, as the store's does) or to never answer (held while the repository lives).
class FakeX01GamesRepository final : public X01GamesRepository {
 public:
  QFuture<std::int64_t> save(const X01Game& game, const User&) override {
    if (failSaves) return QtFuture::makeReadyFuture(std::int64_t{0});
    if (holdSaves) {
      held_.push_back(std::make_unique<QPromise<std::int64_t>>());
      held_.back()->start();
      return held_.back()->future();
    }
    const std::int64_t id = game->id != 0 ? game->id : nextId_++;
    games.insert_or_assign(id, game.copyWith({.id = id}));
    return QtFuture::makeReadyFuture(std::int64_t{id});
  }
  QFuture<X01GamesPage> findPage(const PageQuery&, const User&) override {
    X01GamesPage page;
    for (const auto& [id, game] : games) page.games.push_back(game);
    return QtFuture::makeReadyFuture(std::move(page));
  }
  QFuture<std::int64_t> count(const CountQuery&, const User&) override {
    return QtFuture::makeReadyFuture(static_cast<std::int64_t>(games.size()));
  }
  QFuture<std::optional<X01Game>> findById(std::int64_t id) override {
    const auto it = games.find(id);
    return QtFuture::makeReadyFuture(it == games.end() ? std::optional<X01Game>()
                                                       : std::optional<X01Game>(it->second));
  }
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override {
    for (auto id : ids) games.erase(id);
    return QtFuture::makeReadyFuture();
  }
  QFuture<void> deleteAll() override {
    games.clear();
    return QtFuture::makeReadyFuture();
  }

  bool failSaves = false;
  bool holdSaves = false;
  std::map<std::int64_t, X01Game> games;

 private:
  std::int64_t nextId_ = 1;
  std::vector<std::unique_ptr<QPromise<std::int64_t>>> held_;
};

// The X01 save use case over an in-memory repository, for tests that need no real store.
struct FakeX01GameStore {
  std::shared_ptr<FakeX01GamesRepository> games = std::make_shared<FakeX01GamesRepository>();

  std::shared_ptr<const SaveX01GameUseCase> saveGame() const {
    return std::make_shared<SaveX01GameUseCase>(games);
  }
};

}  // namespace qv::testing
