#pragma once

#include <QFuture>
#include <QPromise>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qv {

class DatabaseHolderContract;
namespace objectstore {
class Store;
}

// What the stamping has done on a store, kept in its data file (objectstore/kept_values.h) and
// written in the transactions that stamp, so that it is as durable as the stamps. One entry per game
// type, by the type's stored name (EnumInfo<GameType>), so that a game type put anywhere in
// GameTypes keeps its own entry. A recovery writes a store without it: the next start looks at every
// game again once.
struct StampingRecord {
  struct OfType {
    // Every game of the type with an id up to this one holds a stamp or is among `left`: a later
    // start reads none of them. 0 until a run has gone through the games of the type once.
    std::int64_t through = 0;
    // Games gone through that hold the stamp: stamped by a run, or found holding it.
    std::int64_t stamped = 0;
    std::vector<std::int64_t> left;  // ascending: tried and found not to read whole, never tried again
    bool operator==(const OfType&) const = default;
  };
  std::map<std::string, OfType, std::less<>> types;

  // The entry of the game type at this place in GameTypes; made when missing.
  OfType& of(std::size_t type);
  OfType entryOf(std::size_t type) const;

  // Empty when nothing is kept or what is kept is not a record of a known layout.
  static StampingRecord readInTransaction(objectstore::Store& store);
  void writeInTransaction(objectstore::Store& store) const;
};

// The games a store holds without a stamp of their rows, by game type in GameTypes' order, found
// among those a run of the stamping has not gone through yet.
struct UnstampedGames {
  std::vector<std::vector<std::int64_t>> ids;
  // By type: the games whose own row does not read, left unstamped.
  std::vector<std::vector<std::int64_t>> unreadable;
  // By type: the games found holding the stamp.
  std::vector<std::int64_t> held;
  // By type: the highest game id listed, what StampingRecord::OfType::through becomes once `ids`
  // are stamped or left; false where the type's games could not be listed.
  std::vector<std::int64_t> through;
  std::vector<bool> listed;
  StampingRecord record;        // as it was read
  std::int64_t leftStored = 0;  // of the record's left, those still stored
  std::size_t size() const;
};

// The games of one type to stamp from, in one write transaction.
struct GamesToStamp {
  std::size_t type = 0;  // the game's place in GameTypes
  std::vector<std::int64_t> ids;
  // Known not to read whole (or their row not to read): written to the record with the stamps.
  std::vector<std::int64_t> left;
  // Set when `ids` are the type's last: the record's `through` once they are all stamped, and the
  // games found holding the stamp up to it, which the record counts then.
  std::int64_t through = 0;
  std::int64_t held = 0;
  // The transaction stops taking games once it has worked this long (one game at least).
  double budgetMs = 0;
};

// What one stamping transaction did.
struct StampedGames {
  std::size_t taken = 0;  // of GamesToStamp::ids, from the front
  std::int64_t stamped = 0;
};

// What a run of the stamping did.
struct StampingOutcome {
  std::int64_t stamped = 0;
  // Games found this run not to read whole (or their own row not to read), left unstamped.
  std::int64_t damaged = 0;
  // Stopped before every game was stamped (asked to, or the store failed or closed).
  bool stopped = false;
};

// The transaction bodies of the stamping; each runs in one transaction on the store's worker.
struct OlderGamesStamp {
  // The record, then the game rows' stamp fields, reading only the rows of games listed (from the
  // tables' keys) above the record's `through` and not among its `left` (a read transaction).
  static UnstampedGames findUnstampedInTransaction(objectstore::Store& store, const bool&);

  // In one write transaction: each game of `games.ids` in turn, until the budget is spent, still
  // stored without a stamp is read whole and its game row alone written again with the stamp a save
  // of the rows read would give; a game saved meanwhile holds a stamp of its own and is left as it
  // is. The record takes what was stamped and `games.left`. A game that does not read whole throws
  // DamagedGameToStamp naming it, and nothing of the transaction is written.
  static StampedGames stampInTransaction(objectstore::Store& store, const GamesToStamp& games);
};

// Thrown by OlderGamesStamp::stampInTransaction for a game that reads as damaged; `error` is why.
class DamagedGameToStamp : public std::exception {
 public:
  DamagedGameToStamp(std::int64_t id, std::exception_ptr error);
  const char* what() const noexcept override { return what_.c_str(); }
  std::int64_t id() const { return id_; }
  const std::exception_ptr& error() const { return error_; }

 private:
  std::int64_t id_;
  std::exception_ptr error_;
  std::string what_;
};

// Stamps, in the background, every game a store holds without a stamp of their rows that reads
// whole, so that a game saved before the stamp is checked as a game saved today is: a game that
// later loses rows below it reads as damaged. A game that does not read whole is left unstamped and
// still reads damaged; the record keeps it from being read again at a later start, and once every
// game is stamped or left a start reads no game row. Runs on a thread of its own, handing the
// store's worker transactions bounded by time and resting between them (a multiple of the time the
// last one took), so that a save or a page read waits at most one small transaction. A kill at any
// point loses nothing: each transaction commits whole (stamps and record) or not at all, and the
// next run finds what is left. Each run logs one line: what it stamped and left, or why it stopped.
// Made, started and stopped on one thread; the store comes from the holder at every transaction.
class OlderGamesStamping {
 public:
  struct Options {
    // At most this many games per transaction.
    std::size_t gamesPerTransaction = 1000;
    // The work of one transaction before its commit, some twenty-five typical X01 games: each synced
    // commit sends the disk half a megabyte and more, so that one per four games wrote four times as
    // much as these do.
    double transactionMs = 6.0;
    // The rest after each transaction, in multiples of the time it took on the worker: the worker is
    // free twelve thirteenths of the time, so that a page read seldom meets a transaction of the
    // stamping.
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
