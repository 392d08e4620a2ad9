#include "app/startup/store_opening.h"

#include <lmdb.h>

#include <QDateTime>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "app/startup/recovered_statistics.h"
#include "domain/game.h"
#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/store_recovery.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/x01/x01_games_store.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The user's row is one small row that every game links to: a recovery that lost it would lose
// every game with it. The single local user is made again under the id the games name.
void putLostUsers(objectstore::Store& store) {
  store.runInTransaction(objectstore::TxMode::write, [&] {
    auto& users = store.box<UserModel>();
    GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
      using S = typename GamesStoreOf<Game>::Repository::Stored;
      const auto userProperty = S::GameQuery::user().property().id.id;
      for (std::int64_t id : store.backlinkTargets(store.box<typename S::Game>().entityId(), userProperty)) {
        if (users.contains(id)) continue;
        UserModel row({.id = id, .uid = generateUid(), .name = "default_user"});
        users.putInTransaction(row, objectstore::PutMode::put);
      }
    });
  });
}

// The games of every user of the recovered store that read back whole, over every game.
std::int64_t wholeGames(const fs::path& directory) {
  auto store = std::shared_ptr<objectstore::Store>(
      objectstore::Store::open(buildStoreModel(), {.directory = directory}));
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(store);
  putLostUsers(*store);
  // A game that lost only its statistics rows gets them back, and reads as recovered.
  putRecoveredStatistics(*store);
  std::vector<User> users;
  store->runInTransaction(objectstore::TxMode::read, [&] {
    for (const UserModel& row : store->box<UserModel>().getAll())
      users.push_back(User({.name = row.name, .id = row.id, .uid = row.uid}));
  });
  const PageQuery all{0, {}, 0, std::numeric_limits<std::int32_t>::max()};
  std::int64_t whole = 0;
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    typename GamesStoreOf<Game>::Repository games(holder);
    for (const User& user : users)
      whole += static_cast<std::int64_t>(games.findPage(all, user).result().games.size());
  });
  return whole;
}

fs::path besideWithSuffix(const fs::path& directory, const std::string& suffix) {
  return directory.parent_path() / (directory.filename().string() + suffix);
}

}  // namespace

std::shared_ptr<objectstore::Store> openAppStore(const QString& directory) {
  objectstore::StoreOptions options;
  options.directory = directory.toStdString();
  options.maxSizeKb = 4194304;
  try {
    return objectstore::Store::open(buildStoreModel(), options);
  } catch (const objectstore::StorageError& e) {
    // The detail names the folder and the cause (read-only, disk full, damaged, not a store): the
    // start-up failure shows it, since the fixed text alone leaves the user nothing to act on.
    const std::string text = std::string(e.what()) + ": " + e.detail();
    if (e.code() == MDB_CORRUPTED) throw DamagedStoreError(text);
    throw std::runtime_error(text);
  } catch (const objectstore::ModelError& e) {
    throw StoreModelError(std::string(e.what()) + ": " + e.detail());
  }
}

QString setDamagedStoreAside(const QString& directory) {
  const fs::path from = directory.toStdString();
  const std::string stamp =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
  fs::path to = besideWithSuffix(from, "-damaged-" + stamp);
  for (int n = 2; fs::exists(to); ++n)
    to = besideWithSuffix(from, "-damaged-" + stamp + "-" + std::to_string(n));
  std::error_code error;
  fs::rename(from, to, error);
  if (error)
    throw std::runtime_error("the damaged store " + from.string() +
                             " could not be moved: " + error.message());
  return QString::fromStdString(to.string());
}

StoreRecoveryOutcome recoverAppStore(const QString& directory, const std::function<void(double)>& progress) {
  const fs::path damaged = directory.toStdString();
  const fs::path copy = besideWithSuffix(damaged, "-recovering");
  fs::remove_all(copy);
  StoreRecoveryOutcome outcome;
  try {
    objectstore::RecoveryOptions options;
    // Reading the games back takes the last part.
    options.progress = [&progress](double share) {
      if (progress) progress(0.9 * share);
    };
    // A user's list of games is made from the game rows: a lost game leaves it and is counted.
    options.listsFromRowsOnly = {"UserModel"};
    const objectstore::RecoveryReport report =
        objectstore::recoverStore(buildStoreModel(), damaged, copy, options);
    // The games the user had come from the row counts kept with the newest commit, else from the
    // damaged file's table of trees; what is not recovered is what did not read back whole.
    std::int64_t held = 0;
    bool known = true;
    GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
      const auto it = report.rowsHeld.find(GamesStoreOf<Game>::kEntity);
      if (it == report.rowsHeld.end()) {
        known = false;
      } else {
        held += static_cast<std::int64_t>(it->second);
      }
    });
    const std::int64_t whole = wholeGames(copy);
    if (whole == 0 && (!known || held > 0))
      throw std::runtime_error(damaged.string() + ": no game could be recovered");
    outcome.countKnown = known;
    outcome.gamesNotRecovered = known ? std::max<std::int64_t>(0, held - whole) : -1;
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(copy, ignored);
    throw;
  }
  outcome.damagedKeptIn = setDamagedStoreAside(directory);
  std::error_code error;
  fs::rename(copy, damaged, error);
  if (error) throw std::runtime_error("the recovered store could not be put in place: " + error.message());
  if (progress) progress(1.0);
  return outcome;
}

}  // namespace qv
