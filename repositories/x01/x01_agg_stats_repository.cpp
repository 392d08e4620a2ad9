/*
 * Keeps the X01 player and team statistics rows through one set of transaction bodies, written as
 * templates over PlayerSide or TeamSide. The public methods pack their arguments into values and
 * hand them with a body to runInWorker, in a read transaction for pages and counts and a write
 * transaction for the rest. Page and count share rowsQuery, so both select rows by the same rules.
 * The child records live in boxes of their own, so the save and delete bodies have to handle them
 * beside the rows.
 */
#include "repositories/x01/x01_agg_stats_repository.h"

#include <algorithm>
#include <set>

#include "platform/logging/app_logger.h"
#include "platform/objectstore/query.h"
#include "repositories/frame/column_condition.h"
#include "repositories/frame/entity_id_lists.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/frame/write_failure_fallback.h"
#include "repositories/x01/x01_agg_stats_mapper.h"
#include "repositories/x01/x01_entity_family.h"
#include "session/database_holder.h"
#include "store/schema/query_properties.h"

namespace qv {

namespace {

using objectstore::PutMode;
using objectstore::Store;
using objectstore::TxMode;

// What differs between the player and the team rows.
struct PlayerSide {
  using Row = X01PlayerAggStatsModel;
  using Query = X01PlayerAggStatsModelQuery;
  using Mapper = X01PlayerAggStatsMapper;
  using Participant = X01Player;
  using Aggregated = X01PlayerAggregatedStatistics;
  static constexpr bool kCountFailureGivesZero = true;
  static constexpr const char* kName = "X01 player";
};
struct TeamSide {
  using Row = X01TeamAggStatsModel;
  using Query = X01TeamAggStatsModelQuery;
  using Mapper = X01TeamAggStatsMapper;
  using Participant = X01Team;
  using Aggregated = X01TeamAggregatedStatistics;
  static constexpr bool kCountFailureGivesZero = false;
  static constexpr const char* kName = "X01 team";
};

// The body runs on the store's worker, so it gets its own list, game and user instead of
// references into the caller's arguments.
template <class Side>
struct SaveArgs {
  std::vector<typename Side::Participant> participants;
  X01Game game;
  User user;
};
// Plain values taken from a page or a count query, so that one query builder serves both. Offset
// and limit count participants, not rows.
struct RowsArgs {
  int sortFlags = 0;
  FilterMap filters;
  std::int64_t offset = 0;
  std::int64_t limit = -1;  // -1: every participant
  std::int64_t gamePoints = 0;
  std::int64_t userId = 0;
};

// Start score and name are matched on the row's own columns, the user through the row's link. The
// date order set here also decides which participant comes first once the rows are grouped.
template <class Side>
objectstore::Query<typename Side::Row> rowsQuery(Store& store, const RowsArgs& args) {
  using Q = typename Side::Query;
  auto condition = Q::gamePoints().equals(args.gamePoints) & columnCondition(args.filters, "name", Q::name());
  auto builder = store.box<typename Side::Row>().query(condition);
  builder.link(Q::user(), UserModelQuery::id().equals(args.userId)).order(Q::date(), args.sortFlags);
  return builder.build();
}

// Looks the rows up by start score, game uid and user; whether it finds some decides between a
// first save and a re-save. Saving the same game again therefore rewrites its rows instead of
// adding a second set.
template <class Side>
void saveInTransaction(Store& store, const SaveArgs<Side>& args) {
  using Q = typename Side::Query;
  using Row = typename Side::Row;
  const typename Side::Mapper mapper;
  auto& box = store.box<Row>();
  auto builder =
      box.query(Q::gamePoints().equals(args.game->settings->points) & Q::gameUid().equals(args.game->uid));
  builder.link(Q::user(), UserModelQuery::id().equals(args.user->id));
  std::vector<Row> rows = builder.build().find();
  if (rows.empty()) {
    for (const auto& participant : args.participants)
      rows.push_back(mapper.toEntity(participant, args.game, args.user));
    box.putMany(rows);
    return;
  }
  for (auto& row : rows) {
    const auto& uid = Side::Mapper::participantUid(row);
    const auto it = std::find_if(args.participants.begin(), args.participants.end(),
                                 [&](const auto& p) { return p->uid == uid; });
    // A stored row with no partner in the list keeps its figures; it stays in `rows` and is put
    // back unchanged.
    if (it == args.participants.end()) continue;
    mapper.update(*it, row);
    // Kept child records are rewritten in place; missing ones go in with the row.
    forEachStatsChild(row, [&](auto& link) {
      // The update above changed these records in memory only, so one that is already stored needs
      // a put of its own. An id of 0 means not stored yet.
      if (auto* child = link.target(); child && child->id != 0) {
        store.box<LinkTargetOf<decltype(link)>>().putInTransaction(*child, PutMode::put);
      }
    });
  }
  box.putMany(rows);
}

// The query cannot do the paging: a participant has a row for each game, and these fold into one
// item. All matching rows are therefore read and grouped first, and the page is cut from the
// items.
template <class Side>
OrderedMap<std::string, typename Side::Aggregated> pageInTransaction(Store& store, const RowsArgs& args) {
  auto query = rowsQuery<Side>(store, args);
  OrderedMap<std::string, typename Side::Aggregated> all;
  try {
    auto rows = query.find();
    all = typename Side::Mapper().group(rows);
  } catch (const std::exception&) {
    // A failure while reading or grouping costs the whole page, not one participant: it is logged
    // and the caller gets an empty map.
    appLogger().error(std::string("The ") + Side::kName + " statistics page could not be read",
                      std::current_exception());
    return {};
  }
  OrderedMap<std::string, typename Side::Aggregated> page;
  std::int64_t index = 0;
  for (const auto& [uid, item] : all) {
    // With five participants, offset 2 and limit 2 keep indexes 2 and 3; a limit of -1 keeps all
    // from index 2 on.
    if (index >= args.offset && (args.limit < 0 || index < args.offset + args.limit)) page.set(uid, item);
    ++index;
  }
  return page;
}

// Counts distinct participants, not rows: three games of one player count once. Rows without a
// participant uid are skipped because the mapper's add leaves them out of the items too.
template <class Side>
std::int64_t countInTransaction(Store& store, const RowsArgs& args) {
  auto query = rowsQuery<Side>(store, args);
  try {
    std::set<std::string> uids;
    for (const auto& row : query.find()) {
      if (const auto& uid = Side::Mapper::participantUid(row); !uid.empty()) uids.insert(uid);
    }
    return static_cast<std::int64_t>(uids.size());
  } catch (const std::exception&) {
    // Decided at compile time by the side. The bare throw passes the original exception on, so for
    // teams nothing is logged here.
    if constexpr (!Side::kCountFailureGivesZero) throw;
    appLogger().error(std::string("The ") + Side::kName + " statistics could not be counted",
                      std::current_exception());
    return 0;
  }
}

// The child ids are known only from the rows, so they are collected while the rows can still be
// read; one removeAll at the end then takes rows and children together.
template <class Side>
void deleteByIdsInTransaction(Store& store, const std::vector<std::int64_t>& ids) {
  using Row = typename Side::Row;
  auto& box = store.box<Row>();
  EntityIdLists lists;
  for (std::int64_t id : ids) lists.add<Row>(id);
  for (std::int64_t id : ids) {
    auto row = box.readInTransaction(id);
    if (!row) continue;
    forEachStatsChild(*row, [&](auto& link) { lists.add<LinkTargetOf<decltype(link)>>(link.targetId()); });
  }
  lists.removeAll(store);
}

// Empties whole boxes, whatever the user or start score, so no row has to be read to find its
// children. The bool is not used.
template <class Side>
void deleteAllInTransaction(Store& store, const bool&) {
  using Row = typename Side::Row;
  store.box<Row>().removeAll();
  // The pointer only carries the child type to the lambda; its value is not used.
  forEachStatsChildType<Row>(
      [&](auto* type) { store.box<std::remove_pointer_t<decltype(type)>>().removeAll(); });
}

// An offset of -3 becomes 0, and a limit of 0 or less becomes -1, which the page body takes as no
// upper bound.
RowsArgs rowsArgs(const AggStatsPageQuery& q, std::int64_t userId) {
  return {q.sortFlags,  q.filters, std::max<std::int64_t>(q.offset, 0), q.limit > 0 ? q.limit : -1,
          q.gamePoints, userId};
}
// A count covers every matching participant, hence offset 0 and limit -1; the sort order cannot
// change the number of distinct uids.
RowsArgs rowsArgs(const AggStatsCountQuery& q, std::int64_t userId) {
  return {q.sortFlags, q.filters, 0, -1, q.gamePoints, userId};
}

}  // namespace

// ---- players ----

X01PlayerAggStatsRepositoryImpl::X01PlayerAggStatsRepositoryImpl(
    std::shared_ptr<DatabaseHolderContract> holder)
    : holder_(std::move(holder)) {}

// An empty list also leaves the rows of an earlier save as they are. The store is asked of the
// holder at each call, not kept.
QFuture<void> X01PlayerAggStatsRepositoryImpl::saveGameStatistics(const std::vector<X01Player>& participants,
                                                                  const X01Game& game, const User& user) {
  if (participants.empty()) return QtFuture::makeReadyFuture();  // nothing to write: no transaction
  return onWriteErrorNull(runInWorker(*holder_->store(), TxMode::write, &saveInTransaction<PlayerSide>,
                                      SaveArgs<PlayerSide>{participants, game, user}),
                          "save of the X01 player statistics of game " + game->uid);
}

QFuture<OrderedMap<std::string, X01PlayerAggregatedStatistics>> X01PlayerAggStatsRepositoryImpl::findPage(
    const AggStatsPageQuery& query, std::int64_t userId) {
  return runInWorker(*holder_->store(), TxMode::read, &pageInTransaction<PlayerSide>,
                     rowsArgs(query, userId));
}

QFuture<std::int64_t> X01PlayerAggStatsRepositoryImpl::count(const AggStatsCountQuery& query,
                                                             std::int64_t userId) {
  return runInWorker(*holder_->store(), TxMode::read, &countInTransaction<PlayerSide>,
                     rowsArgs(query, userId));
}

// Takes row ids, not participant uids, so the same player's rows of other games stay.
QFuture<void> X01PlayerAggStatsRepositoryImpl::deleteByIds(const std::vector<std::int64_t>& ids) {
  return onWriteErrorNull(
      runInWorker(*holder_->store(), TxMode::write, &deleteByIdsInTransaction<PlayerSide>, ids),
      "delete of X01 player statistics");
}

// Not passed through onWriteErrorNull as the save and deleteByIds are, so that fallback does not
// cover a failed clear.
QFuture<void> X01PlayerAggStatsRepositoryImpl::deleteAll() {
  return runInWorker(*holder_->store(), TxMode::write, &deleteAllInTransaction<PlayerSide>, true);
}

// ---- teams ----

X01TeamAggStatsRepositoryImpl::X01TeamAggStatsRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder)
    : holder_(std::move(holder)) {}

QFuture<void> X01TeamAggStatsRepositoryImpl::saveGameStatistics(const std::vector<X01Team>& participants,
                                                                const X01Game& game, const User& user) {
  if (participants.empty()) return QtFuture::makeReadyFuture();  // nothing to write: no transaction
  return onWriteErrorNull(runInWorker(*holder_->store(), TxMode::write, &saveInTransaction<TeamSide>,
                                      SaveArgs<TeamSide>{participants, game, user}),
                          "save of the X01 team statistics of game " + game->uid);
}

QFuture<OrderedMap<std::string, X01TeamAggregatedStatistics>> X01TeamAggStatsRepositoryImpl::findPage(
    const AggStatsPageQuery& query, std::int64_t userId) {
  return runInWorker(*holder_->store(), TxMode::read, &pageInTransaction<TeamSide>, rowsArgs(query, userId));
}

// Callers must be ready for a failed future, since TeamSide lets a read error out of the body.
QFuture<std::int64_t> X01TeamAggStatsRepositoryImpl::count(const AggStatsCountQuery& query,
                                                           std::int64_t userId) {
  return runInWorker(*holder_->store(), TxMode::read, &countInTransaction<TeamSide>, rowsArgs(query, userId));
}

QFuture<void> X01TeamAggStatsRepositoryImpl::deleteByIds(const std::vector<std::int64_t>& ids) {
  return onWriteErrorNull(
      runInWorker(*holder_->store(), TxMode::write, &deleteByIdsInTransaction<TeamSide>, ids),
      "delete of X01 team statistics");
}

QFuture<void> X01TeamAggStatsRepositoryImpl::deleteAll() {
  return runInWorker(*holder_->store(), TxMode::write, &deleteAllInTransaction<TeamSide>, true);
}

}  // namespace qv
