#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "domain/user.h"
#include "domain/x01_game.h"
#include "repositories/frame/page_query.h"
#include "repositories/frame/repository_error.h"
#include "repositories/x01/x01_games_query.h"

namespace qv {

class DatabaseHolderContract;

// The only road by which X01 games reach the store and come back. Every operation runs as one
// transaction on the store's worker; results and failures arrive through the future, failures with
// the type they were raised with. What each operation does with a failure:
// - save: logged at level error, yields 0 (no id); nothing of the game is written. saveOrFail
//   raises it instead, as a SaveFailedError naming the game.
// - findPage: a game whose graph cannot be turned back into a game (a damaged row, an unknown
//   stored name, a broken legs text, a row below it that cannot be read) is logged, left out of the
//   page and counted in its `unreadable`; the other games are still read. Any other failure
//   reaches the caller.
// - count, findById, deleteByIds, deleteAll: the failure reaches the caller.
// The page and the count read the columns "status" (the stored status name) and "participants"
// (names of player and team rows) of the filter map; a game is listed when any column that has a
// condition matches it. A filter map that gives no condition lists every game of the user. Pages
// are ordered by date (sortFlags), equal dates by id, so paging never skips or repeats a game; a
// limit of 0 means no limit.
class X01GamesRepository {
 public:
  static constexpr std::string_view kTypeName = "X01GamesRepository";
  virtual ~X01GamesRepository() = default;

  virtual QFuture<std::int64_t> save(const X01Game& game, const User& user) = 0;
  // As save, but a failure reaches the caller as a SaveFailedError naming the game and the error
  // underneath, and nothing is logged. Without an override, a save that yields 0 fails so, with
  // no cause of its own.
  virtual QFuture<std::int64_t> saveOrFail(const X01Game& game, const User& user) {
    return save(game, user).then([uid = game->uid](std::int64_t id) {
      if (id == 0) throw SaveFailedError("X01Game " + uid, "the store gave no id");
      return id;
    });
  }
  virtual QFuture<X01GamesPage> findPage(const PageQuery& query, const User& user) = 0;
  virtual QFuture<std::int64_t> count(const CountQuery& query, const User& user) = 0;
  // The stored game with this id, if any.
  virtual QFuture<std::optional<X01Game>> findById(std::int64_t id) = 0;
  virtual QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) = 0;
  virtual QFuture<void> deleteAll() = 0;
};

// The store implementation; reads the store from the holder on every call. Keeps no other state.
class X01GamesRepositoryImpl final : public X01GamesRepository {
 public:
  explicit X01GamesRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder);

  QFuture<std::int64_t> save(const X01Game& game, const User& user) override;
  QFuture<std::int64_t> saveOrFail(const X01Game& game, const User& user) override;
  QFuture<X01GamesPage> findPage(const PageQuery& query, const User& user) override;
  QFuture<std::int64_t> count(const CountQuery& query, const User& user) override;
  QFuture<std::optional<X01Game>> findById(std::int64_t id) override;
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override;
  QFuture<void> deleteAll() override;

 private:
  std::shared_ptr<DatabaseHolderContract> holder_;
};

}  // namespace qv
