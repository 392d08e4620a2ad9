#include "repositories/recovery/recover_store_use_case.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "domain/app_settings.h"
#include "domain/game.h"
#include "domain/user.h"
#include "platform/objectstore/errors.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/store_recovery.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_stored_game.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/participants/teams_repository_impl.h"
#include "repositories/recovery/recovered_statistics.h"
#include "repositories/recovery/recovered_team_members.h"
#include "repositories/settings/app_settings_entity_mapper.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_stored_game.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/query_properties.h"
#include "store/schema/store_model.h"

namespace qv {
namespace {

void stopIfAsked(const RecoverStoreArgs& args) {
  if (args.stopRequested && args.stopRequested())
    throw RecoveryStoppedError("the recovery of " + args.damaged.string() + " was stopped");
}

// Makes a user row for every id that rows of `Row` link to at `userProperty` and no user row holds.
template <class Row>
void putUsersNamedBy(objectstore::Store& store, std::uint32_t userProperty) {
  auto& users = store.box<UserModel>();
  for (std::int64_t id : store.backlinkTargets(store.box<Row>().entityId(), userProperty)) {
    if (users.contains(id)) continue;
    UserModel row({.id = id, .uid = generateUid(), .name = "default_user"});
    users.putInTransaction(row, objectstore::PutMode::put);
  }
}

// The user's row is one small row that every game, player and team links to: a recovery that lost
// it would lose them all with it. The single local user is made again under the id they name.
void putLostUsers(objectstore::Store& store) {
  store.runInTransaction(objectstore::TxMode::write, [&] {
    GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
      using S = typename GamesStoreOf<Game>::Repository::Stored;
      putUsersNamedBy<typename S::Game>(store, S::GameQuery::user().property().id.id);
    });
    putUsersNamedBy<PlayerModel>(store, PlayerModelQuery::user().property().id.id);
    putUsersNamedBy<TeamModel>(store, TeamModelQuery::user().property().id.id);
  });
}

// The games of every user of the recovered store that read back whole, over every game.
std::int64_t wholeGames(const std::shared_ptr<objectstore::Store>& store, const RecoverStoreArgs& args) {
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(store);
  const std::vector<User> users = storeUsers(*store);
  const PageQuery all{0, {}, 0, std::numeric_limits<std::int32_t>::max()};
  std::int64_t whole = 0;
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    stopIfAsked(args);
    typename GamesStoreOf<Game>::Repository games(holder);
    for (const User& user : users)
      whole += static_cast<std::int64_t>(games.findPage(all, user).result().games.size());
  });
  return whole;
}

// The teams whose members read back, as each user's teams page reads them: a team whose list of
// members was lost reads as damaged and is left out.
std::int64_t wholeTeams(objectstore::Store& store, const std::vector<User>& users) {
  std::int64_t whole = 0;
  store.runInTransaction(objectstore::TxMode::read, [&] {
    for (const User& user : users)
      whole += TeamsRepositoryImpl::countInTransaction(store, TeamsCountArgs{CountQuery{}, user->id});
  });
  return whole;
}

// The settings row in place of a lost one: the player's language and look stay as the window showed
// them, and only the other settings start from their defaults.
void putKeptLook(objectstore::Store& store, const KeptLook& look) {
  AppSettingsModel row = AppSettingsEntityMapper().toEntity(
      AppSettings({.botScoringSpeed = EnumInfo<BotScoringAnimationSpeed>::kDefault,
                   .themeMode = look.themeMode,
                   .themePalette = look.themePalette,
                   .languageCode = look.languageCode,
                   .showTutorial = true}));
  store.runInTransaction(objectstore::TxMode::write, [&] {
    store.box<AppSettingsModel>().putInTransaction(row, objectstore::PutMode::put);
  });
}

std::optional<std::uint64_t> heldOf(const objectstore::RecoveryReport& report, const std::string& entity) {
  const auto it = report.rowsHeld.find(entity);
  if (it == report.rowsHeld.end()) return std::nullopt;
  return it->second;
}

// What the store held of the entity less what came back; -1 when how many it held is not known.
std::int64_t notRecovered(const objectstore::RecoveryReport& report, const std::string& entity,
                          std::int64_t recovered) {
  const auto held = heldOf(report, entity);
  if (!held) return -1;
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(*held) - recovered);
}

}  // namespace

std::vector<User> storeUsers(objectstore::Store& store) {
  std::vector<User> users;
  store.runInTransaction(objectstore::TxMode::read, [&] {
    for (const UserModel& row : store.box<UserModel>().getAll())
      users.push_back(User({.name = row.name, .id = row.id, .uid = row.uid}));
  });
  return users;
}

RecoveredStore recoverStoreWithGames(const RecoverStoreArgs& args) {
  objectstore::RecoveryOptions options;
  // Reading the games back takes the last part.
  options.progress = [&args](double share) {
    if (args.progress) args.progress(0.9 * share);
  };
  // A user's list of games is made from the game rows: a lost game leaves it and is counted.
  options.listsFromRowsOnly = {"UserModel"};
  const objectstore::RecoveryReport report =
      objectstore::recoverStore(buildStoreModel(), args.damaged, args.target, options);
  stopIfAsked(args);

  auto store = std::shared_ptr<objectstore::Store>(
      objectstore::Store::open(buildStoreModel(), {.directory = args.target}));
  putLostUsers(*store);
  stopIfAsked(args);
  putRecoveredTeamMembers(*store);
  stopIfAsked(args);
  // A game that lost only its statistics rows gets them back, and reads as recovered.
  putRecoveredStatistics(*store);
  stopIfAsked(args);

  // The games the user had come from the row counts kept with the newest commit, else from the
  // damaged file's table of trees; what is not recovered is what did not read back whole.
  RecoveredStore outcome;
  std::int64_t held = 0;
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    if (const auto count = heldOf(report, GamesStoreOf<Game>::kEntity)) {
      held += static_cast<std::int64_t>(*count);
    } else {
      outcome.countKnown = false;
    }
  });
  outcome.gamesRecovered = wholeGames(store, args);
  outcome.gamesMayBeEarlierSaves = report.olderRowsMayBeBack && outcome.gamesRecovered > 0;
  outcome.gamesNotRecovered =
      outcome.countKnown ? std::max<std::int64_t>(0, held - outcome.gamesRecovered) : -1;
  outcome.playersRecovered = static_cast<std::int64_t>(store->box<PlayerModel>().count());
  outcome.teamsRecovered = wholeTeams(*store, storeUsers(*store));
  outcome.playersNotRecovered = notRecovered(report, "PlayerModel", outcome.playersRecovered);
  outcome.teamsNotRecovered = notRecovered(report, "TeamModel", outcome.teamsRecovered);
  outcome.settingsRecovered = store->box<AppSettingsModel>().count() > 0;
  // The one settings row is written with the first change of a setting: a store that held none lost
  // none. Without the counts nobody can say, and the player is told they may be lost.
  const auto settingsHeld = heldOf(report, "AppSettingsModel");
  outcome.settingsLost = !outcome.settingsRecovered && settingsHeld.value_or(0) > 0;
  outcome.settingsMayBeLost = !outcome.settingsRecovered && !settingsHeld;
  if ((outcome.settingsLost || outcome.settingsMayBeLost) && args.keptLook)
    putKeptLook(*store, *args.keptLook);
  return outcome;
}

}  // namespace qv
