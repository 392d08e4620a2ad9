#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "domain/x01_game_statistics.h"
#include "domain/x01_statistics.h"
#include "repositories/frame/participant_rows.h"
#include "repositories/frame/stored_value_codec.h"
#include "repositories/x01/x01_entity_family.h"

// The statistics subgraph of an X01 participant, in both directions, once for all three families
// (and the seven child records of the aggregated rows). Every new row gets id 0: ids of domain
// values never reach a write, so a value copied from another game can never overwrite its rows.
namespace qv::x01map {

// ---- the seven child records ----

template <class C>
std::shared_ptr<C> newChild(const MinAvgMax& v) {
  return std::make_shared<C>(
      typename C::Args{.id = 0, .uid = v->uid, .min = v->min, .avg = v->avg, .max = v->max});
}
template <class C>
std::shared_ptr<C> newChild(const HitAttempts& v) {
  return std::make_shared<C>(
      typename C::Args{.id = 0, .uid = v->uid, .hit = v->hit, .attempts = v->attempts});
}
template <class C>
std::shared_ptr<C> newChild(const ScoreIntervals& v) {
  return std::make_shared<C>(typename C::Args{.id = 0,
                                              .uid = v->uid,
                                              .s0 = v->s0,
                                              .s1_29 = v->s1_29,
                                              .s30_59 = v->s30_59,
                                              .s60_99 = v->s60_99,
                                              .s100_139 = v->s100_139,
                                              .s140_179 = v->s140_179,
                                              .s180 = v->s180});
}
template <class C>
std::shared_ptr<C> newChild(const CheckoutIntervals& v) {
  return std::make_shared<C>(typename C::Args{.id = 0,
                                              .uid = v->uid,
                                              .c39 = v->c39,
                                              .c40_69 = v->c40_69,
                                              .c70_99 = v->c70_99,
                                              .c100_129 = v->c100_129,
                                              .c130_169 = v->c130_169,
                                              .c170 = v->c170});
}

template <class C>
void assignChild(C& c, const MinAvgMax& v) {
  c.min = v->min;
  c.avg = v->avg;
  c.max = v->max;
}
template <class C>
void assignChild(C& c, const HitAttempts& v) {
  c.hit = v->hit;
  c.attempts = v->attempts;
}
template <class C>
void assignChild(C& c, const ScoreIntervals& v) {
  c.s0 = v->s0;
  c.s1_29 = v->s1_29;
  c.s30_59 = v->s30_59;
  c.s60_99 = v->s60_99;
  c.s100_139 = v->s100_139;
  c.s140_179 = v->s140_179;
  c.s180 = v->s180;
}
template <class C>
void assignChild(C& c, const CheckoutIntervals& v) {
  c.c39 = v->c39;
  c.c40_69 = v->c40_69;
  c.c70_99 = v->c70_99;
  c.c100_129 = v->c100_129;
  c.c130_169 = v->c130_169;
  c.c170 = v->c170;
}

// A missing record reads as the default child of its kind (new uid, id 0).
template <class C>
MinAvgMax readMinAvgMax(const C* c) {
  if (c == nullptr) return MinAvgMax();
  return MinAvgMax({.id = c->id, .min = c->min, .avg = c->avg, .max = c->max, .uid = c->uid});
}
template <class C>
HitAttempts readHitAttempts(const C* c) {
  if (c == nullptr) return HitAttempts();
  return HitAttempts({.id = c->id, .hit = c->hit, .attempts = c->attempts, .uid = c->uid});
}
template <class C>
ScoreIntervals readScoreIntervals(const C* c) {
  if (c == nullptr) return ScoreIntervals();
  return ScoreIntervals({.id = c->id,
                         .s0 = c->s0,
                         .s1_29 = c->s1_29,
                         .s30_59 = c->s30_59,
                         .s60_99 = c->s60_99,
                         .s100_139 = c->s100_139,
                         .s140_179 = c->s140_179,
                         .s180 = c->s180,
                         .uid = c->uid});
}
template <class C>
CheckoutIntervals readCheckoutIntervals(const C* c) {
  if (c == nullptr) return CheckoutIntervals();
  return CheckoutIntervals({.id = c->id,
                            .c39 = c->c39,
                            .c40_69 = c->c40_69,
                            .c70_99 = c->c70_99,
                            .c100_129 = c->c100_129,
                            .c130_169 = c->c130_169,
                            .c170 = c->c170,
                            .uid = c->uid});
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
    assignChild(*target, value);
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

template <class Row>
void assignStatsFields(Row& row, const X01Statistics& s) {
  row.rounds = s->rounds;
  row.legsWon = s->legsWon;
  row.setsWon = s->setsWon;
  row.matchesWon = s->matchesWon;
  row.breakOfThrow = s->breakOfThrow;
  row.holdOfThrow = s->holdOfThrow;
  row.first9dartsAvg = s->first9dartsAvg;
  row.date = s->date;
}

// A new row of any level with its seven children; `set` and `leg` only where the row has them.
template <class Row>
std::shared_ptr<Row> newStatsRow(const X01Statistics& s, std::int64_t set = 0, std::int64_t leg = 0) {
  std::shared_ptr<Row> row;
  if constexpr (requires { Row::leg; }) {
    row = std::make_shared<Row>(typename Row::Args{.id = 0,
                                                   .uid = s->uid,
                                                   .rounds = s->rounds,
                                                   .legsWon = s->legsWon,
                                                   .setsWon = s->setsWon,
                                                   .matchesWon = s->matchesWon,
                                                   .breakOfThrow = s->breakOfThrow,
                                                   .holdOfThrow = s->holdOfThrow,
                                                   .first9dartsAvg = s->first9dartsAvg,
                                                   .date = s->date,
                                                   .set = set,
                                                   .leg = leg});
  } else if constexpr (requires { Row::set; }) {
    row = std::make_shared<Row>(typename Row::Args{.id = 0,
                                                   .uid = s->uid,
                                                   .rounds = s->rounds,
                                                   .legsWon = s->legsWon,
                                                   .setsWon = s->setsWon,
                                                   .matchesWon = s->matchesWon,
                                                   .breakOfThrow = s->breakOfThrow,
                                                   .holdOfThrow = s->holdOfThrow,
                                                   .first9dartsAvg = s->first9dartsAvg,
                                                   .date = s->date,
                                                   .set = set});
  } else {
    row = std::make_shared<Row>(typename Row::Args{.id = 0,
                                                   .uid = s->uid,
                                                   .rounds = s->rounds,
                                                   .legsWon = s->legsWon,
                                                   .setsWon = s->setsWon,
                                                   .matchesWon = s->matchesWon,
                                                   .breakOfThrow = s->breakOfThrow,
                                                   .holdOfThrow = s->holdOfThrow,
                                                   .first9dartsAvg = s->first9dartsAvg,
                                                   .date = s->date});
  }
  setNewChildren(*row, s);
  return row;
}

template <class Row>
X01Statistics readStatsRow(Row& row) {
  return X01Statistics({.id = row.id,
                        .rounds = row.rounds,
                        .legsWon = row.legsWon,
                        .setsWon = row.setsWon,
                        .matchesWon = row.matchesWon,
                        .breakOfThrow = row.breakOfThrow,
                        .holdOfThrow = row.holdOfThrow,
                        .uid = row.uid,
                        .date = row.date,
                        .roundScore = readMinAvgMax(row.roundScore.target()),
                        .first9dartsAvg = row.first9dartsAvg,
                        .oneDartScore = readMinAvgMax(row.oneDartScore.target()),
                        .dartsPerLeg = readMinAvgMax(row.dartsPerLeg.target()),
                        .checkout = readMinAvgMax(row.checkout.target()),
                        .hitAttempts = readHitAttempts(row.hitAttempts.target()),
                        .scoreIntervals = readScoreIntervals(row.scoreIntervals.target()),
                        .checkoutIntervals = readCheckoutIntervals(row.checkoutIntervals.target())});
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
  auto row = std::make_shared<GameStats>(typename GameStats::Args{.id = 0, .uid = s->uid});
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
    assignStatsFields(*match, s->matchStats);
    updateChildren(*match, s->matchStats);
  }
  row.setsStats.clear();
  row.legsStats.clear();
  addSetsAndLegs(row, s);
}

template <class GameStats>
X01GameStatistics readGameStats(GameStats& row) {
  auto* match = row.matchStats.target();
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
  return X01GameStatistics({.id = row.id,
                            .uid = row.uid,
                            .matchStats = match ? readStatsRow(*match) : X01Statistics(),
                            .setsStats = std::move(sets),
                            .legsStats = std::move(legs)});
}

}  // namespace qv::x01map
