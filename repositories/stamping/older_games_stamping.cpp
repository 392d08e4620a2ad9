/*
 * Gives a stamp to the saved games that have none, in small write transactions on the store's
 * worker, driven by a thread of its own that rests between them. A read transaction first lists
 * the unstamped games of each type; the thread then sends them in batches, and each batch updates
 * a kept record in the same transaction as its stamps. The record says up to which id a type is
 * done and which games were left as damaged, so a later start skips both. Type numbers follow the
 * order of GameTypes throughout.
 */
#include "repositories/stamping/older_games_stamping.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "domain/enums.h"
#include "domain/game.h"
#include "domain/game_types.h"
#include "platform/logging/app_logger.h"
#include "platform/objectstore/kept_values.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/table_reader.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_stored_game.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/row_by_row_read.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_stored_game.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"

namespace qv {
namespace {

// Leads from a game type to its stored form, from which findOf and stampOf take the row and mapper
// types.
template <class Game>
using StoredOf = typename GamesStoreOf<Game>::Repository::Stored;

// The record's name in the data file and its layout, both stored data that must never change:
// version 2, the number of entries, then by entry the length of the game type's stored name in one
// byte, the name, its through, stamped, the count of left and the left ids, each number in 8 bytes
// (the count in 4), in the machine's order as the store keeps its numbers. Version 1, which earlier
// revisions wrote, holds the entries without names, by their place in kVersion1Types.
constexpr char kRecordName[] = "older-games-stamping";
constexpr std::uint8_t kRecordVersion = 2;
constexpr std::uint8_t kVersion1 = 1;
// The order is part of version 1: its second entry, for example, is read as cricket's.
constexpr std::string_view kVersion1Types[] = {"x01", "cricket", "aroundTheClock"};

// Appends the bytes of the value as they lie in memory; memcpy because the place need not be
// aligned.
template <class T>
void putNumber(std::vector<std::uint8_t>& out, T value) {
  const auto at = out.size();
  out.resize(at + sizeof(T));
  std::memcpy(out.data() + at, &value, sizeof(T));
}

// Moves `at` past the number, or returns false and changes nothing when too few bytes are left.
// `at` must not lie past the end, or the unsigned subtraction would wrap.
template <class T>
bool takeNumber(const std::vector<std::uint8_t>& in, std::size_t& at, T& value) {
  if (in.size() - at < sizeof(T)) return false;
  std::memcpy(&value, in.data() + at, sizeof(T));
  at += sizeof(T);
  return true;
}

// Reads one entry after its name. The count of left ids is checked against the remaining bytes
// before the resize, so a damaged count cannot ask for a huge list: a count of 3 with 16 bytes
// left fails, as 16 / 8 is 2.
bool takeEntry(const std::vector<std::uint8_t>& in, std::size_t& at, StampingRecord::OfType& type) {
  std::uint32_t left = 0;
  if (!takeNumber(in, at, type.through) || !takeNumber(in, at, type.stamped) || !takeNumber(in, at, left) ||
      (in.size() - at) / sizeof(std::int64_t) < left)
    return false;
  type.left.resize(left);
  for (std::int64_t& id : type.left) takeNumber(in, at, id);
  // Lookups in this list are binary searches, so an unsorted one makes the record unreadable.
  return std::is_sorted(type.left.begin(), type.left.end());
}

// Accepts a record only as a whole: an unknown version, a short entry or a left-over byte gives
// nothing, not a partial record.
std::optional<StampingRecord> decodeRecord(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 2 || (bytes[0] != kRecordVersion && bytes[0] != kVersion1)) return std::nullopt;
  const bool named = bytes[0] == kRecordVersion;
  // Version 1 entries are named by index, so the count may not exceed the table.
  if (!named && bytes[1] > std::size(kVersion1Types)) return std::nullopt;
  StampingRecord record;
  std::size_t at = 2;
  for (std::size_t entry = 0; entry < bytes[1]; ++entry) {
    std::string name(named ? "" : kVersion1Types[entry]);
    if (named) {
      std::uint8_t length = 0;
      if (!takeNumber(bytes, at, length) || bytes.size() - at < length) return std::nullopt;
      name.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
      at += length;
    }
    if (!takeEntry(bytes, at, record.types[name])) return std::nullopt;
  }
  // The size check also catches a repeated name: two entries called x01 make one map entry against
  // a count of 2.
  if (at != bytes.size() || record.types.size() != bytes[1]) return std::nullopt;
  return record;
}

// The index comes from counting through GameTypes, so that list and the names of GameType must
// keep the same order; otherwise one type's progress would be kept under another's name.
std::string_view storedNameOf(std::size_t type) { return EnumInfo<GameType>::kNames.at(type); }

bool isIn(const std::vector<std::int64_t>& sorted, std::int64_t id) {
  return std::binary_search(sorted.begin(), sorted.end(), id);
}

// Adds one element to each list in `found`, even when the ids cannot be listed, so that the
// position in these lists stays the type's number.
template <class S>
void findOf(objectstore::Store& store, const StampingRecord::OfType& done, UnstampedGames& found) {
  using Row = typename S::Game;
  constexpr int slot = Row::Slots::rowsStamp;
  const std::uint32_t entity = store.box<Row>().entityId();
  std::vector<std::int64_t>& ids = found.ids.emplace_back();
  std::vector<std::int64_t>& unreadable = found.unreadable.emplace_back();
  std::int64_t& held = found.held.emplace_back(0);
  std::int64_t& through = found.through.emplace_back(done.through);
  std::vector<std::int64_t> listed;
  // From the keys alone, so that a game row (or any other) that fails its check hides no other.
  const bool read = readPastDamage(
      store,
      [&] {
        // The ids must come in ascending order: back() is taken as the highest, and the searches
        // below are binary.
        listed = store.idsRaw(entity);
        return true;
      },
      [](const std::exception_ptr&) { return false; });
  found.listed.push_back(read);
  if (!read) return;
  if (!listed.empty()) through = std::max(through, listed.back());
  // Games left earlier but deleted since are not counted.
  for (const std::int64_t id : done.left) found.leftStored += isIn(listed, id) ? 1 : 0;
  // Only ids above the recorded one are looked at: with 40 recorded and 12, 38, 41 and 45 listed,
  // just 41 and 45 are read.
  for (auto it = std::upper_bound(listed.begin(), listed.end(), done.through); it != listed.end(); ++it) {
    // A left game can lie above the recorded id, as batches record their left games before the
    // type is finished.
    if (isIn(done.left, *it)) continue;
    readPastDamage(
        store,
        [&] {
          const auto bytes = store.getRaw(entity, *it);
          if (!bytes) return;
          // Looks at the stamp's slot alone, without building the row; whether the whole game
          // reads is found out in stampOf.
          if (objectstore::TableReader(*bytes).readOptionalInt64(slot)) {
            ++held;
          } else {
            ids.push_back(*it);
          }
        },
        [&](const std::exception_ptr&) { unreadable.push_back(*it); });
  }
}

// Takes the ids in order until they or the time budget run out. `taken` also counts games that are
// gone or already stamped, as the caller moves on by that number.
template <class S>
StampedGames stampOf(objectstore::Store& store, const GamesToStamp& games) {
  using Row = typename S::Game;
  const auto began = std::chrono::steady_clock::now();
  auto& box = store.box<Row>();
  const typename S::Mapper mapper;
  StampedGames done;
  for (const std::int64_t id : games.ids) {
    // The first game is taken whatever the budget; otherwise a batch could take none and run()
    // would send it again without end.
    if (done.taken > 0 &&
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count() >=
            games.budgetMs)
      break;
    ++done.taken;
    std::optional<Row> row = readPastDamage(
        store,
        [&] {
          std::optional<Row> read = box.readInTransaction(id);
          // The result is dropped: the conversion runs only so that a game that does not read
          // whole throws before it gets a stamp.
          if (read && !read->rowsStamp) mapper.toDomain(*read);
          return read;
        },
        [&](const std::exception_ptr& damage) -> std::optional<Row> {
          // Leaves the whole transaction, so the games stamped earlier in this batch are undone
          // too and go again.
          throw DamagedGameToStamp(id, damage);
        });
    if (!row || row->rowsStamp) continue;
    row->rowsStamp = mapper.readRowsStamp(*row);
    box.putInTransaction(*row, objectstore::PutMode::update);
    ++done.stamped;
  }
  return done;
}

// What a run leaves in the log: one line.
void logOutcome(const StampingOutcome& outcome, std::int64_t stampedBefore, std::int64_t leftBefore,
                bool complete, const std::exception_ptr& firstDamage, const std::exception_ptr& failure) {
  // The totals include earlier runs: 120 stamped before and 30 in this run read as "150 stamped
  // (30 now)".
  const std::string counts =
      std::to_string(stampedBefore + outcome.stamped) + " stamped (" + std::to_string(outcome.stamped) +
      " now), " + std::to_string(leftBefore + outcome.damaged) + " left unstamped as they do not " +
      "read whole (" + std::to_string(outcome.damaged) + " now)";
  // Tested first, because a failed run is also incomplete and its error would otherwise go
  // unlogged.
  if (failure) {
    appLogger().warning(
        "the stamping of games saved before the stamp of their rows stopped, the next start "
        "goes on: " +
            counts,
        failure);
  } else if (!complete) {
    appLogger().info(
        "the stamping of games saved before the stamp of their rows stopped, the next start "
        "goes on: " +
        counts);
  } else if (outcome.damaged > 0) {
    appLogger().warning("the games saved before the stamp of their rows are stamped: " + counts +
                            "; the first of those left:",
                        firstDamage);
  } else {
    appLogger().info("the games saved before the stamp of their rows are stamped: " + counts);
  }
}

}  // namespace

// No record and one that does not decode both give an empty record, which means starting from the
// first id again.
StampingRecord StampingRecord::readInTransaction(objectstore::Store& store) {
  const std::optional<std::vector<std::uint8_t>> bytes = objectstore::keptValue(store, kRecordName);
  if (!bytes) return {};
  return decodeRecord(*bytes).value_or(StampingRecord{});
}

// Makes a blank entry for a type that has none and returns a reference for changing it; entryOf
// only reads and returns a copy.
StampingRecord::OfType& StampingRecord::of(std::size_t type) {
  const std::string_view name = storedNameOf(type);
  const auto it = types.find(name);
  return it != types.end() ? it->second : types[std::string(name)];
}

StampingRecord::OfType StampingRecord::entryOf(std::size_t type) const {
  const auto it = types.find(storedNameOf(type));
  return it != types.end() ? it->second : OfType();
}

// Writes version 2 whatever version was read, and keeps entries whose name matches no present
// type. The number of types and each name's length must fit in one byte. An entry named x01 with
// one left id makes a record of 2 + 1 + 3 + 8 + 8 + 4 + 8 = 34 bytes.
void StampingRecord::writeInTransaction(objectstore::Store& store) const {
  std::vector<std::uint8_t> bytes{kRecordVersion, static_cast<std::uint8_t>(types.size())};
  for (const auto& [name, type] : types) {
    putNumber(bytes, static_cast<std::uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    putNumber(bytes, type.through);
    putNumber(bytes, type.stamped);
    putNumber(bytes, static_cast<std::uint32_t>(type.left.size()));
    for (const std::int64_t id : type.left) putNumber(bytes, id);
  }
  objectstore::keepValue(store, kRecordName, bytes);
}

// Carries the id, by which run() takes the game out of its batch, and the original error for the
// log.
DamagedGameToStamp::DamagedGameToStamp(std::int64_t id, std::exception_ptr error)
    : id_(id),
      error_(std::move(error)),
      what_("the game " + std::to_string(id) + " saved before the stamp of its rows does not read whole") {}

// Counts the games to stamp, not the unreadable ones.
std::size_t UnstampedGames::size() const {
  std::size_t n = 0;
  for (const auto& of : ids) n += of.size();
  return n;
}

UnstampedGames OlderGamesStamp::findUnstampedInTransaction(objectstore::Store& store, const bool&) {
  UnstampedGames found;
  // A record that does not read is as none: every game is looked at again.
  found.record = readPastDamage(
      store, [&] { return StampingRecord::readInTransaction(store); },
      [](const std::exception_ptr&) { return StampingRecord(); });
  std::size_t type = 0;
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    findOf<StoredOf<Game>>(store, found.record.entryOf(type++), found);
  });
  return found;
}

// Stamps one batch and updates the record in the same transaction, so the record cannot claim
// stamps that were not committed.
StampedGames OlderGamesStamp::stampInTransaction(objectstore::Store& store, const GamesToStamp& games) {
  StampedGames done;
  std::size_t type = 0;
  // Turns the type's number at run time into the matching template instance.
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    if (type++ == games.type) done = stampOf<StoredOf<Game>>(store, games);
  });
  // Written afresh where it does not read: what it held is only work saved.
  StampingRecord record = readPastDamage(
      store, [&] { return StampingRecord::readInTransaction(store); },
      [](const std::exception_ptr&) { return StampingRecord(); });
  StampingRecord::OfType& entry = record.of(games.type);
  entry.stamped += done.stamped;
  if (!games.left.empty()) {
    entry.left.insert(entry.left.end(), games.left.begin(), games.left.end());
    std::sort(entry.left.begin(), entry.left.end());
    // Sorted and without duplicates, as decoding and the binary searches require.
    entry.left.erase(std::unique(entry.left.begin(), entry.left.end()), entry.left.end());
  }
  // Ids up to `through` are not looked at again, so it moves only once the batch was taken in
  // full, not when the budget cut it short. Batches before a type's last carry 0 and never move
  // it.
  if (done.taken == games.ids.size() && games.through > entry.through) {
    entry.through = games.through;
    entry.stamped += games.held;
  }
  record.writeInTransaction(store);
  return done;
}

OlderGamesStamping::OlderGamesStamping(std::shared_ptr<DatabaseHolderContract> holder)
    : OlderGamesStamping(std::move(holder), Options()) {}

OlderGamesStamping::OlderGamesStamping(std::shared_ptr<DatabaseHolderContract> holder, Options options)
    : holder_(std::move(holder)), options_(options) {
  // With 0 each batch would be empty and the loop in run() would never get past the first game.
  if (options_.gamesPerTransaction == 0) options_.gamesPerTransaction = 1;
}

// The thread uses this object's members, so it must have ended before they go; asking it to stop
// first cuts its rest short.
OlderGamesStamping::~OlderGamesStamping() {
  stop();
  if (thread_.joinable()) thread_.join();
}

// Starts the thread once; later calls return the future of the same run. The check takes no lock,
// so calls must not overlap. After stop() a first start still searches but sends no batch, as the
// request is not reset.
QFuture<StampingOutcome> OlderGamesStamping::start() {
  if (!promise_) {
    promise_ = std::make_shared<QPromise<StampingOutcome>>();
    promise_->start();
    thread_ = std::thread([this] { run(); });
  }
  return promise_->future();
}

// Only asks and does not wait: a transaction under way is finished first. The flag is set under
// the mutex so that a thread about to wait cannot miss the wake-up.
void OlderGamesStamping::stop() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  wake_.notify_all();
}

// Waits `ms`, or less when asked to stop; false once a stop was asked.
bool OlderGamesStamping::rest(double ms) {
  std::unique_lock lock(mutex_);
  // The condition is checked before waiting, so rest(0) serves as a plain test for a stop, and a
  // spurious wake-up does not end the rest early.
  wake_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] { return stopRequested_; });
  return !stopRequested_;
}

// The thread's body: one search, then batch after batch for each type in turn. Each get() blocks
// this thread until the worker is done and rethrows here what the transaction threw.
void OlderGamesStamping::run() {
  StampingOutcome outcome;
  std::int64_t stampedBefore = 0;
  std::int64_t leftBefore = 0;
  bool complete = false;
  std::exception_ptr firstDamage;
  std::exception_ptr failure;
  try {
    UnstampedGames found = holder_->store()
                               ->runInWorkerTransaction(objectstore::TxMode::read,
                                                        &OlderGamesStamp::findUnstampedInTransaction, true)
                               .get();
    // A type whose ids could not be listed is skipped, and the run then does not count as
    // complete.
    complete = std::find(found.listed.begin(), found.listed.end(), false) == found.listed.end();
    for (const auto& [name, type] : found.record.types) stampedBefore += type.stamped;
    leftBefore = found.leftStored;
    for (std::size_t type = 0; type < found.ids.size() && !outcome.stopped; ++type) {
      std::vector<std::int64_t>& ids = found.ids[type];
      // The first batch of a type takes along the rows the search could not read, to be recorded
      // as left.
      GamesToStamp batch{.type = type, .left = found.unreadable[type], .budgetMs = options_.transactionMs};
      outcome.damaged += static_cast<std::int64_t>(batch.left.size());
      // A type whose record is up to date needs no transaction at all.
      bool due = found.listed[type] && (!ids.empty() || !batch.left.empty() ||
                                        found.through[type] > found.record.entryOf(type).through);
      // A type can be due without any ids; a single empty batch then writes its left games or its
      // new highest id.
      for (std::size_t next = 0; due;) {
        if (!rest(0)) {
          outcome.stopped = true;
          break;
        }
        const std::size_t end = std::min(ids.size(), next + options_.gamesPerTransaction);
        batch.ids.assign(ids.begin() + static_cast<std::ptrdiff_t>(next),
                         ids.begin() + static_cast<std::ptrdiff_t>(end));
        // Only the batch that reaches the end carries the highest id: 25 games at 10 per
        // transaction send 0, 0 and then that id.
        batch.through = end == ids.size() ? found.through[type] : 0;
        batch.held = end == ids.size() ? found.held[type] : 0;
        const auto began = std::chrono::steady_clock::now();
        try {
          const StampedGames done = holder_->store()
                                        ->runInWorkerTransaction(objectstore::TxMode::write,
                                                                 &OlderGamesStamp::stampInTransaction, batch)
                                        .get();
          outcome.stamped += done.stamped;
          // Goes on after the last game taken: if the budget stopped a batch of 10 after 4, the
          // next one begins with the fifth.
          next += done.taken;
          if (next == ids.size()) stampedBefore += batch.held;
          // Cleared only after a commit; until then the left games go along with each new try.
          batch.left.clear();
          due = next < ids.size();
        } catch (const DamagedGameToStamp& damaged) {
          // Nothing of the transaction was written: it goes again without the game, which the
          // record then keeps as left.
          ++outcome.damaged;
          if (!firstDamage) firstDamage = damaged.error();
          batch.left.push_back(damaged.id());
          // `due` stays true even if this was the last id, so one more batch goes out and records
          // the game as left.
          ids.erase(std::find(ids.begin() + static_cast<std::ptrdiff_t>(next), ids.end(), damaged.id()));
        }
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
        // The rest grows with the work: at restPerWork 2, a transaction of 30 ms is followed by 60
        // ms of rest. A stop asked after a type's last batch does not mark the run as stopped
        // here; the next type with work notices it.
        if (!rest(took.count() * options_.restPerWork) && due) {
          outcome.stopped = true;
          break;
        }
      }
    }
  } catch (...) {
    // A store that closes or fails: the next start goes on from what was committed.
    outcome.stopped = true;
    failure = std::current_exception();
  }
  if (outcome.stopped) complete = false;
  logOutcome(outcome, stampedBefore, leftBefore, complete, firstDamage, failure);
  // A failure is not passed to the future: whoever waits gets the counts so far with `stopped`
  // set, and the error is only in the log.
  promise_->addResult(outcome);
  promise_->finish();
}

}  // namespace qv
