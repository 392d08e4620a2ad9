/*
 * Runs each player operation as one transaction on the store's worker: the public method packs its
 * arguments into a record and hands it over with a static function that does the work. Reads of
 * pages and counts share one selection of ids, so they agree on which players match. Writes keep
 * the rows around a player in step within the same transaction: team links, order texts and
 * statistics. A failure part way therefore leaves none of the changes behind.
 */
#include "repositories/participants/players_repository_impl.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/objectstore/query.h"
#include "repositories/frame/row_by_row_read.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/participants/agg_stats_relink.h"
#include "repositories/participants/participant_ids_by_name.h"
#include "repositories/participants/participant_name_conditions.h"
#include "repositories/participants/player_name_check.h"
#include "repositories/participants/team_membership.h"
#include "repositories/participants/team_order.h"
#include "store/schema/query_properties.h"

namespace qv {

namespace {

using objectstore::PutMode;
using objectstore::Store;
using objectstore::TxMode;

constexpr std::string_view kPlayerRow = "The player";

// The one place where user, name filter and sort flags become a selection; a change here reaches
// both the page and the count.
ParticipantIdsByName<PlayerModel, PlayerModelQuery> playerIds(Store& store, std::int64_t userId,
                                                              const FilterMap& filters, int sortFlags) {
  return {store, userId, playerNameCondition(filters), sortFlags, kPlayerRow};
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

QFuture<ParticipantsPage<Player>> PlayersRepositoryImpl::findPage(const PageQuery& query,
                                                                  std::int64_t userId) {
  // The record takes copies of the query and the mapper, because the work may run after the
  // caller's references are gone.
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

ParticipantsPage<Player> PlayersRepositoryImpl::findPageInTransaction(Store& store,
                                                                      const PlayersPageArgs& args) {
  // Offset and limit count the players that read, as count does; a player that cannot be read is
  // left out of the page rather than failing it.
  ParticipantsPage<Player> page;
  // Two steps: first settle which ids make up the page, then read those rows. The selection
  // reports the players it had to leave out through page.unreadable.
  const auto ids = playerIds(store, args.userId, args.query.filters, args.query.sortFlags)
                       .page(args.query.offset, args.query.limit, page.unreadable);
  page.participants.reserve(ids.size());
  // Added, not assigned: a row can pass the selection and still fail to read in full, and the
  // selection's own figure must survive.
  page.unreadable += readRowByRow(store, ids, kPlayerRow, [&](std::int64_t id) {
    if (auto row = store.box<PlayerModel>().readInTransaction(id))
      page.participants.push_back(args.mapper.toDomain(*row));
  });
  return page;
}

std::int64_t PlayersRepositoryImpl::countInTransaction(Store& store, const PlayersCountArgs& args) {
  // A user that is not stored has no players, so the answer is 0 without running the selection.
  if (!store.box<UserModel>().contains(args.userId)) return 0;
  return static_cast<std::int64_t>(
      playerIds(store, args.userId, args.query.filters, args.query.sortFlags).selected().size());
}

std::vector<Player> PlayersRepositoryImpl::findTeamPlayersInTransaction(Store& store,
                                                                        const TeamPlayersArgs& args) {
  auto builder = store.box<PlayerModel>().query();
  // Id order is the base that the stable sort below keeps for equal positions, so the result does
  // not vary between calls.
  builder.order(PlayerModelQuery::id());
  builder.link(PlayerModelQuery::user(), UserModelQuery::id().equals(args.userId));
  builder.link(PlayerModelQuery::team(), TeamModelQuery::id().equals(args.teamId));
  std::vector<PlayerModel> rows = builder.build().find();
  // Positions are looked up by the team's uid, which only its row holds; when the row is gone the
  // players stay in id order. Players 4, 9 and 12 at positions 2, 0 and 0 come out as 9, 12, 4.
  if (const auto team = store.box<TeamModel>().readInTransaction(args.teamId)) {
    std::stable_sort(rows.begin(), rows.end(), [&](const PlayerModel& a, const PlayerModel& b) {
      return teamIndexOf(a.teamOrder, team->uid) < teamIndexOf(b.teamOrder, team->uid);
    });
  }
  return toDomain(args.mapper, rows);
}

Player PlayersRepositoryImpl::saveInTransaction(Store& store, const SavePlayerArgs& args) {
  const Player& player = args.player;
  // Comes before any write, so a refused name changes nothing. Passing the player's own id lets it
  // be saved again under the name it already has.
  PlayerNameCheck(store, args.user->id).claim(player->name, player->id);
  auto& box = store.box<PlayerModel>();
  // Decides between update and insert. A player with an id whose row is gone counts as not stored:
  // it is put as an insert and starts with no order texts.
  const auto stored = player->id != 0 ? box.readInTransaction(player->id) : std::nullopt;
  // Team links live in the store by row id and the order texts are carried over, so saving a
  // player never changes its teams.
  PlayerModel row =
      args.mapper.toEntity(player, stored ? stored->teamOrder : std::vector<std::string>{}, args.user);
  const std::int64_t id = box.putInTransaction(row, stored ? PutMode::update : PutMode::insert);
  // Read back after the put, so the statistics and the returned player carry what is really
  // stored, including the id given to a new player.
  const auto saved = box.readInTransaction(id);
  // Both kinds of statistics are bound by the stored name in this same transaction, so a player is
  // never saved with only one of them relinked.
  relinkAggStatsByName<X01PlayerAggStatsModel, X01PlayerAggStatsModelQuery>(
      store, &X01PlayerAggStatsModel::playerUid, saved->name, saved->uid, args.user->id);
  relinkAggStatsByName<CricketPlayerAggStatsModel, CricketPlayerAggStatsModelQuery>(
      store, &CricketPlayerAggStatsModel::playerUid, saved->name, saved->uid, args.user->id);
  return args.mapper.toDomain(*saved);
}

void PlayersRepositoryImpl::deleteByIdsInTransaction(Store& store, const std::vector<std::int64_t>& ids) {
  // Teams go first: they are found through the players' rows and links, which are no longer there
  // once the players are removed.
  TeamMembership::removeTeams(store, TeamMembership::teamsHolding(store, ids));
  store.box<PlayerModel>().removeMany(ids);
}

void PlayersRepositoryImpl::deleteAllInTransaction(Store& store, const NoParams&) {
  // Every player goes, so every team holding one goes too, a team whose row is damaged among them
  // (its ids are read without its rows); no member is left to rewrite.
  std::vector<std::int64_t> held;
  auto& teams = store.box<TeamModel>();
  for (std::int64_t teamId : store.idsRaw(teams.entityId())) {
    // Must be asked while the players still exist, since removing them empties these lists. A team
    // without any linked player is not collected and stays.
    if (!store.relationSources(TeamMembership::relationId(), teamId).empty()) held.push_back(teamId);
  }
  teams.removeMany(held);
  store.box<PlayerModel>().removeAll();
}

}  // namespace qv
