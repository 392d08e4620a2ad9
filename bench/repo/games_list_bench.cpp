#include "bench/repo/games_list_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/objectstore/store.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_repository.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/x01_game_builder.h"

namespace {

using namespace qv;
using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double timeMs(const std::function<void()>& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int benchGamesList() {
  const auto dir = std::filesystem::temp_directory_path() / ("repo_bench_games_list_" + generateUid());
  int status = 0;
  {
    auto store =
        std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
    auto holder = std::make_shared<DatabaseHolder>();
    holder->setStore(store);
    UserModel userRow({.uid = generateUid(), .name = "default_user"});
    store->runInTransaction(objectstore::TxMode::write, [&] { store->box<UserModel>().put(userRow); });
    const User user({.name = "default_user", .id = userRow.id, .uid = userRow.uid});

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
    X01GamesRepositoryImpl games(holder);
    FilterMap search;
    search.set("participants", {GridFilterCondition{.kind = FilterKind::contains, .value = "bea"}});
    std::vector<double> page, searched;
    for (int i = 0; i < 7; ++i) {
      std::size_t rows = 0;
      page.push_back(timeMs([&] { rows = games.findSummaryPage(PageQuery{1, {}, 0, 1000}, user).result().games.size(); }));
      if (rows != 1000) status = 1;
      searched.push_back(
          timeMs([&] { rows = games.findSummaryPage(PageQuery{1, search, 0, 1000}, user).result().games.size(); }));
      if (rows != 1000) status = 1;
    }
    std::printf("games_list_page_ms=%.1f games_list_search_ms=%.1f\n", median(page), median(searched));
  }
  std::filesystem::remove_all(dir);
  return status;
}
