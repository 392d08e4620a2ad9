#include "bench/repo/cricket_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench/repo/bench_timing.h"
#include "platform/objectstore/store.h"
#include "repositories/cricket/cricket_agg_stats_repository.h"
#include "repositories/cricket/cricket_game_writer.h"
#include "repositories/cricket/cricket_games_repository.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/cricket_game_builder.h"

namespace {

using namespace qv;
using bench::median;
using bench::timeMs;

}  // namespace

int benchCricket() {
  const auto dir = std::filesystem::temp_directory_path() / ("repo_bench_cricket_" + generateUid());
  int status = 0;
  {
    auto store =
        std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
    auto holder = std::make_shared<DatabaseHolder>();
    holder->setStore(store);
    UserModel userRow({.uid = generateUid(), .name = "default_user"});
    store->runInTransaction(objectstore::TxMode::write, [&] { store->box<UserModel>().put(userRow); });
    const User user({.name = "default_user", .id = userRow.id, .uid = userRow.uid});

    // 10,000 typical games (two players, first to 3 legs) with their players' statistics rows,
    // written in large transactions before anything is measured.
    const testing::CricketGameShape typical{.setsPlayed = 1, .legsPerSet = 4, .roundsPerLeg = 6};
    const CricketPlayerAggStatsMapper statistics;
    for (int batch = 0; batch < 10; ++batch) {
      store->runInTransaction(objectstore::TxMode::write, [&] {
        for (int i = 0; i < 1000; ++i) {
          testing::CricketGameShape shape = typical;
          shape.dateMs += (batch * 1000 + i) * 60'000;
          const CricketGame game = testing::makeCricketGame(shape);
          CricketGameWriter::saveInTransaction(*store, {{}, game, user});
          std::vector<CricketPlayer> list;
          for (const auto& [uid, p] : game->participants) list.push_back(*p.player());
          auto rows = statistics.toEntities(list, game, user);
          store->box<CricketPlayerAggStatsModel>().putMany(rows);
        }
      });
    }

    CricketGamesRepositoryImpl games(holder);
    CricketPlayerAggStatsRepositoryImpl players(holder);
    CricketTeamAggStatsRepositoryImpl teams(holder);
    // A finished best-of-5-sets game of two players with full statistics.
    const testing::CricketGameShape big{.setsPlayed = 5, .legsPerSet = 5, .roundsPerLeg = 8};

    constexpr int kRuns = 15;
    std::vector<double> save, resave, load;
    for (int i = 0; i < kRuns; ++i) {
      const CricketGame game = testing::makeCricketGame(big);
      std::vector<CricketPlayer> list;
      for (const auto& [uid, p] : game->participants) list.push_back(*p.player());
      std::int64_t id = 0;
      save.push_back(timeMs([&] {
        id = games.save(game, user).result();
        players.saveGameStatistics(list, game, user).waitForFinished();
        teams.saveGameStatistics({}, game, user).waitForFinished();
      }));
      if (id == 0) status = 1;
      std::optional<CricketGame> loaded;
      load.push_back(timeMs([&] { loaded = games.findById(id).result(); }));
      resave.push_back(timeMs([&] {
        if (games.save(*loaded, user).result() != id) status = 1;
      }));
    }

    std::vector<double> page, count;
    for (int i = 0; i < 15; ++i) {
      std::int64_t n = 0;
      count.push_back(timeMs([&] { n = games.count(CountQuery{1, {}}, user).result(); }));
      if (n != 10'000 + kRuns) status = 1;
    }
    for (int i = 0; i < 7; ++i) {
      std::size_t rows = 0;
      page.push_back(timeMs([&] {
        rows = games.findPage(PageQuery{1, {}, 4000, 1000}, user).result().games.size();
      }));
      if (rows != 1000) status = 1;
    }
    std::printf(
        "cricket_save_ms=%.2f cricket_resave_ms=%.2f cricket_load_ms=%.2f cricket_page_ms=%.1f "
        "cricket_count_ms=%.2f\n",
        median(save), median(resave), median(load), median(page), median(count));
  }
  std::filesystem::remove_all(dir);
  return status;
}
