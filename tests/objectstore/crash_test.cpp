#include <gtest/gtest.h>
#include <lmdb.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/objectstore/row_counts_file.h"
#include "tests/objectstore/test_entities.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

using objectstore::TxMode;

constexpr int kRowsPerTransaction = 5;

// Child: transaction k writes kRowsPerTransaction notes with count k and retitles a note of the one
// before (moving its index entries), then reports k on the pipe.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int reportFd) {
  auto store = openTestStore(dir);
  for (std::int64_t k = 1;; ++k) {
    store->runInTransaction(TxMode::write, [&] {
      for (int i = 0; i < kRowsPerTransaction; ++i) {
        Note n;
        n.count = k;
        n.title = std::string(200, static_cast<char>('a' + k % 26));
        store->box<Note>().put(n);
      }
      if (k > 1) {
        auto earlier = store->box<Note>().get((k - 1) * kRowsPerTransaction);
        earlier->title = "retitled in " + std::to_string(k);
        store->box<Note>().put(*earlier);
      }
    });
    if (::write(reportFd, &k, sizeof(k)) != sizeof(k)) _exit(3);
  }
}

// The number of the newest commit of the store in `dir`, read without opening it as a store.
std::uint64_t lastCommit(const std::filesystem::path& dir) {
  MDB_env* env = nullptr;
  MDB_envinfo info{};
  if (mdb_env_create(&env) == 0 && mdb_env_open(env, dir.c_str(), MDB_RDONLY, 0600) == 0)
    mdb_env_info(env, &info);
  mdb_env_close(env);
  return info.me_last_txnid;
}

// Kills a writer process at random moments; every reopened store holds exactly the whole
// transactions 1..n, with n at least the last one the child saw committed, and indexes that agree
// with its rows.
TEST(CrashTest, KilledWriterLeavesOnlyWholeTransactions) {
  std::mt19937 random(12345);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto dir = makeTempDir("crash");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      writeUntilKilled(dir, fds[1]);
    }
    ::close(fds[1]);
    // Wait for the first commit, then let it run a random while longer.
    std::int64_t acknowledged = 0;
    ASSERT_EQ(::read(fds[0], &acknowledged, sizeof(acknowledged)),
              static_cast<ssize_t>(sizeof(acknowledged)));
    ::usleep(std::uniform_int_distribution<int>(0, 40000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::int64_t k = 0;
    while (::read(fds[0], &k, sizeof(k)) == static_cast<ssize_t>(sizeof(k))) acknowledged = k;
    ::close(fds[0]);

    // The row counts kept beside the file are of the newest commit, or of the one before when the
    // kill fell between the commit and their write; never of a commit that did not happen.
    const auto kept = objectstore::detail::readRowCounts(dir);
    const std::uint64_t newestCommit = lastCommit(dir);
    ASSERT_TRUE(kept);
    EXPECT_LE(kept->txn, newestCommit);
    EXPECT_GE(kept->txn + 1, newestCommit);

    auto store = openTestStore(dir);
    std::map<std::int64_t, int> rowsPerTransaction;
    std::int64_t maxId = 0;
    for (const auto& n : store->box<Note>().getAll()) {
      ++rowsPerTransaction[n.count];
      maxId = std::max(maxId, n.id);
    }
    ASSERT_FALSE(rowsPerTransaction.empty());
    const std::int64_t last = rowsPerTransaction.rbegin()->first;
    EXPECT_GE(last, acknowledged);
    EXPECT_EQ(static_cast<std::int64_t>(rowsPerTransaction.size()), last)
        << "transactions 1..n, none missing";
    for (const auto& [txn, rows] : rowsPerTransaction)
      EXPECT_EQ(rows, kRowsPerTransaction) << "transaction " << txn;
    EXPECT_EQ(maxId, last * kRowsPerTransaction);
    EXPECT_EQ(store->indexDisagreements(), std::vector<std::string>{});
    if (kept->txn == newestCommit) {
      EXPECT_EQ(kept->rows.at(store->box<Note>().entityId()), static_cast<std::uint64_t>(maxId));
    }
    Note next;
    EXPECT_EQ(store->box<Note>().put(next), maxId + 1);
  }
}

}  // namespace
}  // namespace qv::testing
