#include "repositories/atc/atc_games_repository.h"

#include <algorithm>

#include "platform/objectstore/query.h"
#include "repositories/atc/atc_game_entity_mapper.h"
#include "repositories/frame/entity_id_lists.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/frame/write_failure_fallback.h"
#include "session/database_holder.h"
#include "store/schema/query_properties.h"

namespace qv {
namespace {

using objectstore::PutMode;
using objectstore::Store;
using objectstore::TxMode;

struct SaveAtcGameArgs {
  AtcGameEntityMapper mapper;
  AtcGame game;
  User user;
};
struct AtcGamesPageArgs {
  PageQuery query;
  AtcGameEntityMapper mapper;
  User user;
};
struct AtcGamesCountArgs {
  CountQuery query;
  User user;
};

// Returns the id of the game's row. A game with id 0, or with an id that has no row, is inserted;
// otherwise the stored graph is changed in place and written back.
std::int64_t saveInTransaction(Store& store, const SaveAtcGameArgs& args) {
  auto& games = store.box<AtcGameModel>();
  std::optional<AtcGameModel> stored;
  if (args.game->id != 0) stored = games.readInTransaction(args.game->id);
  // An id naming another game's row must not overwrite that game.
  if (!stored || stored->uid != args.game->uid) {
    // Clearing the id makes the put an insert. For example, when a game with id 5 and uid "b"
    // meets a row 5 with uid "a", row 5 stays as it is and the id of the new row is returned.
    AtcGameModel row = args.mapper.toEntity(args.game.copyWith({.id = 0}), args.user);
    return games.putInTransaction(row, PutMode::put);
  }
  args.mapper.update(args.game, *stored);
  // The mapper changed these rows in memory only, so each one is put into its own box here.
  for (auto& row : stored->players) store.box<AtcPlayerModel>().putInTransaction(row, PutMode::put);
  for (auto& row : stored->bots) store.box<AtcBotPlayerModel>().putInTransaction(row, PutMode::put);
  for (auto& team : stored->teams) {
    for (auto& member : team.players) store.box<AtcPlayerModel>().putInTransaction(member, PutMode::put);
    store.box<AtcTeamModel>().putInTransaction(team, PutMode::put);
  }
  // A settings row with id 0 would be inserted as a new row by the put, so only one that is
  // already stored is written.
  if (auto* settings = stored->settings.target(); settings && settings->id != 0) {
    store.box<AtcGameSettingsModel>().putInTransaction(*settings, PutMode::put);
  }
  return games.putInTransaction(*stored, PutMode::put);
}

objectstore::QueryBuilder<AtcGameModel> gamesOf(Store& store, const User& user) {
  auto builder = store.box<AtcGameModel>().query();
  builder.link(AtcGameModelQuery::user(), UserModelQuery::id().equals(user->id));
  return builder;
}

AtcGamesPage findPageInTransaction(Store& store, const AtcGamesPageArgs& args) {
  auto builder = gamesOf(store, args.user);
  // The clamp comes before the cast because a negative number turns into a huge unsigned one: an
  // offset of -1 becomes 0, not 18446744073709551615.
  builder.order(AtcGameModelQuery::date(), args.query.sortFlags)
      .offset(static_cast<std::uint64_t>(std::max<std::int64_t>(args.query.offset, 0)))
      .limit(static_cast<std::uint64_t>(std::max<std::int64_t>(args.query.limit, 0)));
  AtcGamesPage page;
  for (std::int64_t id : builder.build().findOrderedIds()) {
    if (auto row = store.box<AtcGameModel>().get(id)) page.games.push_back(args.mapper.toDomain(*row));
  }
  return page;
}

std::int64_t countInTransaction(Store& store, const AtcGamesCountArgs& args) {
  return static_cast<std::int64_t>(gamesOf(store, args.user).build().count());
}

std::optional<AtcGame> findByIdInTransaction(Store& store, const std::int64_t& id) {
  auto row = store.box<AtcGameModel>().readInTransaction(id);
  if (!row) return std::nullopt;
  return AtcGameEntityMapper().toDomain(*row);
}

void deleteByIdsInTransaction(Store& store, const std::vector<std::int64_t>& ids) {
  // The ids of a game's other rows can only be reached through its game row, so the full list is
  // gathered before anything is removed. Ids without a game are passed over.
  EntityIdLists rows;
  for (std::int64_t id : ids) {
    auto game = store.box<AtcGameModel>().readInTransaction(id);
    if (!game) continue;
    rows.add<AtcGameModel>(id);
    rows.add<AtcGameSettingsModel>(game->settings.targetId());
    for (auto& row : game->players) rows.add<AtcPlayerModel>(row.id);
    for (auto& row : game->bots) rows.add<AtcBotPlayerModel>(row.id);
    for (auto& team : game->teams) {
      rows.add<AtcTeamModel>(team.id);
      for (auto& member : team.players) rows.add<AtcPlayerModel>(member.id);
    }
  }
  rows.removeAll(store);
}

// Empties the boxes for every user. The unnamed flag carries nothing; it only fills the argument
// that runInWorker passes on.
void deleteAllInTransaction(Store& store, const bool&) {
  store.box<AtcGameModel>().removeAll();
  store.box<AtcGameSettingsModel>().removeAll();
  store.box<AtcPlayerModel>().removeAll();
  store.box<AtcBotPlayerModel>().removeAll();
  store.box<AtcTeamModel>().removeAll();
}

}  // namespace

// Does the same write as saveOrFail; the two differ only in how a failed write reaches the caller.
QFuture<std::int64_t> AtcGamesRepositoryImpl::save(const AtcGame& game, const User& user) {
  return onWriteErrorZero(saveOrFail(game, user), "save of AtcGame " + game->uid);
}

QFuture<std::int64_t> AtcGamesRepositoryImpl::saveOrFail(const AtcGame& game, const User& user) {
  return onWriteErrorNamed(
      runInWorker(*holder_->store(), TxMode::write, &saveInTransaction, SaveAtcGameArgs{{}, game, user}),
      "AtcGame " + game->uid);
}

QFuture<AtcGamesPage> AtcGamesRepositoryImpl::findPage(const PageQuery& query, const User& user) {
  return runInWorker(*holder_->store(), TxMode::read, &findPageInTransaction, AtcGamesPageArgs{query, {}, user});
}

QFuture<std::int64_t> AtcGamesRepositoryImpl::count(const CountQuery& query, const User& user) {
  return runInWorker(*holder_->store(), TxMode::read, &countInTransaction, AtcGamesCountArgs{query, user});
}

QFuture<std::optional<AtcGame>> AtcGamesRepositoryImpl::findById(std::int64_t id) {
  return runInWorker(*holder_->store(), TxMode::read, &findByIdInTransaction, id);
}

QFuture<void> AtcGamesRepositoryImpl::deleteByIds(const std::vector<std::int64_t>& ids) {
  return runInWorker(*holder_->store(), TxMode::write, &deleteByIdsInTransaction, ids);
}

QFuture<void> AtcGamesRepositoryImpl::deleteAll() {
  return runInWorker(*holder_->store(), TxMode::write, &deleteAllInTransaction, true);
}

}  // namespace qv
