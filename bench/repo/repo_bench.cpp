// Medians of the X01 games repository's main operations on a store in a temporary folder that
// already holds 10,000 typical games with their statistics rows:
// save_ms   a finished best-of-5-sets game of two players with full statistics: the game and its
//           players' statistics rows in one write transaction, so one synced commit
// commit_ms one synced commit of a single small object (the disk's floor)
// resave_ms the same game saved again with its rows (one synced commit); load_ms read back by id
// page_ms   a page of 1000 of the games; count_ms their count
// Printed first: players_page_ms, a page of 1000 out of 10,000 players by name; players_count_ms
// their count; then the same figures of Cricket games (cricket_*, on a store of their own); then
// the Around-the-clock lines (see atc_bench.h); then what the games list reads (games_list_page_ms,
// games_list_search_ms; see games_list_bench.h); then what the stamping of older games costs
// (stamping_5k_written_mb, stamping_again_ms, ...; see stamping_bench.h); then the scaling figures:
// save_1k_ms, save_10k_ms, save_50k_ms, the process CPU time of the same save on stores holding 1,000, 10,000
// and 50,000 games with statistics, their commits not flushed, so that waiting for the disk does not hide
// growth; page20_1k_ms ... page20_50k_ms, the process CPU time of the newest page of 20 games on those
// stores; open_1k_ms ... open_50k_ms, the wall time of opening a copy of those stores (file_50k_mb, the
// largest one's data file); then load_more_keeps_view and chooser_sorted_by_name (see list_views_bench.h).
// Arguments: the parts to run (players, atc, cricket, games_list, stamping, scale, save, views); none runs
// them all.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/repo/atc_bench.h"
#include "bench/repo/bench_store.h"
#include "bench/repo/cricket_bench.h"
#include "bench/repo/games_list_bench.h"
#include "bench/repo/list_views_bench.h"
#include "bench/repo/participants_bench.h"
#include "bench/repo/stamping_bench.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/x01/x01_agg_stats_mapper.h"
#include "repositories/x01/x01_agg_stats_repository.h"
#include "repositories/x01/x01_agg_stats_store.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_store.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/x01_game_builder.h"

namespace {

using namespace qv;
using bench::BenchStore;
using bench::countAndPageMs;
using bench::median;
using bench::timeMs;

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double cpuMs(const std::function<void()>& f) {
  const double start = processCpuMs();
  f();
  return processCpuMs() - start;
}

std::vector<X01Player> playersOf(const X01Game& game) {
  std::vector<X01Player> list;
  for (const auto& [uid, p] : game->participants) list.push_back(*p.player());
  return list;
}

// Typical games (two players, first to 3 legs) with their players' statistics rows, one minute apart
// after those already added; many to a transaction.
void addTypicalGames(BenchStore& bench, int from, int to) {
  const testing::X01GameShape typical{.setsPlayed = 1, .legsPerSet = 4, .visitsPerLeg = 6};
  const X01PlayerAggStatsMapper statistics;
  for (int first = from; first < to; first += 1000) {
    bench.store->runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = first; i < std::min(to, first + 1000); ++i) {
        testing::X01GameShape shape = typical;
        shape.dateMs += static_cast<std::int64_t>(i) * 60'000;
        const X01Game game = testing::makeX01Game(shape);
        X01GameWriter::saveInTransaction(*bench.store, {{}, game, bench.user});
        auto rows = statistics.toEntities(playersOf(game), game, bench.user);
        bench.store->box<X01PlayerAggStatsModel>().putMany(rows);
      }
    });
  }
}

// A store of `size` typical games with its repositories, for the scaling figures; commits are not
// flushed.
struct ScaleStore {
  BenchStore bench;
  X01GamesRepositoryImpl games{bench.holder};

  explicit ScaleStore(int size) : bench("repo_bench_scale_", false) { addTypicalGames(bench, 0, size); }
};

}  // namespace

int main(int argc, char** argv) {
  auto wanted = [&](std::string_view part) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i) {
      if (part == argv[i]) return true;
    }
    return false;
  };
  int status = 0;
  const testing::X01GameShape big{.setsPlayed = 5, .legsPerSet = 5, .visitsPerLeg = 8};
  if (wanted("players")) {
    BenchStore players("repo_bench_players_");
    status |= benchPlayers(players.holder, players.user);
  }
  if (wanted("atc")) {
    BenchStore atc("repo_bench_atc_");
    status |= benchAtcGames(atc.holder, atc.user);
    status |= benchAtcStatsScaling();
  }
  if (wanted("cricket")) status |= benchCricket();
  if (wanted("games_list")) status |= benchGamesList();
  if (wanted("stamping")) status |= benchStamping();

  // The scaling figures: three stores, measured in turns so that a change of the machine's load
  // falls on all three alike.
  if (wanted("scale")) {
    std::vector<std::unique_ptr<ScaleStore>> stores;
    for (int size : {1'000, 10'000, 50'000}) stores.push_back(std::make_unique<ScaleStore>(size));
    std::vector<std::vector<double>> save(stores.size()), page(stores.size());
    for (int round = 0; round < 31; ++round) {
      const X01Game game = testing::makeX01Game(big);
      for (std::size_t i = 0; i < stores.size(); ++i) {
        auto& s = *stores[i];
        save[i].push_back(cpuMs([&] {
          if (s.games.save(game, s.bench.user).result() == 0) status = 1;
        }));
        page[i].push_back(cpuMs([&] {
          if (s.games.findPage(PageQuery{1, {}, 0, 20}, s.bench.user).result().games.size() != 20) status = 1;
        }));
      }
    }
    std::printf(
        "save_1k_ms=%.2f save_10k_ms=%.2f save_50k_ms=%.2f page20_1k_ms=%.2f page20_10k_ms=%.2f "
        "page20_50k_ms=%.2f\n",
        median(save[0]), median(save[1]), median(save[2]), median(page[0]), median(page[1]), median(page[2]));

    // Opening checks every tree page of the data file, so it grows with the store: the median of
    // opening a copy of each one's file (the store itself stays open), the copy in the page cache.
    std::vector<double> open(stores.size());
    for (std::size_t i = 0; i < stores.size(); ++i) {
      const std::filesystem::path copy = stores[i]->bench.dir / "reopened";
      std::filesystem::create_directories(copy);
      std::filesystem::copy_file(stores[i]->bench.dir / "data.mdb", copy / "data.mdb");
      std::vector<double> runs;
      for (int run = 0; run < 5; ++run) {
        runs.push_back(timeMs([&] { objectstore::Store::open(buildStoreModel(), {.directory = copy}); }));
      }
      open[i] = median(runs);
    }
    std::printf(
        "open_1k_ms=%.1f open_10k_ms=%.1f open_50k_ms=%.1f file_50k_mb=%.0f\n", open[0], open[1], open[2],
        static_cast<double>(std::filesystem::file_size(stores[2]->bench.dir / "data.mdb")) / (1 << 20));
  }

  if (wanted("save")) {
    BenchStore bench("repo_bench_");
    auto& store = bench.store;
    const User& user = bench.user;
    X01GamesRepositoryImpl games(bench.holder);
    addTypicalGames(bench, 0, 10'000);

    constexpr int kRuns = 15;
    std::vector<double> save, commit, resave, load;
    for (int i = 0; i < kRuns; ++i) {
      const X01Game game = testing::makeX01Game(big);
      std::int64_t id = 0;
      save.push_back(timeMs([&] { id = games.save(game, user).result(); }));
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

    const auto [count, page] = countAndPageMs(games, user, 10'000 + kRuns, status);
    std::printf("save_ms=%.2f commit_ms=%.2f resave_ms=%.2f load_ms=%.2f page_ms=%.1f count_ms=%.2f\n",
                median(save), median(commit), median(resave), median(load), page, count);
  }
  if (wanted("views")) status |= benchListViews();
  return status;
}
