#include "repositories/participants/players_repository_impl.h"

#include <algorithm>
#include <utility>

#include "platform/objectstore/query.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/participants/agg_stats_relink.h"
#include "repositories/participants/participant_name_conditions.h"
#include "repositories/participants/player_name_check.h"
#include "repositories/participants/team_membership.h"
#include "repositories/participants/team_order.h"
#include "store/schema/query_properties.h"

namespace qv {

namespace {

using objectstore::PutMode;
using objectstore::QueryBuilder;
using objectstore::Store;
using objectstore::TxMode;

QueryBuilder<PlayerModel> playersOf(Store& store, std::int64_t userId, const FilterMap& filters,
                                    int sortFlags) {
  auto builder = store.box<PlayerModel>().query(playerNameCondition(filters));
  builder.order(PlayerModelQuery::name(), sortFlags);
  builder.link(PlayerModelQuery::user(), UserModelQuery::id().equals(userId));
  return builder;
}

std::vector<Player> toDomain(const PlayerEntityMapper& mapper, const std::vector<PlayerModel>& rows) {
  std::vector<Player> players;
  players.reserve(rows.size());
  for (const PlayerModel& row : rows) players.push_back(mapper.toDomain(row));
  return players;
}

}  // namespace

PlayersRepositoryImpl::PlayersRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder,
                                             std::shared_ptr<const PlayerEntityMapper> mapper)
    : holder_(std::move(holder)), mapper_(std::move(mapper)) {}

QFuture<std::vector<Player>> PlayersRepositoryImpl::findPage(const PageQuery& query, std::int64_t userId) {
  return runInWorker(*holder_->store(), TxMode::read, &findPageInTransaction,
                     PlayersPageArgs{query, *mapper_, userId});
}

QFuture<std::int64_t> PlayersRepositoryImpl::count(const CountQuery& query, std::int64_t userId) {
  return runInWorker(*holder_->store(), TxMode::read, &countInTransaction, PlayersCountArgs{query, userId});
}

QFuture<std::vector<Player>> PlayersRepositoryImpl::findTeamPlayers(std::int64_t teamId,
                                                                    std::int64_t userId) {
  return runInWorker(*holder_->store(), TxMode::read, &findTeamPlayersInTransaction,
                     TeamPlayersArgs{*mapper_, userId, teamId});
}

QFuture<Player> PlayersRepositoryImpl::save(const Player& player, const User& user) {
  return runInWorker(*holder_->store(), TxMode::write, &saveInTransaction,
                     SavePlayerArgs{*mapper_, player, user});
}

QFuture<void> PlayersRepositoryImpl::deleteByIds(const std::vector<std::int64_t>& ids) {
  return runInWorker(*holder_->store(), TxMode::write, &deleteByIdsInTransaction, ids);
}

QFuture<void> PlayersRepositoryImpl::deleteAll() {
  return runInWorker(*holder_->store(), TxMode::write, &deleteAllInTransaction, NoParams{});
}

std::vector<Player> PlayersRepositoryImpl::findPageInTransaction(Store& store, const PlayersPageArgs& args) {
  auto builder = playersOf(store, args.userId, args.query.filters, args.query.sortFlags);
  builder.offset(static_cast<std::uint64_t>(std::max<std::int64_t>(args.query.offset, 0)))
      .limit(static_cast<std::uint64_t>(std::max<std::int64_t>(args.query.limit, 0)));
  return toDomain(args.mapper, builder.build().find());
}

std::int64_t PlayersRepositoryImpl::countInTransaction(Store& store, const PlayersCountArgs& args) {
  const auto condition = playerNameCondition(args.query.filters);
  if (condition.empty()) {
    // The store's index of the user link answers without reading a player row.
    if (!store.box<UserModel>().contains(args.userId)) return 0;
    const auto userProperty = PlayerModelQuery::user().property().id.id;
    return static_cast<std::int64_t>(
        store.backlinkIds(store.box<PlayerModel>().entityId(), userProperty, args.userId).size());
  }
  return static_cast<std::int64_t>(
      playersOf(store, args.userId, args.query.filters, args.query.sortFlags).build().count());
}

std::vector<Player> PlayersRepositoryImpl::findTeamPlayersInTransaction(Store& store,
                                                                        const TeamPlayersArgs& args) {
  auto builder = store.box<PlayerModel>().query();
  builder.order(PlayerModelQuery::id());
  builder.link(PlayerModelQuery::user(), UserModelQuery::id().equals(args.userId));
  builder.link(PlayerModelQuery::team(), TeamModelQuery::id().equals(args.teamId));
  std::vector<PlayerModel> rows = builder.build().find();
  if (const auto team = store.box<TeamModel>().readInTransaction(args.teamId)) {
    std::stable_sort(rows.begin(), rows.end(), [&](const PlayerModel& a, const PlayerModel& b) {
      return teamIndexOf(a.teamOrder, team->uid) < teamIndexOf(b.teamOrder, team->uid);
    });
  }
  return toDomain(args.mapper, rows);
}

Player PlayersRepositoryImpl::saveInTransaction(Store& store, const SavePlayerArgs& args) {
  const Player& player = args.player;
  PlayerNameCheck(store, args.user->id).claim(player->name, player->id);
  auto& box = store.box<PlayerModel>();
  const auto stored = player->id != 0 ? box.readInTransaction(player->id) : std::nullopt;
  // Team links live in the store by row id and the order texts are carried over, so saving a
  // player never changes its teams.
  PlayerModel row =
      args.mapper.toEntity(player, stored ? stored->teamOrder : std::vector<std::string>{}, args.user);
  const std::int64_t id = box.putInTransaction(row, stored ? PutMode::update : PutMode::insert);
  const auto saved = box.readInTransaction(id);
  relinkAggStatsByName<X01PlayerAggStatsModel>(
      store, X01PlayerAggStatsModelQuery::name(), X01PlayerAggStatsModelQuery::user(),
      &X01PlayerAggStatsModel::playerUid, saved->name, saved->uid, args.user->id);
  relinkAggStatsByName<CricketPlayerAggStatsModel>(
      store, CricketPlayerAggStatsModelQuery::name(), CricketPlayerAggStatsModelQuery::user(),
      &CricketPlayerAggStatsModel::playerUid, saved->name, saved->uid, args.user->id);
  return args.mapper.toDomain(*saved);
}

void PlayersRepositoryImpl::deleteByIdsInTransaction(Store& store, const std::vector<std::int64_t>& ids) {
  TeamMembership::removeTeams(store, TeamMembership::teamsHolding(store, ids));
  store.box<PlayerModel>().removeMany(ids);
}

void PlayersRepositoryImpl::deleteAllInTransaction(Store& store, const NoParams&) {
  // Every player goes, so every team holding one goes too; no member is left to rewrite.
  std::vector<std::int64_t> held;
  auto& teams = store.box<TeamModel>();
  for (std::int64_t teamId : teams.query().build().findIds()) {
    if (!store.relationSources(TeamMembership::relationId(), teamId).empty()) held.push_back(teamId);
  }
  teams.removeMany(held);
  store.box<PlayerModel>().removeAll();
}

}  // namespace qv
