#include "bench/repo/games_list_bench.h"

#include <cstdio>
#include <vector>

#include "bench/repo/bench_store.h"
#include "repositories/stamping/older_games_stamping.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_store.h"
#include "store/schema/entities.h"
#include "tests/support/unstamped_saves.h"
#include "tests/support/x01_game_builder.h"

namespace {

using namespace qv;
using bench::BenchStore;
using bench::median;
using bench::timeMs;

// 10,000 typical games (two players, first to 3 legs), one in ten with "Bea" players; `stamped` false
// saves them as a revision before the game rows' stamp did.
void addListedGames(const BenchStore& bench, bool stamped) {
  const auto& store = bench.store;
  const testing::X01GameShape typical{.setsPlayed = 1, .legsPerSet = 4, .visitsPerLeg = 6};
  for (int batch = 0; batch < 20; ++batch) {
    store->runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = 0; i < 500; ++i) {
        testing::X01GameShape shape = typical;
        shape.dateMs += (batch * 500 + i) * 60'000;
        shape.namePrefix = i % 10 == 3 ? "Bea" : "Anna";
        const std::int64_t id =
            X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game(shape), bench.user});
        if (!stamped) testing::clearRowsStamp<X01GameModel>(*store, id);
      }
    });
  }
}

std::size_t firstPageRows(X01GamesRepositoryImpl& games, const User& user) {
  return games.findSummaryPage(PageQuery{1, {}, 0, 1000}, user).result().games.size();
}

}  // namespace

int benchGamesList() {
  int status = 0;
  {
    const BenchStore bench("repo_bench_games_list_");
    const User& user = bench.user;
    addListedGames(bench, true);
    X01GamesRepositoryImpl games(bench.holder);
    FilterMap search;
    search.set("participants", {GridFilterCondition{.kind = FilterKind::contains, .value = "bea"}});
    std::vector<double> page, searched;
    for (int i = 0; i < 7; ++i) {
      std::size_t rows = 0;
      page.push_back(timeMs([&] {
        rows = games.findSummaryPage(PageQuery{1, {}, 0, 1000}, user).result().games.size();
      }));
      if (rows != 1000) status = 1;
      searched.push_back(timeMs([&] {
        rows = games.findSummaryPage(PageQuery{1, search, 0, 1000}, user).result().games.size();
      }));
      if (rows != 1000) status = 1;
    }
    std::printf("games_list_page_ms=%.1f games_list_search_ms=%.1f\n", median(page), median(searched));

    // The same games saved before the stamp, read while the app stamps them in the background, in
    // turn with the stamped store's page.
    const BenchStore older("repo_bench_games_list_unstamped_");
    addListedGames(older, false);
    X01GamesRepositoryImpl olderGames(older.holder);
    std::vector<double> beside, unstamped;
    OlderGamesStamping stamping(older.holder);
    const QFuture<StampingOutcome> stamped = stamping.start();
    for (int i = 0; i < 21; ++i) {
      std::size_t rows = 0;
      beside.push_back(timeMs([&] { rows = firstPageRows(games, user); }));
      if (rows != 1000) status = 1;
      unstamped.push_back(timeMs([&] { rows = firstPageRows(olderGames, older.user); }));
      if (rows != 1000) status = 1;
    }
    // Every page above was read while the stamping ran.
    if (stamped.isFinished()) status = 1;
    // What every later start pays on a store whose games are all stamped: one pass over the game rows.
    std::vector<double> scan;
    for (int i = 0; i < 7; ++i) {
      std::size_t left = 0;
      scan.push_back(timeMs([&] {
        left = bench.store
                   ->runInWorkerTransaction(objectstore::TxMode::read,
                                            &OlderGamesStamp::findUnstampedInTransaction, true)
                   .get()
                   .size();
      }));
      if (left != 0) status = 1;
    }
    std::printf("games_list_page_ms_beside=%.1f games_list_page_ms_unstamped=%.1f stamped_10k_scan_ms=%.2f\n",
                median(beside), median(unstamped), median(scan));
  }
  return status;
}
