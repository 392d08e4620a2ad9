#include "bench/repo/games_list_bench.h"

#include <cstdio>
#include <vector>

#include "bench/repo/bench_store.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_store.h"
#include "store/schema/entities.h"
#include "tests/support/x01_game_builder.h"

namespace {

using namespace qv;
using bench::BenchStore;
using bench::median;
using bench::timeMs;

}  // namespace

int benchGamesList() {
  int status = 0;
  {
    const BenchStore bench("repo_bench_games_list_");
    const auto& store = bench.store;
    const User& user = bench.user;

    // 10,000 typical games (two players, first to 3 legs), one in ten with "Bea" players.
    const testing::X01GameShape typical{.setsPlayed = 1, .legsPerSet = 4, .visitsPerLeg = 6};
    for (int batch = 0; batch < 20; ++batch) {
      store->runInTransaction(objectstore::TxMode::write, [&] {
        for (int i = 0; i < 500; ++i) {
          testing::X01GameShape shape = typical;
          shape.dateMs += (batch * 500 + i) * 60'000;
          shape.namePrefix = i % 10 == 3 ? "Bea" : "Anna";
          X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game(shape), user});
        }
      });
    }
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
  }
  return status;
}
