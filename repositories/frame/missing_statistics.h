#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "domain/enums.h"
#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/row_by_row_read.h"
#include "store/schema/entities.h"

namespace qv {

// Makes again the aggregated statistics rows that finished games of one type lack, from each game
// as it reads back (its participants' statistics, made from its visits while it was played): a
// game that lost only its statistics rows, as a recovery may leave it, keeps its statistics. Rows
// that are there stay untouched; games not finished are left to their next save, which makes their
// rows. Over the stored game traits S (see GamesQuery) and the game's statistics rows Rows (see
// GameStatisticsRows).
//
// Runs its own transactions on the calling thread, never on the store's worker: the finished games
// are read each on its own (one that cannot be read is logged and left out: it is the caller's to
// count), then the missing rows are made in one write transaction. Returns how many rows were made;
// a failed write reaches the caller, and none of its rows is stored.
template <class S, class Rows>
std::int64_t putMissingStatistics(objectstore::Store& store) {
  using Game = typename S::Game;
  std::vector<std::pair<typename S::Domain, User>> finished;
  store.runInTransaction(objectstore::TxMode::read, [&] {
    const auto ids =
        store.box<Game>()
            .query(S::GameQuery::gameStatus().equals(std::string(enumName(GameStatus::finished))))
            .build()
            .findIds();
    readRowByRow(store, ids, std::string(S::kGameName) + " game", [&](std::int64_t id) {
      auto row = store.box<Game>().readInTransaction(id);
      if (!row) return;
      const auto owner = store.box<UserModel>().readInTransaction(row->user.targetId());
      if (!owner) return;
      finished.emplace_back(typename S::Mapper().toDomain(*row),
                            User({.name = owner->name, .id = owner->id, .uid = owner->uid}));
    });
  });
  if (finished.empty()) return 0;
  return store.runInTransaction(objectstore::TxMode::write, [&] {
    std::int64_t made = 0;
    for (const auto& [game, user] : finished) made += Rows::putMissingInTransaction(store, game, user);
    return made;
  });
}

}  // namespace qv
