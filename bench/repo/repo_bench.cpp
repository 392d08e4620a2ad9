// Medians of the X01 games repository's main operations on a store in a temporary folder:
// save_ms   a finished best-of-5-sets game of two players with full statistics: the game's write
//           transaction and its two statistics transactions
// commit_ms one synced commit of a single small object (the disk's floor)
// resave_ms the same game saved again; load_ms read back by id
// page_ms   a page of 1000 out of 10,000 typical games; count_ms their count
// Printed first: players_page_ms, a page of 1000 out of 10,000 players by name; players_count_ms
// their count; then the same figures of Cricket games (cricket_*, on a store of their own), then
// what the games list reads (games_list_page_ms, games_list_search_ms; see games_list_bench.h).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench/repo/cricket_bench.h"
#include "bench/repo/games_list_bench.h"
#include "bench/repo/participants_bench.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/x01/x01_agg_stats_repository.h"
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

int main() {
  const auto dir = std::filesystem::temp_directory_path() / ("repo_bench_" + generateUid());
  int status = 0;
  {
    auto store =
        std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
    auto holder = std::make_shared<DatabaseHolder>();
    holder->setStore(store);
    UserModel userRow({.uid = generateUid(), .name = "default_user"});
    store->runInTransaction(objectstore::TxMode::write, [&] { store->box<UserModel>().put(userRow); });
    const User user({.name = "default_user", .id = userRow.id, .uid = userRow.uid});
    status |= benchPlayers(holder, user);
    status |= benchCricket();
    status |= benchGamesList();

    X01GamesRepositoryImpl games(holder);
    X01PlayerAggStatsRepositoryImpl players(holder);
    X01TeamAggStatsRepositoryImpl teams(holder);
    const testing::X01GameShape big{.setsPlayed = 5, .legsPerSet = 5, .visitsPerLeg = 8};

    constexpr int kRuns = 15;
    std::vector<double> save, commit, resave, load;
    for (int i = 0; i < kRuns; ++i) {
      const X01Game game = testing::makeX01Game(big);
      std::vector<X01Player> list;
      for (const auto& [uid, p] : game->participants) list.push_back(*p.player());
      std::int64_t id = 0;
      save.push_back(timeMs([&] {
        id = games.save(game, user).result();
        players.saveGameStatistics(list, game, user).waitForFinished();
        teams.saveGameStatistics({}, game, user).waitForFinished();
      }));
      if (id == 0) status = 1;
      commit.push_back(timeMs([&] {
        runInWorker(
            *store, objectstore::TxMode::write,
            [](objectstore::Store& s, const int&) {
              UserModel small({.uid = "bench", .name = "small"});
              s.box<UserModel>().put(small);
            },
            0)
            .waitForFinished();
      }));
      std::optional<X01Game> loaded;
      load.push_back(timeMs([&] { loaded = games.findById(id).result(); }));
      resave.push_back(timeMs([&] {
        if (games.save(*loaded, user).result() != id) status = 1;
      }));
    }

    // 10,000 typical games: two players, first to 3 legs; written in large transactions.
    const testing::X01GameShape typical{.setsPlayed = 1, .legsPerSet = 4, .visitsPerLeg = 6};
    for (int batch = 0; batch < 20; ++batch) {
      store->runInTransaction(objectstore::TxMode::write, [&] {
        for (int i = 0; i < 500; ++i) {
          testing::X01GameShape shape = typical;
          shape.dateMs += (batch * 500 + i) * 60'000;
          X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game(shape), user});
        }
      });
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
    std::printf("save_ms=%.2f commit_ms=%.2f resave_ms=%.2f load_ms=%.2f page_ms=%.1f count_ms=%.2f\n",
                median(save), median(commit), median(resave), median(load), median(page), median(count));
  }
  std::filesystem::remove_all(dir);
  return status;
}
