/*
 * Checks how work run in a store transaction on a worker hands its outcome back through a future:
 * a result means the writes were committed, an exception undoes them and is rethrown to the
 * waiting caller with its own type. Two wrappers around such futures are checked as well, one that
 * logs a failure and yields zero, one that passes it on under a name without logging. Each test
 * has its own store and captures the log in memory.
 */
#include "repositories/frame/worker_transaction.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "domain/value/mapping_error.h"
#include "platform/logging/app_logger.h"
#include "platform/objectstore/errors.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/write_failure_fallback.h"
#include "tests/objectstore/test_entities.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

using objectstore::Store;
using objectstore::TxMode;

class OwnError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PutArgs {
  std::string title;
  bool fail = false;
};

// Throws only after the put, so that a failing call has a written row to roll back.
std::int64_t putNote(Store& store, const PutArgs& args) {
  Note note;
  note.title = args.title;
  const auto id = store.box<Note>().put(note);
  if (args.fail) throw OwnError("after the put");
  return id;
}

class WorkerTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override { setAppLogSink(std::make_shared<spdlog::sinks::ostream_sink_mt>(log)); }
  // The sink writes into the log member by reference, so it is detached here, before the fixture
  // and its stream are destroyed.
  void TearDown() override { setAppLogSink(nullptr); }

  std::ostringstream log;
  std::unique_ptr<Store> store = openTestStore(makeTempDir("worker"));
};

TEST_F(WorkerTransactionTest, CommitsAndHandsBackTheResult) {
  auto future = runInWorker(*store, TxMode::write, &putNote, PutArgs{"kept"});
  const std::int64_t id = future.result();
  EXPECT_GT(id, 0);
  EXPECT_EQ(store->box<Note>().get(id)->title, "kept");
}

TEST_F(WorkerTransactionTest, AFailureRollsBackAndKeepsItsType) {
  using Thrower = std::function<void()>;
  struct Case {
    const char* name;
    Thrower thrower;
    // EXPECT_THROW needs its type at compile time, so each case brings its own check.
    std::function<void(QFuture<void>&)> expectType;
  };
  const std::vector<Case> cases = {
      {"own error", [] { throw OwnError("own"); },
       [](QFuture<void>& f) { EXPECT_THROW(f.waitForFinished(), OwnError); }},
      {"store state error", [] { throw objectstore::StateError("state"); },
       [](QFuture<void>& f) { EXPECT_THROW(f.waitForFinished(), objectstore::StateError); }},
      {"mapping error", [] { throw MappingError("bad", "cause"); },
       [](QFuture<void>& f) { EXPECT_THROW(f.waitForFinished(), MappingError); }},
  };
  for (const auto& c : cases) {
    auto future = runInWorker(
        *store, TxMode::write,
        [](Store& s, const Thrower& thrower) {
          // Without this put the zero count below would hold even if nothing were rolled back.
          Note note;
          s.box<Note>().put(note);
          thrower();
        },
        c.thrower);
    c.expectType(future);
    EXPECT_EQ(store->box<Note>().count(), 0u) << c.name;
  }

  auto failedPut = runInWorker(*store, TxMode::write, &putNote, PutArgs{"gone", true});
  EXPECT_THROW(failedPut.result(), OwnError);
  EXPECT_EQ(store->box<Note>().count(), 0u);
}

TEST_F(WorkerTransactionTest, TheGameSaveFallbackLogsTheFailureAndYieldsZero) {
  auto failedSave =
      onWriteErrorZero(runInWorker(*store, TxMode::write, &putNote, PutArgs{"x", true}), "save note");
  EXPECT_EQ(failedSave.result(), 0);
  EXPECT_NE(log.str().find("save note"), std::string::npos);
  EXPECT_NE(log.str().find("ERROR"), std::string::npos);

  // Empties the captured text, so the last check sees only what the successful save logs.
  log.str("");
  auto save = onWriteErrorZero(runInWorker(*store, TxMode::write, &putNote, PutArgs{"y"}), "save note");
  EXPECT_GT(save.result(), 0);
  EXPECT_EQ(log.str(), "");
}

TEST_F(WorkerTransactionTest, ANamedFailureReachesTheCallerWithItsEntityAndIsNotLogged) {
  auto failedWrite = onWriteErrorNamed(
      runInWorker(
          *store, TxMode::write, [](Store&, const int&) { throw OwnError("disk full"); }, 0),
      "X01 player statistics of game g1");
  try {
    // Waiting rethrows the stored exception, so the next line runs only if the failure got lost.
    failedWrite.waitForFinished();
    ADD_FAILURE() << "the failure was swallowed";
  } catch (const SaveFailedError& e) {
    EXPECT_EQ(e.entity(), "X01 player statistics of game g1");
    EXPECT_EQ(e.error(), "disk full");
  }
  EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace qv::testing
