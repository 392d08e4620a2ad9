/*
 * Checks how Store transactions commit, roll back and keep apart: nested on one thread, queued on
 * the store's worker, and run by competing threads. Notes are written through the store's box and
 * then counted, so a commit or a rollback shows up as an exact number. Worker results come back
 * through a future or a callback. The threaded test uses promises to hold a write open while a
 * reader runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/objectstore/test_entities.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

using std::chrono_literals::operator""s;
using objectstore::Store;
using objectstore::TxMode;

struct DomainFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
  // runtime_error has no such member, so reading 7 from the caught exception shows that the whole
  // object crossed from the worker, not just its text.
  int code = 7;
};

Note note(std::string title) {
  Note n;
  n.title = std::move(title);
  return n;
}

class TransactionTest : public ::testing::Test {
 protected:
  std::size_t count() { return store->box<Note>().count(); }
  // GoogleTest builds a new fixture object for each test, so no rows carry over. The exact ids and
  // counts below rely on that.
  std::unique_ptr<Store> store = openTestStore(makeTempDir("tx"));
};

TEST_F(TransactionTest, NestedTransactionsJoinTheOuterOne) {
  store->runInTransaction(TxMode::write, [&] {
    Note a = note("a");
    store->box<Note>().put(a);
    store->runInTransaction(TxMode::read,
                            [&] { EXPECT_EQ(count(), 1u) << "a joined read sees the outer write"; });
    store->runInTransaction(TxMode::write, [&] {
      Note b = note("b");
      store->box<Note>().put(b);
    });
  });
  EXPECT_EQ(count(), 2u);

  // The inner write returns normally, so only the outer throw can undo "c". Had the inner one
  // committed by itself, the count would be 3.
  EXPECT_THROW(store->runInTransaction(TxMode::write,
                                       [&] {
                                         store->runInTransaction(TxMode::write, [&] {
                                           Note c = note("c");
                                           store->box<Note>().put(c);
                                         });
                                         throw DomainFailure("outer fails after the inner one returned");
                                       }),
               DomainFailure);
  EXPECT_EQ(count(), 2u) << "the inner write rolled back with the outer transaction";

  store->runInTransaction(TxMode::read, [&] {
    // A read cannot be widened into a write: even an empty nested write throws. The exception is
    // caught inside the outer read, which then ends normally.
    EXPECT_THROW(store->runInTransaction(TxMode::write, [] {}), objectstore::StateError);
  });
}

TEST_F(TransactionTest, WorkerCommitsOnReturnRollsBackOnThrowAndKeepsTheExceptionType) {
  struct Args {
    std::string title;
  };
  auto saved = store->runInWorkerTransaction(
      TxMode::write,
      [](Store& s, const Args& args) {
        Note n = note(args.title);
        return s.box<Note>().put(n);
      },
      Args{"from worker"});
  // The first note in an empty store gets id 1. get() also waits for the worker, so the row is
  // there for the count further down.
  EXPECT_EQ(saved.get(), 1);

  // The body has no return statement, so without the explicit int its type would be deduced as
  // void.
  auto failed = store->runInWorkerTransaction(TxMode::write, [](Store& s) -> int {
    Note n = note("rolled back");
    s.box<Note>().put(n);
    throw DomainFailure("failed on the worker");
  });
  try {
    failed.get();
    ADD_FAILURE() << "no exception";
  } catch (const DomainFailure& e) {
    EXPECT_EQ(e.code, 7);
    EXPECT_STREQ(e.what(), "failed on the worker");
  }
  EXPECT_EQ(count(), 1u);

  // The callback form delivers an error inside the outcome instead of throwing it. The callback
  // writes to this local by reference, so the get() below must wait for it before the scope ends.
  std::promise<objectstore::WorkerOutcome<std::size_t>> outcome;
  store->submitWorkerTransaction(
      TxMode::read, [](Store& s) { return s.box<Note>().count(); },
      [&](objectstore::WorkerOutcome<std::size_t> o) { outcome.set_value(std::move(o)); });
  auto o = outcome.get_future().get();
  EXPECT_FALSE(o.error);
  EXPECT_EQ(o.value, 1u);

  std::promise<objectstore::WorkerOutcome<void>> failedOutcome;
  store->submitWorkerTransaction(
      TxMode::read, [](Store&) { throw DomainFailure("x"); },
      [&](objectstore::WorkerOutcome<void> r) { failedOutcome.set_value(std::move(r)); });
  EXPECT_THROW(std::rethrow_exception(failedOutcome.get_future().get().error), DomainFailure);
}

TEST_F(TransactionTest, WorkerRunsOneTransactionAtATimeInOrder) {
  std::vector<std::future<std::int64_t>> futures;
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  for (int i = 0; i < 20; ++i) {
    futures.push_back(store->runInWorkerTransaction(TxMode::write, [&, i](Store& s) {
      // fetch_add returns the value before the addition, so anything but 0 means another body is
      // still between its two counter updates.
      if (running.fetch_add(1) != 0) overlapped = true;
      Note n = note("n" + std::to_string(i));
      const auto id = s.box<Note>().put(n);
      running.fetch_sub(1);
      return id;
    }));
  }
  // Job 0 must get id 1 and job 19 id 20, which holds only if the jobs ran in the order they were
  // submitted.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(futures[i].get(), i + 1);
  EXPECT_FALSE(overlapped);
}

TEST_F(TransactionTest, ReadersAreNotBlockedByAWriterAndWritersAreSerialised) {
  Note first = note("first");
  store->box<Note>().put(first);
  // writerHolds fires after the put but before the commit, and releaseWriter keeps that
  // transaction open until the reader has finished.
  std::promise<void> writerHolds, releaseWriter;
  auto released = releaseWriter.get_future().share();
  std::thread writer([&] {
    store->runInTransaction(TxMode::write, [&] {
      Note n = note("uncommitted");
      store->box<Note>().put(n);
      writerHolds.set_value();
      released.wait();
    });
  });
  writerHolds.get_future().wait();
  auto reader = std::async(std::launch::async, [&] { return count(); });
  ASSERT_EQ(reader.wait_for(10s), std::future_status::ready) << "a reader waited for the writer";
  EXPECT_EQ(reader.get(), 1u) << "the uncommitted row is not visible";
  releaseWriter.set_value();
  writer.join();
  EXPECT_EQ(count(), 2u);

  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&] {
      for (int i = 0; i < 25; ++i) {
        store->runInTransaction(TxMode::write, [&] {
          Note n = note("w");
          store->box<Note>().put(n);
        });
      }
    });
  }
  for (auto& w : writers) w.join();
  // Two notes from the first half and 4 threads with 25 writes each: 2 + 100 = 102.
  EXPECT_EQ(count(), 102u);
  auto ids = store->box<Note>().query().build().findIds();
  EXPECT_EQ(ids.back(), 102) << "ids stay unique and dense under concurrent writers";
}

}  // namespace
}  // namespace qv::testing
