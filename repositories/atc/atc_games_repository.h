#pragma once

#include <QFuture>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "domain/atc_game.h"
#include "domain/user.h"
#include "repositories/frame/page_query.h"
#include "repositories/frame/repository_error.h"

namespace qv {

// A page of Around-the-clock games, and how many of the games it should have listed could not be
// read; those are left out.
struct AtcGamesPage {
  std::vector<AtcGame> games;
  std::int64_t unreadable = 0;
};

// The only road by which Around-the-clock games reach the store and come back. Every operation runs
// as one transaction on the store's worker; results and failures arrive through the future.
// - save: a failure is logged and yields 0 (no id); nothing of the game is written. saveOrFail
//   raises it instead, as a SaveFailedError naming the game.
// - findPage, count, findById, deleteByIds, deleteAll: the failure reaches the caller.
class AtcGamesRepository {
 public:
  static constexpr std::string_view kTypeName = "AtcGamesRepository";
  virtual ~AtcGamesRepository() = default;

  virtual QFuture<std::int64_t> save(const AtcGame& game, const User& user) = 0;
  // As save, but a failure reaches the caller as a SaveFailedError naming the game. Without an
  // override, a save that yields 0 fails so, with no cause of its own.
  virtual QFuture<std::int64_t> saveOrFail(const AtcGame& game, const User& user) {
    return save(game, user).then([uid = game->uid](std::int64_t id) {
      if (id == 0) throw SaveFailedError("AtcGame " + uid, "the store gave no id");
      return id;
    });
  }
  virtual QFuture<AtcGamesPage> findPage(const PageQuery& query, const User& user) = 0;
  virtual QFuture<std::int64_t> count(const CountQuery& query, const User& user) = 0;
  virtual QFuture<std::optional<AtcGame>> findById(std::int64_t id) = 0;
  virtual QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) = 0;
  virtual QFuture<void> deleteAll() = 0;
};

}  // namespace qv
