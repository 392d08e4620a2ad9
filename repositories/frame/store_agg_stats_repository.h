#pragma once

#include <QFuture>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "domain/user.h"
#include "domain/value/domain_value.h"
#include "platform/logging/app_logger.h"
#include "platform/objectstore/query.h"
#include "repositories/frame/agg_stats_mapper.h"
#include "repositories/frame/agg_stats_page.h"
#include "repositories/frame/agg_stats_repository.h"
#include "repositories/frame/game_graph_writer.h"
#include "repositories/frame/grid_filter_condition.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/row_by_row_read.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/frame/write_failure_fallback.h"
#include "session/database_holder.h"
#include "store/schema/query_properties.h"

namespace qv {

// The store implementation of `Interface` over one twin's traits Side: Graph (the graph traits
// that tell the row's owned children), Row, Query (its generated query properties), Mapper,
// Participant, Aggregated, Game, PageQuery and CountQuery (the request types), Scope (what narrows the rows
// besides the user: a plain value, with scopeOf(query), scopeOf(game) and condition(scope)), nameCondition
// (the "name" column's condition on the row, empty when the column gives none), kCountFailureGivesZero (a
// failed count is logged and gives 0, else it reaches the caller) and kName for the log.
template <class Side, class Interface>
class StoreAggStatsRepository : public Interface {
 public:
  using Participant = typename Side::Participant;
  using Game = typename Side::Game;
  using Aggregated = typename Side::Aggregated;

  explicit StoreAggStatsRepository(std::shared_ptr<DatabaseHolderContract> holder)
      : holder_(std::move(holder)) {}

  QFuture<void> saveGameStatistics(const std::vector<Participant>& participants, const Game& game,
                                   const User& user) override {
    if (participants.empty()) return QtFuture::makeReadyFuture();  // nothing to write: no transaction
    return onWriteErrorNamed(runInWorker(*holder_->store(), objectstore::TxMode::write, &saveInTransaction,
                                         SaveArgs{participants, game, user}),
                             statisticsName(game));
  }
  QFuture<AggStatsPage<Aggregated>> findPage(const typename Side::PageQuery& query,
                                             std::int64_t userId) override {
    return runInWorker(*holder_->store(), objectstore::TxMode::read, &pageInTransaction,
                       RowsArgs{query.sortFlags, query.filters, std::max<std::int64_t>(query.offset, 0),
                                query.limit > 0 ? query.limit : -1, Side::scopeOf(query), userId});
  }
  QFuture<std::int64_t> count(const typename Side::CountQuery& query, std::int64_t userId) override {
    return runInWorker(*holder_->store(), objectstore::TxMode::read, &countInTransaction,
                       RowsArgs{query.sortFlags, query.filters, 0, -1, Side::scopeOf(query), userId});
  }
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override {
    return runInWorker(*holder_->store(), objectstore::TxMode::write, &deleteByIdsInTransaction, ids);
  }
  QFuture<void> deleteAll() override {
    return runInWorker(*holder_->store(), objectstore::TxMode::write, &deleteAllInTransaction, true);
  }

  // The game's rows as saveGameStatistics writes them, inside the caller's write transaction
  // (nothing for no participants). A failure raises SaveFailedError naming the game's statistics.
  static void putGameRowsInTransaction(objectstore::Store& store,
                                       const std::vector<Participant>& participants, const Game& game,
                                       const User& user) {
    if (participants.empty()) return;
    named(game, [&] { saveInTransaction(store, SaveArgs{participants, game, user}); });
  }
  // New rows for the participants of the game that have none, as a first save makes them, inside
  // the caller's write transaction; the rows that are there stay untouched. Returns how many were
  // made; a failure raises SaveFailedError naming the game's statistics.
  static std::int64_t putMissingRowsInTransaction(objectstore::Store& store,
                                                  const std::vector<Participant>& participants,
                                                  const Game& game, const User& user) {
    if (participants.empty()) return 0;
    std::int64_t made = 0;
    named(game, [&] {
      std::set<std::string> present;
      for (auto& row : gameRows(store, game, user)) present.insert(participantUidOf(row));
      std::vector<Participant> missing;
      for (const auto& participant : participants) {
        if (!present.contains(participant->uid)) missing.push_back(participant);
      }
      if (missing.empty()) return;
      std::vector<Row> rows = typename Side::Mapper().toEntities(missing, game, user);
      store.box<Row>().putMany(rows);
      made = static_cast<std::int64_t>(rows.size());
    });
    return made;
  }

 private:
  using Row = typename Side::Row;
  using Q = typename Side::Query;
  using G = typename Side::Graph;

  struct SaveArgs {
    std::vector<Participant> participants;
    Game game;
    User user;
  };
  struct RowsArgs {
    int sortFlags = 0;
    FilterMap filters;
    std::int64_t offset = 0;
    std::int64_t limit = -1;  // -1: every participant
    typename Side::Scope scope;
    std::int64_t userId = 0;
  };

  static objectstore::Query<Row> rowsQuery(objectstore::Store& store, const RowsArgs& args,
                                           objectstore::Condition<Row> narrower = {}) {
    auto condition = Side::condition(args.scope) & Side::nameCondition(args.filters) & narrower;
    auto builder = store.box<Row>().query(condition);
    // By name (the table's sort), a participant's rows oldest first, whichever way the names go.
    builder.link(Q::user(), UserModelQuery::id().equals(args.userId))
        .order(Q::name(), args.sortFlags)
        .order(Q::date());
    return builder.build();
  }

  static std::string statisticsName(const Game& game) {
    return std::string(Side::kName) + " statistics of game " + game->uid;
  }
  // Runs write(), any failure of it raised as a SaveFailedError naming the game's statistics.
  template <class Write>
  static void named(const Game& game, Write&& write) {
    try {
      write();
    } catch (const SaveFailedError&) {
      throw;
    } catch (...) {
      const std::exception_ptr error = std::current_exception();
      throw SaveFailedError(statisticsName(game), errorTextOf(error), isDiskFull(error));
    }
  }

  // The user's rows of the game.
  static std::vector<Row> gameRows(objectstore::Store& store, const Game& game, const User& user) {
    auto builder =
        store.box<Row>().query(Side::condition(Side::scopeOf(game)) & Q::gameUid().equals(game->uid));
    builder.link(Q::user(), UserModelQuery::id().equals(user->id));
    return builder.build().find();
  }

  static void saveInTransaction(objectstore::Store& store, const SaveArgs& args) {
    const typename Side::Mapper mapper;
    auto& box = store.box<Row>();
    std::vector<Row> rows = gameRows(store, args.game, args.user);
    if (rows.empty()) {
      rows = mapper.toEntities(args.participants, args.game, args.user);
      box.putMany(rows);
      return;
    }
    std::vector<Row*> kept;
    for (auto& row : rows) kept.push_back(&row);
    rewriteOwnedRows<G>(store, kept, [&] {
      for (auto& row : rows) {
        const auto it = std::find_if(args.participants.begin(), args.participants.end(),
                                     [&](const auto& p) { return sameParticipantUid(p, row); });
        if (it != args.participants.end()) mapper.update(*it, row);
      }
    });
  }

  static std::string rowName() { return std::string(Side::kName) + " statistics row"; }

  // The ids of the rows the request selects, in the query's order. A damaged row stops the store's query:
  // then each of the user's rows is tried on its own, and those that cannot be read are counted.
  static std::vector<std::int64_t> rowIds(objectstore::Store& store, const RowsArgs& args,
                                          std::int64_t& unreadable) {
    try {
      return rowsQuery(store, args).findOrderedIds();
    } catch (const objectstore::StoreError&) {
      store.renewReadTransaction();
    }
    auto& box = store.box<Row>();
    std::vector<std::int64_t> selected;
    unreadable +=
        readRowByRow(store, store.backlinkIds(box.entityId(), Q::user().property().id.id, args.userId),
                     rowName(), [&](std::int64_t id) {
                       if (!rowsQuery(store, args, Q::id().equals(id)).findIds().empty())
                         selected.push_back(id);
                     });
    return idsInNameOrder(store, box.entityId(), Q::name().slot(), Q::date().slot(), selected, args.sortFlags,
                          rowName(), unreadable);
  }

  // Each row on its own, so that a damaged one leaves out only itself.
  template <class Add>
  static std::int64_t readRows(objectstore::Store& store, const RowsArgs& args, Add&& add) {
    std::int64_t unreadable = 0;
    const auto ids = rowIds(store, args, unreadable);
    unreadable += readRowByRow(store, ids, rowName(), [&](std::int64_t id) {
      if (auto row = store.box<Row>().readInTransaction(id)) add(*row);
    });
    return unreadable;
  }

  static AggStatsPage<Aggregated> pageInTransaction(objectstore::Store& store, const RowsArgs& args) {
    OrderedMap<std::string, Aggregated> all;
    AggStatsPage<Aggregated> page;
    try {
      const typename Side::Mapper mapper;
      page.unreadable = readRows(store, args, [&](Row& row) { mapper.add(all, row); });
    } catch (const std::exception&) {
      appLogger().error(std::string("The ") + Side::kName + " statistics page could not be read",
                        std::current_exception());
      return {};
    }
    std::int64_t index = 0;
    for (const auto& [uid, item] : all) {
      if (index >= args.offset && (args.limit < 0 || index < args.offset + args.limit))
        page.rows.set(uid, item);
      ++index;
    }
    return page;
  }

  static std::int64_t countInTransaction(objectstore::Store& store, const RowsArgs& args) {
    try {
      std::set<std::string> uids;
      readRows(store, args, [&](Row& row) {
        if (const auto& uid = participantUidOf(row); !uid.empty()) uids.insert(uid);
      });
      return static_cast<std::int64_t>(uids.size());
    } catch (const std::exception&) {
      if constexpr (!Side::kCountFailureGivesZero) throw;
      appLogger().error(std::string("The ") + Side::kName + " statistics could not be counted",
                        std::current_exception());
      return 0;
    }
  }

  static void deleteByIdsInTransaction(objectstore::Store& store, const std::vector<std::int64_t>& ids) {
    auto& box = store.box<Row>();
    EntityIdLists lists;
    for (std::int64_t id : ids) lists.add<Row>(id);
    for (std::int64_t id : ids) {
      if (auto row = box.readInTransaction(id)) collectOwnedIds<G>(*row, lists);
    }
    lists.removeAll(store);
  }

  static void deleteAllInTransaction(objectstore::Store& store, const bool&) {
    forEachOwnedEntityType<G, Row>(
        [&](auto* type) { store.box<std::remove_pointer_t<decltype(type)>>().removeAll(); });
  }

  std::shared_ptr<DatabaseHolderContract> holder_;
};

}  // namespace qv
