#pragma once

#include <QFuture>
#include <QPromise>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

class DatabaseHolderContract;
namespace objectstore {
class Store;
}

// The games a store holds without a stamp of their rows, by game type in GameTypes' order.
struct UnstampedGames {
  std::vector<std::vector<std::int64_t>> ids;
  std::size_t size() const;
};

// A few games of one type to stamp in one write transaction.
struct GamesToStamp {
  std::size_t type = 0;  // the game's place in GameTypes
  std::vector<std::int64_t> ids;
};

// What a run of the stamping did.
struct StampingOutcome {
  std::int64_t stamped = 0;
  // Games left unstamped because they do not read whole (or their own row cannot be read).
  std::int64_t damaged = 0;
  // Stopped before every game was stamped (asked to, or the store failed or closed).
  bool stopped = false;
};

// The transaction bodies of the stamping; each runs in one transaction on the store's worker.
struct OlderGamesStamp {
  // Every game row's stamp field in one pass over the game rows' own tables (a read transaction).
  // A game row that fails its check is left out, as a games page leaves it out.
  static UnstampedGames findUnstampedInTransaction(objectstore::Store& store, const bool&);

  // In one write transaction: each game still stored without a stamp is read whole and its game row
  // alone written again with the stamp a save of the rows read would give. A game saved meanwhile
  // holds a stamp of its own and is left as it is. Returns how many were stamped. A game that does
  // not read whole throws DamagedGameToStamp naming it, and nothing of the transaction is written.
  static std::int64_t stampInTransaction(objectstore::Store& store, const GamesToStamp& games);
};

// Thrown by OlderGamesStamp::stampInTransaction for a game that reads as damaged; `error` is why.
struct DamagedGameToStamp {
  std::int64_t id = 0;
  std::exception_ptr error;
};

// Stamps, in the background, every game a store holds without a stamp of its rows that reads
// whole, so that a game saved before the stamp is checked as a game saved today is: a game that
// later loses rows below it reads as damaged. A game that does not read whole is left unstamped and
// still reads damaged. Runs on a thread of its own, handing the store's worker a few games per write
// transaction and resting between them (a multiple of the time the last one took), so that a save
// or a page read waits at most one small transaction. A kill at any point loses nothing: each
// transaction commits whole or not at all, and the next run finds what is left.
// Made, started and stopped on one thread; the store comes from the holder at every transaction.
class OlderGamesStamping {
 public:
  struct Options {
    // About 1.5 ms of the worker's time for typical X01 games, commit included.
    std::size_t gamesPerTransaction = 4;
    // The rest after each transaction, in multiples of the time it took on the worker: the worker is
    // free twelve thirteenths of the time, so that a page read seldom meets a transaction of the
    // stamping (about 25 s for 5,000 games).
    double restPerWork = 12.0;
  };

  explicit OlderGamesStamping(std::shared_ptr<DatabaseHolderContract> holder);
  OlderGamesStamping(std::shared_ptr<DatabaseHolderContract> holder, Options options);
  // Stops and waits for the transaction under way, if any.
  ~OlderGamesStamping();
  OlderGamesStamping(const OlderGamesStamping&) = delete;
  OlderGamesStamping& operator=(const OlderGamesStamping&) = delete;

  // Starts the run once; the future finishes with its outcome when every game found is stamped or
  // left as damaged, or when it stops. Never fails.
  QFuture<StampingOutcome> start();
  // Asks the run to stop after the transaction under way; returns at once.
  void stop();

 private:
  void run();
  bool rest(double ms);

  std::shared_ptr<DatabaseHolderContract> holder_;
  Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopRequested_ = false;
  std::shared_ptr<QPromise<StampingOutcome>> promise_;
  std::thread thread_;
};

}  // namespace qv
