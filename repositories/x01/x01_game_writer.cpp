#include "repositories/x01/x01_game_writer.h"

#include "repositories/frame/entity_id_lists.h"
#include "repositories/x01/x01_entity_family.h"

namespace qv {

namespace {

using objectstore::PutMode;
using objectstore::Store;

template <class T>
void put(Store& store, T& row) {
  store.box<T>().putInTransaction(row, PutMode::put);
}

template <class Row>
void collectChildren(Row& row, EntityIdLists& ids) {
  forEachStatsChild(row, [&](auto& link) { ids.add<LinkTargetOf<decltype(link)>>(link.targetId()); });
}

// The rows a re-save replaces: log rows and sets and legs statistics with their children.
template <class Participant>
void collectReplaced(Participant& p, EntityIdLists& ids) {
  if (auto* score = p.gameScore.target()) {
    for (auto& row : score->scoreLog) ids.add<std::decay_t<decltype(row)>>(row.id);
    for (auto& row : score->legsAndSetsLogs) ids.add<std::decay_t<decltype(row)>>(row.id);
  }
  if (auto* stats = p.gameStatistics.target()) {
    for (auto& row : stats->setsStats) {
      ids.add<std::decay_t<decltype(row)>>(row.id);
      collectChildren(row, ids);
    }
    for (auto& row : stats->legsStats) {
      ids.add<std::decay_t<decltype(row)>>(row.id);
      collectChildren(row, ids);
    }
  }
}

// Every row under a participant, the participant included.
template <class Participant>
void collectAll(Participant& p, EntityIdLists& ids) {
  ids.add<Participant>(p.id);
  if (auto* score = p.gameScore.target()) {
    ids.add<std::decay_t<decltype(*score)>>(score->id);
    ids.add<LinkTargetOf<decltype(score->remainingScore)>>(score->remainingScore.targetId());
    ids.add<LinkTargetOf<decltype(score->legsAndSetsWins)>>(score->legsAndSetsWins.targetId());
  }
  if (auto* stats = p.gameStatistics.target()) {
    ids.add<std::decay_t<decltype(*stats)>>(stats->id);
    if (auto* match = stats->matchStats.target()) {
      ids.add<std::decay_t<decltype(*match)>>(match->id);
      collectChildren(*match, ids);
    }
  }
  collectReplaced(p, ids);
}

template <class F>
void forEachParticipant(X01GameModel& game, F&& f) {
  for (auto& p : game.players) f(p);
  for (auto& t : game.teams) {
    f(t);
    for (auto& m : t.players) f(m);
  }
  for (auto& b : game.bots) f(b);
}

// Writes the kept rows of one participant in place; new rows made by the update are inserted with
// them (through their owner's links), and the owners' replaced lists are written as new rows.
template <class Participant>
void putKept(Store& store, Participant& p) {
  if (auto* score = p.gameScore.target()) {
    if (auto* remaining = score->remainingScore.target()) put(store, *remaining);
    if (auto* wins = score->legsAndSetsWins.target()) put(store, *wins);
    put(store, *score);
  }
  if (auto* stats = p.gameStatistics.target()) {
    if (auto* match = stats->matchStats.target()) {
      forEachStatsChild(*match, [&](auto& link) {
        if (auto* child = link.target()) put(store, *child);
      });
      put(store, *match);
    }
    put(store, *stats);
  }
  put(store, p);
}

}  // namespace

std::int64_t X01GameWriter::saveInTransaction(Store& store, const SaveX01GameArgs& args) {
  auto& games = store.box<X01GameModel>();
  std::optional<X01GameModel> stored;
  if (args.game->id != 0) stored = games.readInTransaction(args.game->id);
  if (!stored || stored->uid != args.game->uid) {
    X01GameModel row = args.mapper.toEntity(args.game, args.user);
    return games.putInTransaction(row, PutMode::put);
  }
  // The replaced rows are gathered before the update refills the lists, so only old rows go.
  EntityIdLists replaced;
  forEachParticipant(*stored, [&](auto& p) { collectReplaced(p, replaced); });
  args.mapper.update(args.game, *stored);
  replaced.removeAll(store);
  forEachParticipant(*stored, [&](auto& p) { putKept(store, p); });
  if (auto* settings = stored->settings.target()) put(store, *settings);
  put(store, *stored);
  return stored->id;
}

void X01GameWriter::deleteByIdsInTransaction(Store& store, const std::vector<std::int64_t>& ids) {
  auto& games = store.box<X01GameModel>();
  EntityIdLists lists;
  for (std::int64_t id : ids) {
    lists.add<X01GameModel>(id);
    auto game = games.readInTransaction(id);
    if (!game) continue;
    lists.add<X01GameSettingsModel>(game->settings.targetId());
    forEachParticipant(*game, [&](auto& p) { collectAll(p, lists); });
  }
  lists.removeAll(store);
}

void X01GameWriter::deleteAllInTransaction(Store& store) {
  forEachX01GameGraphEntity(
      [&](auto* type) { store.box<std::remove_pointer_t<decltype(type)>>().removeAll(); });
}

}  // namespace qv
