#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "domain/user.h"
#include "repositories/frame/game_statistics_rows.h"
#include "repositories/frame/games_repository.h"
#include "repositories/frame/page_query.h"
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
//
// Only the declarations: S and Rows may stay incomplete here. The members are defined in
// store_games_repository_definitions.h, which each game's store includes in the one unit that
// instantiates its repository, so that the store's code is compiled once per game.
template <class S, class Interface, class Rows = NoStatisticsRows>
class StoreGamesRepository : public Interface {
 public:
  using Game = typename Interface::Game;
  using Page = GamesPage<Game>;
  using Stored = S;
  using StatisticsRows = Rows;

  explicit StoreGamesRepository(std::shared_ptr<DatabaseHolderContract> holder);

  QFuture<std::int64_t> save(const Game& game, const User& user) override;
  QFuture<std::int64_t> saveOrFail(const Game& game, const User& user) override;
  QFuture<Page> findPage(const PageQuery& query, const User& user) override;
  QFuture<GamesPage<GameSummary>> findSummaryPage(const PageQuery& query, const User& user) override;
  QFuture<std::vector<std::int64_t>> findDamaged(const std::vector<std::int64_t>& ids) override;
  QFuture<std::int64_t> count(const CountQuery& query, const User& user) override;
  QFuture<std::optional<Game>> findById(std::int64_t id) override;
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override;
  QFuture<void> deleteAll() override;

 protected:
  const std::shared_ptr<DatabaseHolderContract>& holder() const;

 private:
  std::shared_ptr<DatabaseHolderContract> holder_;
};

}  // namespace qv
