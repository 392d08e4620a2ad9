/*
 * Measures saving, loading, saving again, paging and counting Cricket games in a temporary store
 * filled beforehand. The filling writes games and statistics rows directly in large transactions,
 * while the timed calls go through the repository. A wrong id, count or page size turns the
 * returned status to 1, and the figures are still printed.
 */
#include "bench/repo/cricket_bench.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/repo/bench_store.h"
#include "repositories/cricket/cricket_agg_stats_mapper.h"
#include "repositories/cricket/cricket_agg_stats_repository.h"
#include "repositories/cricket/cricket_agg_stats_store.h"
#include "repositories/cricket/cricket_game_writer.h"
#include "repositories/cricket/cricket_games_repository.h"
#include "repositories/cricket/cricket_games_store.h"
#include "store/schema/entities.h"
#include "tests/support/cricket_game_builder.h"

namespace {

using namespace qv;
using bench::BenchStore;
using bench::countAndPageMs;
using bench::median;
using bench::timeMs;

}  // namespace

int benchCricket() {
  int status = 0;
  {
    // Declared before the repository, so it is destroyed after it, and the folder is removed only
    // at the end of the block.
    const BenchStore bench("repo_bench_cricket_");
    const auto& store = bench.store;
    const auto& holder = bench.holder;
    const User& user = bench.user;

    // 10,000 typical games (two players, first to 3 legs) with their players' statistics rows,
    // written in large transactions before anything is measured.
    const testing::CricketGameShape typical{.setsPlayed = 1, .legsPerSet = 4, .roundsPerLeg = 6};
    const CricketPlayerAggStatsMapper statistics;
    for (int batch = 0; batch < 10; ++batch) {
      store->runInTransaction(objectstore::TxMode::write, [&] {
        for (int i = 0; i < 1000; ++i) {
          testing::CricketGameShape shape = typical;
          // Spreads the games a minute apart. The largest product, 9,999 times 60,000, is
          // 599,940,000 and fits a 32-bit int; an index above 35,791 would not.
          shape.dateMs += (batch * 1000 + i) * 60'000;
          const CricketGame game = testing::makeCricketGame(shape);
          CricketGameWriter::saveInTransaction(*store, {{}, game, user});
          std::vector<CricketPlayer> list;
          // Reads every participant as a single player, so the shape must not produce teams.
          for (const auto& [uid, p] : game->participants) list.push_back(*p.player());
          auto rows = statistics.toEntities(list, game, user);
          store->box<CricketPlayerAggStatsModel>().putMany(rows);
        }
      });
    }

    CricketGamesRepositoryImpl games(holder);
    // A finished best-of-5-sets game of two players with full statistics.
    const testing::CricketGameShape big{.setsPlayed = 5, .legsPerSet = 5, .roundsPerLeg = 8};

    constexpr int kRuns = 15;
    std::vector<double> save, resave, load;
    for (int i = 0; i < kRuns; ++i) {
      const CricketGame game = testing::makeCricketGame(big);
      std::int64_t id = 0;
      // The game with its players' statistics rows, one transaction.
      save.push_back(timeMs([&] { id = games.save(game, user).result(); }));
      if (id == 0) status = 1;
      std::optional<CricketGame> loaded;
      load.push_back(timeMs([&] { loaded = games.findById(id).result(); }));
      resave.push_back(timeMs([&] {
        // Saving the loaded game must return the same id, which shows it was updated and not
        // added. It reads loaded, so the load has to come first.
        if (games.save(*loaded, user).result() != id) status = 1;
      }));
    }

    // Each run adds one game, as the second save adds none: 10,000 + 15.
    const auto [count, page] = countAndPageMs(games, user, 10'000 + kRuns, status);
    std::printf(
        "cricket_save_ms=%.2f cricket_resave_ms=%.2f cricket_load_ms=%.2f cricket_page_ms=%.1f "
        "cricket_count_ms=%.2f\n",
        median(save), median(resave), median(load), page, count);
  }
  return status;
}
