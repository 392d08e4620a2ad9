#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "domain/x01_game_statistics.h"
#include "domain/x01_statistics.h"
#include "repositories/frame/participant_rows.h"
#include "repositories/frame/plain_field_copy.h"
#include "repositories/frame/stored_link.h"
#include "repositories/frame/stored_value_codec.h"
#include "repositories/x01/x01_entity_family.h"

// The statistics subgraph of an X01 participant, in both directions, once for all three families
// (and the seven child records of the aggregated rows). Every new row gets id 0: ids of domain
// values never reach a write, so a value copied from another game can never overwrite its rows.
namespace qv::x01map {

// ---- the seven child records ----

template <class C, class V>
std::shared_ptr<C> newChild(const V& v) {
  return makeSharedRow<C>(v);
}

// A missing record reads as the default child of its kind (new uid, id 0).
template <class V, class C>
V readChild(const C* c) {
  if (c == nullptr) return V();
  return V(plainArgs<typename V::Args>(*c));
}

// Sets the seven child links of a new row to new records.
template <class Row>
void setNewChildren(Row& row, const X01Statistics& s) {
  row.roundScore.setTarget(newChild<LinkTargetOf<decltype(row.roundScore)>>(s->roundScore));
  row.oneDartScore.setTarget(newChild<LinkTargetOf<decltype(row.oneDartScore)>>(s->oneDartScore));
  row.dartsPerLeg.setTarget(newChild<LinkTargetOf<decltype(row.dartsPerLeg)>>(s->dartsPerLeg));
  row.checkout.setTarget(newChild<LinkTargetOf<decltype(row.checkout)>>(s->checkout));
  row.hitAttempts.setTarget(newChild<LinkTargetOf<decltype(row.hitAttempts)>>(s->hitAttempts));
  row.scoreIntervals.setTarget(newChild<LinkTargetOf<decltype(row.scoreIntervals)>>(s->scoreIntervals));
  row.checkoutIntervals.setTarget(
      newChild<LinkTargetOf<decltype(row.checkoutIntervals)>>(s->checkoutIntervals));
}

// Rewrites the children in place (keeping their ids), making the ones that are missing.
template <class Link, class V>
void updateChild(Link& link, const V& value) {
  if (auto* target = link.target()) {
    assignPlainFields(*target, value);
  } else {
    link.setTarget(newChild<LinkTargetOf<Link>>(value));
  }
}
template <class Row>
void updateChildren(Row& row, const X01Statistics& s) {
  updateChild(row.roundScore, s->roundScore);
  updateChild(row.oneDartScore, s->oneDartScore);
  updateChild(row.dartsPerLeg, s->dartsPerLeg);
  updateChild(row.checkout, s->checkout);
  updateChild(row.hitAttempts, s->hitAttempts);
  updateChild(row.scoreIntervals, s->scoreIntervals);
  updateChild(row.checkoutIntervals, s->checkoutIntervals);
}

// ---- one statistics row (match, sets or legs level) ----

// A new row of any level with its seven children; `set` and `leg` only where the row has them.
template <class Row>
std::shared_ptr<Row> newStatsRow(const X01Statistics& s, std::int64_t set = 0, std::int64_t leg = 0) {
  auto row = makeSharedRow<Row>(s);
  if constexpr (requires { Row::set; }) row->set = set;
  if constexpr (requires { Row::leg; }) row->leg = leg;
  setNewChildren(*row, s);
  return row;
}

template <class Row>
X01Statistics readStatsRow(Row& row) {
  auto args = plainArgs<X01Statistics::Args>(row);
  args.roundScore = readChild<MinAvgMax>(storedTarget(row.roundScore));
  args.oneDartScore = readChild<MinAvgMax>(storedTarget(row.oneDartScore));
  args.dartsPerLeg = readChild<MinAvgMax>(storedTarget(row.dartsPerLeg));
  args.checkout = readChild<MinAvgMax>(storedTarget(row.checkout));
  args.hitAttempts = readChild<HitAttempts>(storedTarget(row.hitAttempts));
  args.scoreIntervals = readChild<ScoreIntervals>(storedTarget(row.scoreIntervals));
  args.checkoutIntervals = readChild<CheckoutIntervals>(storedTarget(row.checkoutIntervals));
  return X01Statistics(std::move(args));
}

// ---- the game statistics row of one participant ----

template <class GameStats>
void addSetsAndLegs(GameStats& row, const X01GameStatistics& s) {
  using Sets = LinkTargetOf<decltype(row.setsStats)>;
  using Legs = LinkTargetOf<decltype(row.legsStats)>;
  for (const auto& [setKey, stats] : s->setsStats) {
    row.setsStats.add(newStatsRow<Sets>(stats, parseNumberKey(setKey, "set")));
  }
  for (const auto& [setKey, legs] : s->legsStats) {
    const std::int64_t set = parseNumberKey(setKey, "set");
    for (const auto& [legKey, stats] : legs) {
      row.legsStats.add(newStatsRow<Legs>(stats, set, parseNumberKey(legKey, "leg")));
    }
  }
}

template <class GameStats>
std::shared_ptr<GameStats> newGameStats(const X01GameStatistics& s) {
  auto row = makeSharedRow<GameStats>(s);
  row->matchStats.setTarget(newStatsRow<LinkTargetOf<decltype(row->matchStats)>>(s->matchStats));
  addSetsAndLegs(*row, s);
  return row;
}

// The kept match row and its children are rewritten in place; the sets and legs rows are replaced
// by new ones (the caller removes the old ones it collected before).
template <class GameStats>
void updateGameStats(GameStats& row, const X01GameStatistics& s) {
  auto* match = row.matchStats.target();
  if (match == nullptr) {
    row.matchStats.setTarget(newStatsRow<LinkTargetOf<decltype(row.matchStats)>>(s->matchStats));
  } else {
    assignPlainFields(*match, s->matchStats);
    updateChildren(*match, s->matchStats);
  }
  row.setsStats.clear();
  row.legsStats.clear();
  addSetsAndLegs(row, s);
}

template <class GameStats>
X01GameStatistics readGameStats(GameStats& row) {
  checkSetsHaveTheirLegs(row);
  auto* match = storedTarget(row.matchStats);
  OrderedMap<std::string, X01Statistics> sets;
  for (auto* set : rowsByWriteOrder(row.setsStats)) {
    const std::string key = std::to_string(set->set);
    if (!sets.contains(key)) sets.set(key, readStatsRow(*set));
  }
  std::vector<std::pair<std::int64_t, OrderedMap<std::string, X01Statistics>>> grouped;
  for (auto* leg : rowsByWriteOrder(row.legsStats)) {
    auto set =
        std::find_if(grouped.begin(), grouped.end(), [&](const auto& s) { return s.first == leg->set; });
    if (set == grouped.end()) set = grouped.insert(grouped.end(), {leg->set, {}});
    const std::string legKey = std::to_string(leg->leg);
    if (!set->second.contains(legKey)) set->second.set(legKey, readStatsRow(*leg));
  }
  OrderedMap<std::string, OrderedMap<std::string, X01Statistics>> legs;
  for (auto& [set, inner] : grouped) legs.set(std::to_string(set), std::move(inner));
  auto args = plainArgs<X01GameStatistics::Args>(row);
  args.matchStats = match ? readStatsRow(*match) : X01Statistics();
  args.setsStats = std::move(sets);
  args.legsStats = std::move(legs);
  return X01GameStatistics(std::move(args));
}

// Each kind of participant's statistics rows are compiled once, in a unit of their own
// (x01_statistics_entity_mapper_players.cpp and its two siblings): the three in the game's mapper
// take gigabytes to compile.
extern template std::shared_ptr<X01PlayerGameStatsModel> newGameStats<X01PlayerGameStatsModel>(
    const X01GameStatistics&);
extern template void updateGameStats<X01PlayerGameStatsModel>(X01PlayerGameStatsModel&,
                                                              const X01GameStatistics&);
extern template X01GameStatistics readGameStats<X01PlayerGameStatsModel>(X01PlayerGameStatsModel&);
extern template std::shared_ptr<X01TeamGameStatsModel> newGameStats<X01TeamGameStatsModel>(
    const X01GameStatistics&);
extern template void updateGameStats<X01TeamGameStatsModel>(X01TeamGameStatsModel&, const X01GameStatistics&);
extern template X01GameStatistics readGameStats<X01TeamGameStatsModel>(X01TeamGameStatsModel&);
extern template std::shared_ptr<X01BotPlayerGameStatsModel> newGameStats<X01BotPlayerGameStatsModel>(
    const X01GameStatistics&);
extern template void updateGameStats<X01BotPlayerGameStatsModel>(X01BotPlayerGameStatsModel&,
                                                                 const X01GameStatistics&);
extern template X01GameStatistics readGameStats<X01BotPlayerGameStatsModel>(X01BotPlayerGameStatsModel&);

}  // namespace qv::x01map
