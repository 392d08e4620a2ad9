/*
 * Saves, pages, counts and deletes the aggregated statistics rows of one game type as transactions
 * on an object store. The repository members pack their arguments into one value and hand a static
 * transaction body to runInWorker, while the two put functions run such bodies directly in a
 * transaction the caller has open. A write first looks up the user's rows of the game, and what it
 * finds decides between inserting and updating. A read goes from ordered row ids through single
 * row reads into a mapper that gathers rows by participant, so paging and counting work on
 * participants, not on rows.
 */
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
#include "platform/objectstore/query.h"
#include "repositories/frame/agg_stats_mapper.h"
#include "repositories/frame/game_graph_writer.h"
#include "repositories/frame/grid_filter_condition.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/row_by_row_read.h"
#include "repositories/frame/store_agg_stats_repository.h"
#include "repositories/frame/worker_transaction.h"
#include "repositories/frame/write_failure_fallback.h"
#include "session/database_holder.h"
#include "store/schema/query_properties.h"

namespace qv {

// The transaction bodies of StoreAggStatsRepository<Side, Interface> over the side's traits (see
// there), beside the members that run them on the worker.
template <class Side>
struct StoreAggStatsTransactions {
  using Participant = typename Side::Participant;
  using Game = typename Side::Game;
  using Aggregated = typename Side::Aggregated;

  // Runs the same body as saveGameStatistics, but on the calling thread and in the caller's
  // transaction. No worker future is there to carry the name of the statistics, so named() wraps
  // the failure here.
  static void putGameRowsInTransaction(objectstore::Store& store,
                                       const std::vector<Participant>& participants, const Game& game,
                                       const User& user) {
    if (participants.empty()) return;
    named(game, [&] { saveInTransaction(store, SaveArgs{participants, game, user}); });
  }
  // Participants are compared with the stored rows by uid: with rows for A and B and participants
  // A, B and C, only C reaches the mapper and the result is 1. Unlike saveInTransaction it never
  // updates a row.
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
      // Leaves only the lambda, so the function still returns made, which is 0 here.
      if (missing.empty()) return;
      std::vector<Row> rows = typename Side::Mapper().toEntities(missing, game, user);
      store.box<Row>().putMany(rows);
      made = static_cast<std::int64_t>(rows.size());
    });
    return made;
  }

  using Row = typename Side::Row;
  using Q = typename Side::Query;
  using G = typename Side::Graph;

  // Holds the participant list by value, so the write on the worker does not depend on the
  // caller's vector living on.
  struct SaveArgs {
    std::vector<Participant> participants;
    Game game;
    User user;
  };
  // What one read selects. rowsQuery uses the scope, filters, user and sort flags; offset and
  // limit are applied later, in pageInTransaction, because they count participants.
  struct RowsArgs {
    int sortFlags = 0;
    FilterMap filters;
    std::int64_t offset = 0;
    std::int64_t limit = -1;  // -1: every participant
    typename Side::Scope scope;
    std::int64_t userId = 0;
  };

  // The single place where a request becomes a query. narrower adds one more condition: rowIds
  // passes an id there, so that a single row is tested by exactly the conditions that select the
  // whole list.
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

  // Shared by named() and saveGameStatistics, so a failure reads the same whether the rows were
  // written on the worker or in a caller's transaction.
  static std::string statisticsName(const Game& game) {
    return std::string(Side::kName) + " statistics of game " + game->uid;
  }
  // Runs write(), any failure of it raised as a SaveFailedError naming the game's statistics.
  template <class Write>
  static void named(const Game& game, Write&& write) {
    // A SaveFailedError passes unchanged, so that a name given further inside is kept. Everything
    // else is replaced by one that carries the original error's text and whether the disk was
    // full.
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
    // Rows of the same game that belong to another user stay out, so they are neither updated nor
    // taken as present.
    builder.link(Q::user(), UserModelQuery::id().equals(user->id));
    return builder.build().find();
  }

  // With no rows yet, one is made from the participants through the mapper; otherwise the stored
  // rows are updated in place. In that second case a participant without a row gets none, which is
  // the gap putMissingRowsInTransaction fills, and the mapper leaves a row without a matching
  // participant as it is.
  static void saveInTransaction(objectstore::Store& store, const SaveArgs& args) {
    const typename Side::Mapper mapper;
    auto& box = store.box<Row>();
    std::vector<Row> rows = gameRows(store, args.game, args.user);
    if (rows.empty()) {
      rows = mapper.toEntities(args.participants, args.game, args.user);
      box.putMany(rows);
      return;
    }
    // These pointers lead into rows, so rows must not grow or be reordered while kept is in use.
    std::vector<Row*> kept;
    for (auto& row : rows) kept.push_back(&row);
    // The updates go in as a callback instead of being made beforehand, so rewriteOwnedRows
    // receives the rows as they were read, and sees the changes through the pointers in kept.
    rewriteOwnedRows<G>(store, kept, [&] {
      for (auto& row : rows) {
        const auto it = std::find_if(args.participants.begin(), args.participants.end(),
                                     [&](const auto& p) { return sameParticipantUid(p, row); });
        if (it != args.participants.end()) mapper.update(*it, row);
      }
    });
  }

  // Appended in place: GCC 12 warns falsely (array-bounds) on a temporary string plus a literal.
  static std::string rowName() {
    std::string name(Side::kName);
    name += " statistics row";
    return name;
  }

  // The ids of the rows the request selects, in the query's order. A damaged row stops the store's query:
  // then each of the user's rows is tried on its own, and those that cannot be read are counted.
  static std::vector<std::int64_t> rowIds(objectstore::Store& store, const RowsArgs& args,
                                          std::int64_t& unreadable) {
    return queryPastDamage(
        store, [&] { return rowsQuery(store, args).findOrderedIds(); },
        [&] {
          const std::uint32_t entityId = store.box<Row>().entityId();
          // Starts from the rows linked to the user and runs the full query once per id, so
          // filters and scope hold here as in the normal path.
          const auto selected = idsSelectedRowByRow(
              store, entityId, Q::user().property().id.id, args.userId, rowName(), unreadable,
              [&](std::int64_t id) { return !rowsQuery(store, args, Q::id().equals(id)).findIds().empty(); });
          // Testing ids one by one gives no order by name, so the order is restored afterwards
          // with the keys of rowsQuery: name by the sort flags, then date.
          return idsInNameOrder(store, entityId, Q::name().slot(), Q::date().slot(), selected, args.sortFlags,
                                rowName(), unreadable);
        });
  }

  // Each row on its own, so that a damaged one leaves out only itself.
  template <class Add>
  static std::int64_t readRows(objectstore::Store& store, const RowsArgs& args, Add&& add) {
    // Collects damage from both stages: if rowIds leaves 2 here and the reads below find 1 more
    // damaged row, the result is 3.
    std::int64_t unreadable = 0;
    const auto ids = rowIds(store, args, unreadable);
    unreadable += readRowByRow(store, ids, rowName(), [&](std::int64_t id) {
      if (auto row = store.box<Row>().readInTransaction(id)) add(*row);
    });
    return unreadable;
  }

  // A damaged row is left out and counted; any other failure fails the page.
  static AggStatsPage<Aggregated> pageInTransaction(objectstore::Store& store, const RowsArgs& args) {
    // Several rows can fold into one participant, so the page can be cut only after all selected
    // rows were read and gathered. For the same reason page.unreadable covers the whole selection,
    // not just this page.
    OrderedMap<std::string, Aggregated> all;
    AggStatsPage<Aggregated> page;
    const typename Side::Mapper mapper;
    page.unreadable = readRows(store, args, [&](Row& row) { mapper.add(all, row); });
    std::int64_t index = 0;
    for (const auto& [uid, item] : all) {
      // Offset 20 with limit 10 takes the indexes 20 to 29; with limit -1 it takes everything from
      // 20 on. An offset past the end gives an empty page.
      if (index >= args.offset && (args.limit < 0 || index < args.offset + args.limit))
        page.rows.set(uid, item);
      ++index;
    }
    return page;
  }

  // The participants of the rows that read, as the pages list them.
  static std::int64_t countInTransaction(objectstore::Store& store, const RowsArgs& args) {
    // A set, because a participant has a row per game: rows of A, A and B and one with an empty
    // uid count as 2.
    std::set<std::string> uids;
    readRows(store, args, [&](Row& row) {
      if (const auto& uid = participantUidOf(row); !uid.empty()) uids.insert(uid);
    });
    return static_cast<std::int64_t>(uids.size());
  }

  // The given ids are listed without reading their rows; each row is then read only to find the
  // children it owns, which must be collected before anything is removed.
  static void deleteByIdsInTransaction(objectstore::Store& store, const std::vector<std::int64_t>& ids) {
    auto& box = store.box<Row>();
    EntityIdLists lists;
    for (std::int64_t id : ids) lists.add<Row>(id);
    for (std::int64_t id : ids) {
      if (auto row = box.readInTransaction(id)) collectOwnedIds<G>(*row, lists);
    }
    lists.removeAll(store);
  }

  // Clears whole boxes, for every user and scope. The pointer handed to the lambda serves only to
  // name the entity type, and the unnamed bool only fills the argument that runInWorker passes on.
  static void deleteAllInTransaction(objectstore::Store& store, const bool&) {
    forEachOwnedEntityType<G, Row>(
        [&](auto* type) { store.box<std::remove_pointer_t<decltype(type)>>().removeAll(); });
  }
};

// Keeps the holder, not a store: each operation asks it for the store when called, so the holder
// must have one by then.
template <class Side, class Interface>
StoreAggStatsRepository<Side, Interface>::StoreAggStatsRepository(
    std::shared_ptr<DatabaseHolderContract> holder)
    : holder_(std::move(holder)) {}

template <class Side, class Interface>
QFuture<void> StoreAggStatsRepository<Side, Interface>::saveGameStatistics(
    const std::vector<Participant>& participants, const Game& game, const User& user) {
  using T = StoreAggStatsTransactions<Side>;
  if (participants.empty()) return QtFuture::makeReadyFuture();  // nothing to write: no transaction
  return onWriteErrorNamed(runInWorker(*holder_->store(), objectstore::TxMode::write, &T::saveInTransaction,
                                       typename T::SaveArgs{participants, game, user}),
                           T::statisticsName(game));
}

template <class Side, class Interface>
auto StoreAggStatsRepository<Side, Interface>::findPage(const typename Interface::PageRequest& query,
                                                        std::int64_t userId)
    -> QFuture<AggStatsPage<Aggregated>> {
  using T = StoreAggStatsTransactions<Side>;
  // Brings the request into the range pageInTransaction expects: an offset of -5 becomes 0, and a
  // limit of 0 or below becomes -1, every participant.
  return runInWorker(
      *holder_->store(), objectstore::TxMode::read, &T::pageInTransaction,
      typename T::RowsArgs{query.sortFlags, query.filters, std::max<std::int64_t>(query.offset, 0),
                           query.limit > 0 ? query.limit : -1, Side::scopeOf(query), userId});
}

template <class Side, class Interface>
QFuture<std::int64_t> StoreAggStatsRepository<Side, Interface>::count(
    const typename Interface::CountRequest& query, std::int64_t userId) {
  using T = StoreAggStatsTransactions<Side>;
  // Counts over the whole selection, hence offset 0 and limit -1.
  return runInWorker(
      *holder_->store(), objectstore::TxMode::read, &T::countInTransaction,
      typename T::RowsArgs{query.sortFlags, query.filters, 0, -1, Side::scopeOf(query), userId});
}

template <class Side, class Interface>
QFuture<void> StoreAggStatsRepository<Side, Interface>::deleteByIds(const std::vector<std::int64_t>& ids) {
  // Not wrapped in onWriteErrorNamed as a save is, since the ids belong to no single game that
  // could be named.
  return runInWorker(*holder_->store(), objectstore::TxMode::write,
                     &StoreAggStatsTransactions<Side>::deleteByIdsInTransaction, ids);
}

template <class Side, class Interface>
QFuture<void> StoreAggStatsRepository<Side, Interface>::deleteAll() {
  return runInWorker(*holder_->store(), objectstore::TxMode::write,
                     &StoreAggStatsTransactions<Side>::deleteAllInTransaction, true);
}

template <class Side, class Interface>
void StoreAggStatsRepository<Side, Interface>::putGameRowsInTransaction(
    objectstore::Store& store, const std::vector<Participant>& participants, const Game& game,
    const User& user) {
  // Needs neither holder nor worker, so the rows become part of the caller's commit.
  StoreAggStatsTransactions<Side>::putGameRowsInTransaction(store, participants, game, user);
}

template <class Side, class Interface>
std::int64_t StoreAggStatsRepository<Side, Interface>::putMissingRowsInTransaction(
    objectstore::Store& store, const std::vector<Participant>& participants, const Game& game,
    const User& user) {
  return StoreAggStatsTransactions<Side>::putMissingRowsInTransaction(store, participants, game, user);
}

}  // namespace qv
