#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/entity_family.h"
#include "repositories/frame/entity_id_lists.h"

namespace qv {

// Adds the ids of row and of every row it owns, all the way down. Rows that own nothing are taken
// by their link's id, without reading them; new rows (id 0) add nothing.
template <class G, class Row>
void collectOwnedIds(Row& row, EntityIdLists& ids) {
  ids.add<Row>(row.id);
  forEachOwnedLink<G>(row, [&](auto& link) {
    using Link = std::remove_cvref_t<decltype(link)>;
    using U = LinkTargetOf<Link>;
    if constexpr (kIsToOneLink<Link>) {
      if constexpr (!kOwnsRows<G, U>) {
        ids.add<U>(link.targetId());
      } else if (auto* target = link.target()) {
        collectOwnedIds<G>(*target, ids);
      }
    } else {
      for (auto& child : link) collectOwnedIds<G>(child, ids);
    }
  });
}

// Writes row and every stored row below it that a rewrite may have changed (those it loaded),
// children first. Rows a rewrite made new are written by their owner's put, through its links.
template <class G, class Row>
void putOwnedRows(objectstore::Store& store, Row& row) {
  forEachOwnedLink<G>(row, [&](auto& link) {
    using Link = std::remove_cvref_t<decltype(link)>;
    if constexpr (kIsToOneLink<Link>) {
      if (link.state() == objectstore::ToOneState::stored) putOwnedRows<G>(store, *link.target());
    } else {
      for (auto& child : link) {
        if (child.id != 0) putOwnedRows<G>(store, child);
      }
    }
  });
  store.box<Row>().putInTransaction(row, objectstore::PutMode::put);
}

// Rewrites stored rows in place from `rewrite` (which changes them in memory: keeps the rows it
// keeps, makes new ones for what it replaces), then leaves exactly one copy of every row: the rows
// the rewrite dropped are removed (before anything is written, so no unlink brings one back), the
// kept ones written, the new ones inserted. One write transaction.
template <class G, class Row, class Rewrite>
void rewriteOwnedRows(objectstore::Store& store, std::vector<Row*> rows, Rewrite&& rewrite) {
  EntityIdLists before;
  for (Row* row : rows) collectOwnedIds<G>(*row, before);
  rewrite();
  EntityIdLists after;
  for (Row* row : rows) collectOwnedIds<G>(*row, after);
  before.removeAllExcept(store, after);
  for (Row* row : rows) putOwnedRows<G>(store, *row);
}

// The argument record of a game save, copied to the store's worker.
template <class S>
struct SaveGameArgs {
  typename S::Mapper mapper;
  typename S::Domain game;
  User user;
};

// The write-transaction bodies of a games repository over the stored game traits S (the graph
// traits of entity_family.h with the game's Mapper and Domain value); each runs inside one write
// transaction on the worker's store handle and touches nothing but its arguments and the store.
template <class S>
class GameGraphWriter {
 public:
  using Game = typename S::Game;

  // Stores a new game's graph whole, or rewrites a stored one in place: the game is rewritten when
  // its id names a stored game with its uid, else stored new. A re-save leaves exactly one copy of
  // every row and none of the rows it replaced. Returns the game's id.
  static std::int64_t saveInTransaction(objectstore::Store& store, const SaveGameArgs<S>& args);

  // Removes the games with these ids and every row beneath them. Ids naming no game are skipped.
  static void deleteByIdsInTransaction(objectstore::Store& store, const std::vector<std::int64_t>& ids);

  // Removes every game of the type with its whole graph. Aggregated statistics and users stay.
  static void deleteAllInTransaction(objectstore::Store& store);
};

// Defined outside the class, so that a game's `extern template` keeps them to the one unit that
// instantiates its writer.
template <class S>
std::int64_t GameGraphWriter<S>::saveInTransaction(objectstore::Store& store, const SaveGameArgs<S>& args) {
  auto& games = store.box<Game>();
  std::optional<Game> stored;
  if (args.game->id != 0) stored = games.readInTransaction(args.game->id);
  if (!stored || stored->uid != args.game->uid) {
    Game row = args.mapper.toEntity(args.game, args.user);
    return games.putInTransaction(row, objectstore::PutMode::put);
  }
  rewriteOwnedRows<S>(store, std::vector<Game*>{&*stored}, [&] { args.mapper.update(args.game, *stored); });
  return stored->id;
}

template <class S>
void GameGraphWriter<S>::deleteByIdsInTransaction(objectstore::Store& store,
                                                  const std::vector<std::int64_t>& ids) {
  auto& games = store.box<Game>();
  EntityIdLists lists;
  for (std::int64_t id : ids) {
    if (auto game = games.readInTransaction(id)) collectOwnedIds<S>(*game, lists);
  }
  lists.removeAll(store);
}

template <class S>
void GameGraphWriter<S>::deleteAllInTransaction(objectstore::Store& store) {
  forEachOwnedEntityType<S, Game>(
      [&](auto* type) { store.box<std::remove_pointer_t<decltype(type)>>().removeAll(); });
}

}  // namespace qv
