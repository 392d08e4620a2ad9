/*
 * Stores saved games in an ordered map and answers each call with a future that has already
 * finished, so a caller needs no event loop or database to get its result. A save files a copy
 * under its id, and lookups, counts and deletions work on that same map, which tests can also
 * reach directly. The user passed in is ignored, so games are not kept apart by owner.
 */
#pragma once

#include <QFuture>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "repositories/atc/atc_games_repository.h"
#include "tests/support/controllable_games_repository.h"

namespace qv::testing {

// Around-the-clock games in memory, by id, as the store keeps them apart: a game saved with the id
// of nothing stored gets a new one.
class InMemoryAtcGamesRepository final : public AtcGamesRepository {
 public:
  QFuture<std::int64_t> save(const AtcGame& game, const User&) override {
    const std::int64_t id = games.contains(game->id) ? game->id : nextId_++;
    games.insert_or_assign(id, game.copyWith({.id = id}));
    return QtFuture::makeReadyFuture(std::int64_t{id});
  }
  QFuture<AtcGamesPage> findPage(const PageQuery&, const User&) override {
    // The query is ignored: the page holds every stored game in ascending id order.
    AtcGamesPage page;
    for (const auto& [id, game] : games) page.games.push_back(game);
    return QtFuture::makeReadyFuture(std::move(page));
  }
  QFuture<std::int64_t> count(const CountQuery&, const User&) override {
    return QtFuture::makeReadyFuture(static_cast<std::int64_t>(games.size()));
  }
  QFuture<std::optional<AtcGame>> findById(std::int64_t id) override {
    const auto it = games.find(id);
    return QtFuture::makeReadyFuture(it == games.end() ? std::optional<AtcGame>() : std::optional<AtcGame>(it->second));
  }
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override {
    for (auto id : ids) games.erase(id);
    return QtFuture::makeReadyFuture();
  }
  QFuture<void> deleteAll() override {
    games.clear();
    return QtFuture::makeReadyFuture();
  }

  std::map<std::int64_t, AtcGame> games;

 private:
  // Starts at 1, leaving 0 free as the result of a failed save; deletions never lower it.
  std::int64_t nextId_ = 1;
};

using ControllableAtcGamesRepository = ControllableGamesRepository<AtcGamesRepository, AtcGame, AtcGamesPage>;

}  // namespace qv::testing
