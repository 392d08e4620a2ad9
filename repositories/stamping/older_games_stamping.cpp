#include "repositories/stamping/older_games_stamping.h"

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "domain/game.h"
#include "domain/game_types.h"
#include "platform/logging/app_logger.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/store_schema.h"
#include "platform/objectstore/table_reader.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_stored_game.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/stored_damage.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_stored_game.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"

namespace qv {
namespace {

template <class Game>
using StoredOf = typename GamesStoreOf<Game>::Repository::Stored;

// The slot of the game row's stamp in the stored table, found by the field's name in the schema.
int rowsStampSlot(objectstore::Store& store, std::uint32_t entity) {
  for (const objectstore::PropertySchema& property : store.entitySchema(entity).properties)
    if (property.name == "rowsStamp") return static_cast<int>(property.id.id) - 1;
  throw std::logic_error("the game rows of entity " + std::to_string(entity) + " hold no stamp");
}

template <class S>
std::vector<std::int64_t> unstampedOf(objectstore::Store& store) {
  using Row = typename S::Game;
  const std::uint32_t entity = store.box<Row>().entityId();
  const int slot = rowsStampSlot(store, entity);
  std::vector<std::int64_t> ids;
  try {
    store.visitAllRaw(entity, [&](std::int64_t id, std::span<const std::uint8_t> bytes) {
      if (!objectstore::TableReader(bytes).readOptionalInt64(slot)) ids.push_back(id);
      return true;
    });
    return ids;
  } catch (const std::exception& e) {
    if (!isStoredDataDamage(e)) throw;
  }
  // A game row that fails its check stopped the pass: each of the users' games on its own.
  store.renewReadTransaction();
  ids.clear();
  const auto userProperty = S::GameQuery::user().property().id.id;
  for (const UserModel& user : store.box<UserModel>().getAll()) {
    for (const std::int64_t id : store.backlinkIds(entity, userProperty, user.id)) {
      try {
        const auto bytes = store.getRaw(entity, id);
        if (bytes && !objectstore::TableReader(*bytes).readOptionalInt64(slot)) ids.push_back(id);
      } catch (const std::exception& e) {
        if (!isStoredDataDamage(e)) throw;
        store.renewReadTransaction();
      }
    }
  }
  return ids;
}

template <class S>
std::int64_t stampOf(objectstore::Store& store, const std::vector<std::int64_t>& ids) {
  using Row = typename S::Game;
  auto& box = store.box<Row>();
  const typename S::Mapper mapper;
  std::int64_t stamped = 0;
  for (const std::int64_t id : ids) {
    std::optional<Row> row;
    try {
      row = box.readInTransaction(id);
      if (!row || row->rowsStamp) continue;
      mapper.toDomain(*row);
    } catch (const std::exception& e) {
      if (!isStoredDataDamage(e)) throw;
      throw DamagedGameToStamp{id, std::current_exception()};
    }
    row->rowsStamp = mapper.readRowsStamp(*row);
    box.putInTransaction(*row, objectstore::PutMode::update);
    ++stamped;
  }
  return stamped;
}

}  // namespace

std::size_t UnstampedGames::size() const {
  std::size_t n = 0;
  for (const auto& of : ids) n += of.size();
  return n;
}

UnstampedGames OlderGamesStamp::findUnstampedInTransaction(objectstore::Store& store, const bool&) {
  UnstampedGames found;
  GameTypes::forEach(
      [&]<class Game>(std::type_identity<Game>) { found.ids.push_back(unstampedOf<StoredOf<Game>>(store)); });
  return found;
}

std::int64_t OlderGamesStamp::stampInTransaction(objectstore::Store& store, const GamesToStamp& games) {
  std::int64_t stamped = 0;
  std::size_t type = 0;
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    if (type++ == games.type) stamped = stampOf<StoredOf<Game>>(store, games.ids);
  });
  return stamped;
}

OlderGamesStamping::OlderGamesStamping(std::shared_ptr<DatabaseHolderContract> holder)
    : OlderGamesStamping(std::move(holder), Options()) {}

OlderGamesStamping::OlderGamesStamping(std::shared_ptr<DatabaseHolderContract> holder, Options options)
    : holder_(std::move(holder)), options_(options) {
  if (options_.gamesPerTransaction == 0) options_.gamesPerTransaction = 1;
}

OlderGamesStamping::~OlderGamesStamping() {
  stop();
  if (thread_.joinable()) thread_.join();
}

QFuture<StampingOutcome> OlderGamesStamping::start() {
  if (!promise_) {
    promise_ = std::make_shared<QPromise<StampingOutcome>>();
    promise_->start();
    thread_ = std::thread([this] { run(); });
  }
  return promise_->future();
}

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
  wake_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] { return stopRequested_; });
  return !stopRequested_;
}

void OlderGamesStamping::run() {
  StampingOutcome outcome;
  try {
    UnstampedGames found = holder_->store()
                               ->runInWorkerTransaction(objectstore::TxMode::read,
                                                        &OlderGamesStamp::findUnstampedInTransaction, true)
                               .get();
    for (std::size_t type = 0; type < found.ids.size(); ++type) {
      std::vector<std::int64_t>& ids = found.ids[type];
      for (std::size_t next = 0; next < ids.size();) {
        if (!rest(0)) {
          outcome.stopped = true;
          break;
        }
        GamesToStamp batch{type, {}};
        for (; next < ids.size() && batch.ids.size() < options_.gamesPerTransaction; ++next)
          batch.ids.push_back(ids[next]);
        // A game that does not read whole leaves its transaction unwritten; the others go again.
        while (!batch.ids.empty()) {
          const auto began = std::chrono::steady_clock::now();
          try {
            outcome.stamped += holder_->store()
                                   ->runInWorkerTransaction(objectstore::TxMode::write,
                                                            &OlderGamesStamp::stampInTransaction, batch)
                                   .get();
            batch.ids.clear();
          } catch (const DamagedGameToStamp& damaged) {
            ++outcome.damaged;
            std::erase(batch.ids, damaged.id);
            appLogger().warning(
                "a game (id " + std::to_string(damaged.id) +
                    ") saved before the stamp of its rows does not read whole and is left unstamped",
                damaged.error);
          }
          const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
          if (!rest(took.count() * options_.restPerWork)) break;
        }
      }
      if (outcome.stopped) break;
    }
  } catch (...) {
    // A store that closes or fails: the next start goes on from what was committed.
    outcome.stopped = true;
    appLogger().warning("the stamping of games saved before the stamp of their rows stopped",
                        std::current_exception());
  }
  {
    std::lock_guard lock(mutex_);
    if (stopRequested_) outcome.stopped = true;
  }
  promise_->addResult(outcome);
  promise_->finish();
}

}  // namespace qv
