#include "repositories/participants/teams_repository_impl.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/logging/app_logger.h"
#include "platform/objectstore/query.h"
#include "repositories/frame/row_by_row_read.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/participants/agg_stats_relink.h"
#include "repositories/participants/participant_ids_by_name.h"
#include "repositories/participants/participant_name_conditions.h"
#include "repositories/participants/participant_name_exists.h"
#include "repositories/participants/player_name_check.h"
#include "repositories/participants/team_membership.h"
#include "repositories/participants/team_order.h"
#include "store/schema/query_properties.h"

namespace qv {

namespace {

using objectstore::Condition;
using objectstore::PutMode;
using objectstore::Store;
using objectstore::TxMode;

constexpr std::string_view kTeamRow = "The team";

ParticipantIdsByName<TeamModel, TeamModelQuery> teamIds(Store& store, std::int64_t userId,
                                                        Condition<TeamModel> condition, int sortFlags) {
  return {store, userId, std::move(condition), sortFlags, kTeamRow};
}

void leaveOut(std::int64_t teamId, const std::exception_ptr& damage) {
  appLogger().error(
      std::string(kTeamRow) + " (id " + std::to_string(teamId) + ") could not be read and is left out",
      damage);
}

// Whether the team's list of members reads whole: both sides of every pair, and every member's row
// stored and sound, as reading the team with its members needs. One that does not (as a recovery
// leaves a team it could not find every member of) is logged and left out, so that it costs only
// itself and never reads with fewer members; any other failure reaches the caller. Reads the
// members' rows, not the team's own (the store's query has read that).
bool membersRead(Store& store, std::int64_t teamId) {
  const std::uint32_t players = store.box<PlayerModel>().entityId();
  return readPastDamage(
      store,
      [&] {
        for (std::int64_t id : store.relationSources(TeamMembership::relationId(), teamId)) {
          if (!store.getRaw(players, id))
            throw objectstore::FormatError("the team's list of members names player " + std::to_string(id) +
                                           ", which is not stored");
        }
        return true;
      },
      [&](const std::exception_ptr& damage) {
        leaveOut(teamId, damage);
        return false;
      });
}

// Of those ids in their order, the teams whose members read, from `offset`, at most `limit` of them
// (0: no limit), each read with its members: only the page's teams are read whole. Every team's
// members are looked at, so that `unreadable` counts the teams left out all along the order.
void readableTeams(Store& store, const TeamEntityMapper& mapper, const std::vector<std::int64_t>& ids,
                   std::int64_t offset, std::int64_t limit, ParticipantsPage<Team>& page) {
  std::int64_t passed = 0;
  for (std::int64_t id : ids) {
    if (!membersRead(store, id)) {
      ++page.unreadable;
      continue;
    }
    if (passed++ < offset) continue;
    if (limit > 0 && static_cast<std::int64_t>(page.participants.size()) >= limit) continue;
    readPastDamage(
        store,
        [&] {
          if (auto row = store.box<TeamModel>().readInTransaction(id))
            page.participants.push_back(mapper.toDomain(*row));
        },
        [&](const std::exception_ptr& damage) {
          ++page.unreadable;
          leaveOut(id, damage);
        });
  }
}

// Members new to the store must not take a name that a player of the user bears; members whose row
// is gone are left out rather than linked to nothing.
void checkMembers(Store& store, TeamModel& row, std::int64_t userId) {
  auto& players = store.box<PlayerModel>();
  row.players.removeWhere(
      [&](const PlayerModel& member) { return member.id != 0 && !players.contains(member.id); });
  std::optional<PlayerNameCheck> names;
  for (const auto& member : row.players.objects()) {
    if (member->id != 0) continue;
    if (!names) names.emplace(store, userId);
    names->claim(member->name, 0);
  }
}

}  // namespace

TeamsRepositoryImpl::TeamsRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder,
                                         std::shared_ptr<const TeamEntityMapper> mapper)
    : holder_(std::move(holder)), mapper_(std::move(mapper)) {}

QFuture<ParticipantsPage<Team>> TeamsRepositoryImpl::findPage(const PageQuery& query, std::int64_t userId) {
  return runInWorker(*holder_->store(), TxMode::read, &findPageInTransaction,
                     TeamsPageArgs{query, *mapper_, userId});
}

QFuture<std::int64_t> TeamsRepositoryImpl::count(const CountQuery& query, std::int64_t userId) {
  return runInWorker(*holder_->store(), TxMode::read, &countInTransaction, TeamsCountArgs{query, userId});
}

QFuture<TeamsOfPlayers> TeamsRepositoryImpl::findTeamsOfPlayers(const std::vector<std::int64_t>& playerIds,
                                                                std::int64_t userId) {
  return runInWorker(*holder_->store(), TxMode::read, &findTeamsOfPlayersInTransaction,
                     TeamsOfPlayersArgs{*mapper_, playerIds, userId});
}

QFuture<Team> TeamsRepositoryImpl::save(const Team& team, const User& user) {
  return runInWorker(*holder_->store(), TxMode::write, &saveInTransaction,
                     SaveTeamArgs{*mapper_, team, user});
}

QFuture<void> TeamsRepositoryImpl::deleteByIds(const std::vector<std::int64_t>& ids) {
  return runInWorker(*holder_->store(), TxMode::write, &deleteByIdsInTransaction, ids);
}

QFuture<void> TeamsRepositoryImpl::deleteAll() {
  return runInWorker(*holder_->store(), TxMode::write, &deleteAllInTransaction, NoParams{});
}

ParticipantsPage<Team> TeamsRepositoryImpl::findPageInTransaction(Store& store, const TeamsPageArgs& args) {
  // Offset and limit count the teams that read, as count does.
  ParticipantsPage<Team> page;
  const auto ids = teamIds(store, args.userId, teamNameCondition(args.query.filters), args.query.sortFlags)
                       .all(page.unreadable);
  readableTeams(store, args.mapper, ids, args.query.offset, args.query.limit, page);
  return page;
}

std::int64_t TeamsRepositoryImpl::countInTransaction(Store& store, const TeamsCountArgs& args) {
  const auto ids = teamIds(store, args.userId, teamNameCondition(args.query.filters), 0).selected();
  return std::count_if(ids.begin(), ids.end(), [&](std::int64_t id) { return membersRead(store, id); });
}

TeamsOfPlayers TeamsRepositoryImpl::findTeamsOfPlayersInTransaction(Store& store,
                                                                    const TeamsOfPlayersArgs& args) {
  const auto ids = TeamMembership::teamsHolding(store, args.playerIds, args.userId);
  if (ids.empty()) return {};
  TeamsOfPlayers going;
  // Counts every unreadable team of the user, not only these: of these ids, each one whose row the
  // query could not read is counted below.
  std::int64_t ofTheUser = 0;
  auto& teams = store.box<TeamModel>();
  for (std::int64_t id : teamIds(store, args.userId, TeamModelQuery::id().oneOf(ids), 0).all(ofTheUser)) {
    readPastDamage(
        store,
        [&] {
          auto row = teams.readInTransaction(id);
          if (!row) return;
          // Its own row bears its name, whether or not every member's row reads.
          going.names.push_back(row->name);
          if (membersRead(store, id)) going.teams.push_back(args.mapper.toDomain(*row));
        },
        [&](const std::exception_ptr& damage) { leaveOut(id, damage); });
  }
  going.unreadable = static_cast<std::int64_t>(ids.size() - going.names.size());
  return going;
}

Team TeamsRepositoryImpl::saveInTransaction(Store& store, const SaveTeamArgs& args) {
  const Team& team = args.team;
  // A team row that cannot be read is left out of the pages, so it bears no name here either: it
  // would refuse every new team for good.
  for (std::int64_t other :
       teamIds(store, args.user->id, TeamModelQuery::name().equals(team->name), 0).selected()) {
    if (other != team->id) throw TeamNameExistsException(team->name);
  }
  auto& teams = store.box<TeamModel>();
  auto& players = store.box<PlayerModel>();
  const auto relation = TeamMembership::relationId();
  const bool stored = team->id != 0 && teams.contains(team->id);
  const std::vector<std::int64_t> former =
      stored ? store.relationSources(relation, team->id) : std::vector<std::int64_t>{};

  TeamModel row = args.mapper.toEntity(team, args.user);
  checkMembers(store, row, args.user->id);
  const std::int64_t id = teams.putInTransaction(row, stored ? PutMode::update : PutMode::insert);
  const std::string& uid = team->uid;

  // The member list (new members now have ids) is the whole membership; a member listed twice
  // keeps its later position.
  std::map<std::int64_t, std::int64_t> positions;
  std::int64_t position = 0;
  for (const auto& member : row.players.objects()) positions[member->id] = position++;

  std::vector<PlayerModel> changed;
  for (std::int64_t formerId : former) {
    if (positions.contains(formerId)) continue;
    store.removeRelation(relation, formerId, id);
    auto left = players.readInTransaction(formerId);
    if (left && dropTeamIndex(left->teamOrder, uid)) changed.push_back(std::move(*left));
  }
  for (const auto& [memberId, index] : positions) {
    auto member = players.readInTransaction(memberId);
    store.addRelation(relation, memberId, id);
    setTeamIndex(member->teamOrder, uid, index);
    changed.push_back(std::move(*member));
  }
  players.putMany(changed, PutMode::update);

  relinkAggStatsByName<X01TeamAggStatsModel, X01TeamAggStatsModelQuery>(store, &X01TeamAggStatsModel::teamUid,
                                                                        team->name, uid, args.user->id);
  relinkAggStatsByName<CricketTeamAggStatsModel, CricketTeamAggStatsModelQuery>(
      store, &CricketTeamAggStatsModel::teamUid, team->name, uid, args.user->id);
  auto saved = teams.readInTransaction(id);
  return args.mapper.toDomain(*saved);
}

void TeamsRepositoryImpl::deleteByIdsInTransaction(Store& store, const std::vector<std::int64_t>& ids) {
  TeamMembership::removeTeams(store, ids);
}

void TeamsRepositoryImpl::deleteAllInTransaction(Store& store, const NoParams&) {
  store.box<TeamModel>().removeAll();
  // With every team gone, every order text names a team that no longer exists. A player row that
  // cannot be read keeps its texts as stored rather than be written from what it holds.
  auto& players = store.box<PlayerModel>();
  std::vector<PlayerModel> changed;
  readRowByRow(store, store.idsRaw(players.entityId()), "The player", [&](std::int64_t id) {
    auto player = players.readInTransaction(id);
    if (!player || player->teamOrder.empty()) return;
    player->teamOrder.clear();
    changed.push_back(std::move(*player));
  });
  players.putMany(changed, PutMode::update);
}

}  // namespace qv
