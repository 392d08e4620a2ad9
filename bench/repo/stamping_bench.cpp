/*
 * Builds a store of games without a stamp, damages some of them, and runs the stamping over it
 * twice. The first run is measured by its time, the process's I/O counters and the store's
 * transaction number, each read before and after; the second shows what a run costs when only
 * damaged games are left. The number damaged is tallied during the fill, because the expected
 * number of stamped games follows from it.
 */
#include "bench/repo/stamping_bench.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/repo/bench_store.h"
#include "platform/objectstore/row_counts_file.h"
#include "repositories/stamping/older_games_stamping.h"
#include "repositories/x01/x01_game_writer.h"
#include "store/schema/entities.h"
#include "tests/support/damaged_row.h"
#include "tests/support/log_capture.h"
#include "tests/support/unstamped_saves.h"
#include "tests/support/x01_game_builder.h"

namespace {

using namespace qv;
using bench::BenchStore;
using bench::timeMs;

// Must be a multiple of 500, as the fill always adds whole batches of 500: ten transactions here.
constexpr int kGames = 5000;

// A count of /proc/self/io so far, in MiB: "write_bytes:" what the process sent to the disk (its
// commits' syncs included), "wchar:" what it handed to write calls (the store writes its pages so).
double ioMb(const std::string& wanted) {
  // Each line is a name with its colon and a number, so the key read by >> keeps the colon and
  // `wanted` must carry it too. An unreadable file or an absent key gives 0.
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == wanted) return static_cast<double>(value) / (1024.0 * 1024.0);
  return 0;
}

// Meaningful as the difference of two readings: the store's transaction number, or 0 when the
// counts cannot be read.
std::uint64_t commitsOf(const BenchStore& bench) {
  const auto counts = objectstore::detail::readRowCounts(bench.dir);
  return counts ? counts->txn : 0;
}

}  // namespace

int benchStamping() {
  int status = 0;
  const BenchStore bench("repo_bench_stamping_");
  auto& store = *bench.store;
  const qv::testing::X01GameShape typical{.setsPlayed = 1, .legsPerSet = 4, .visitsPerLeg = 6};
  std::vector<std::int64_t> ids;
  for (int from = 0; from < kGames; from += 500) {
    store.runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = from; i < from + 500; ++i) {
        qv::testing::X01GameShape shape = typical;
        shape.dateMs += i * 60'000;
        const std::int64_t id =
            X01GameWriter::saveInTransaction(*bench.store, {{}, qv::testing::makeX01Game(shape), bench.user});
        qv::testing::clearRowsStamp<X01GameModel>(*bench.store, id);
        ids.push_back(id);
      }
    });
  }
  // The first branch takes 20 games (7, 257, ... 4757). The second matches 313, but 1507 and 3507
  // already went to the first, so it takes 311. That makes 331 damaged and 4,669 left to stamp;
  // the else keeps a game from being counted twice.
  std::int64_t damaged = 0;
  for (int i = 0; i < kGames; ++i) {
    if (i % 250 == 7) {
      qv::testing::damageStoredRow(*bench.store, bench.store->box<X01GameModel>().entityId(), ids[i]);
      ++damaged;
    } else if (i % 16 == 3) {
      const std::int64_t player = bench.store->runInTransaction(objectstore::TxMode::read, [&] {
        return bench.store->box<X01GameModel>().get(ids[i])->players.begin()->id;
      });
      qv::testing::damageStoredRow(*bench.store, bench.store->box<X01PlayerModel>().entityId(), player);
      ++damaged;
    }
  }

  // What the filling left to write back is not the stamping's.
  ::sync();
  const double writtenBefore = ioMb("write_bytes:");
  const double handedBefore = ioMb("wchar:");
  const std::uint64_t commitsBefore = commitsOf(bench);
  StampingOutcome first;
  // result() blocks until the run ends, and the temporary stamping object lives until the end of
  // the statement, so it outlasts its own run.
  const double firstMs = timeMs([&] { first = OlderGamesStamping(bench.holder).start().result(); });
  const double written = ioMb("write_bytes:") - writtenBefore;
  const double handed = ioMb("wchar:") - handedBefore;
  const std::uint64_t commits = commitsOf(bench) - commitsBefore;
  if (first.stamped != kGames - damaged || first.stopped) status = 1;
  const double storeMb =
      static_cast<double>(std::filesystem::file_size(bench.dir / "data.mdb")) / (1024.0 * 1024.0);
  std::printf(
      "stamping_5k_ms=%.0f stamping_5k_written_mb=%.1f stamping_5k_commits=%llu stamping_5k_stamped=%lld "
      "stamping_5k_handed_mb=%.1f stamping_5k_left=%lld stamping_5k_store_mb=%.1f\n",
      firstMs, written, static_cast<unsigned long long>(commits), static_cast<long long>(first.stamped),
      handed, static_cast<long long>(damaged), storeMb);

  // Capturing starts only now, so the first run's messages are not among the lines counted below.
  qv::testing::LogCapture log;
  StampingOutcome again;
  const double againMs = timeMs([&] { again = OlderGamesStamping(bench.holder).start().result(); });
  std::size_t lines = 0;
  for (const char c : log.messages()) lines += c == '\n' ? 1 : 0;
  // The damaged games still have no stamp, yet this run must neither stamp them nor stop because
  // of them.
  if (again.stamped != 0 || again.stopped) status = 1;
  std::printf("stamping_again_ms=%.1f stamping_again_log_lines=%zu\n", againMs, lines);
  return status;
}
