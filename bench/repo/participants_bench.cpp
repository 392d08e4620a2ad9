/*
 * Fills the given store with 10,000 players of one user, then times the repository's count and one
 * page of 1,000 against them. Both are asked through the repository, and result() waits for the
 * answer, so the times cover the whole call.
 */
#include "bench/repo/participants_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/repo/bench_timing.h"
#include "platform/objectstore/store.h"
#include "repositories/participants/players_repository_impl.h"
#include "store/schema/entities.h"

namespace {

using namespace qv;
using bench::median;
using bench::timeMs;

}  // namespace

int benchPlayers(const std::shared_ptr<DatabaseHolderContract>& holder, const User& user) {
  int status = 0;
  auto& store = *holder->store();
  store.runInTransaction(objectstore::TxMode::write, [&] {
    // 7919 shares no factor with 10,000, so all the names differ: i = 0, 1, 2, 3 give Player0,
    // Player7919, Player5838, Player3757.
    for (int i = 0; i < 10'000; ++i) {
      // Names in no particular order, so the page really sorts.
      PlayerModel row({.uid = generateUid(),
                       .name = "Player" + std::to_string((i * 7919) % 10'000),
                       .teamOrder = std::vector<std::string>{}});
      row.user.setTargetId(user->id);
      store.box<PlayerModel>().put(row);
    }
  });
  PlayersRepositoryImpl players(holder, std::make_shared<PlayerEntityMapper>());
  std::vector<double> page, count;
  for (int i = 0; i < 15; ++i) {
    std::int64_t n = 0;
    count.push_back(timeMs([&] { n = players.count(CountQuery{}, user->id).result(); }));
    // Holds only if the user had no players before the fill.
    if (n != 10'000) status = 1;
  }
  for (int i = 0; i < 7; ++i) {
    std::size_t rows = 0;
    page.push_back(timeMs([&] {
      rows = players.findPage(PageQuery{0, {}, 4000, 1000}, user->id).result().participants.size();
    }));
    if (rows != 1000) status = 1;
  }
  std::printf("players_page_ms=%.1f players_count_ms=%.2f\n", median(page), median(count));
  return status;
}
