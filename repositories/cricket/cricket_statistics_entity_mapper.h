#pragma once

#include <cstdint>
#include <memory>

#include "domain/cricket_statistics.h"
#include "repositories/frame/entity_family.h"
#include "repositories/frame/participant_rows.h"

// One Cricket statistics row (match, sets, legs or aggregated level) and its target-number rows,
// in both directions. New rows get id 0.
namespace qv::cricketmap {

// The plain fields a statistics row shares with its record, listed once for both directions:
// f(rowField, recordField). The date is not among them: an aggregated row keeps its game's.
template <class Row, class Fields, class F>
void statsFields(Row& row, Fields& fields, F&& f) {
  f(row.rounds, fields.rounds);
  f(row.legsWon, fields.legsWon);
  f(row.setsWon, fields.setsWon);
  f(row.matchesWon, fields.matchesWon);
}

template <class Row>
std::shared_ptr<Row> newTargetRow(std::int64_t number, const CricketTargetNumber& c) {
  return std::make_shared<Row>(typename Row::Args{.id = 0,
                                                  .targetNumber = number,
                                                  .score = c->score,
                                                  .darts = c->darts,
                                                  .total = c->total,
                                                  .totalToScore = c->totalToScore,
                                                  .singles = c->singles,
                                                  .doubles = c->doubles,
                                                  .trebles = c->trebles});
}

template <class Row>
CricketTargetNumber readTarget(const Row& row) {
  return CricketTargetNumber({.score = row.score,
                              .darts = row.darts,
                              .total = row.total,
                              .totalToScore = row.totalToScore,
                              .singles = row.singles,
                              .doubles = row.doubles,
                              .trebles = row.trebles});
}

// The total first (number 0), then one row per entry of the per-number map in its order, a 0 entry
// (misses) included.
template <class Row>
void addTargetRows(Row& row, const CricketStatistics& s) {
  using Target = LinkTargetOf<decltype(row.targetNumbers)>;
  row.targetNumbers.add(newTargetRow<Target>(0, s->singlesDoublesTreblesTotal));
  for (const auto& [number, counters] : s->singlesDoublesTrebles) {
    row.targetNumbers.add(newTargetRow<Target>(number, counters));
  }
}

// Rewrites the row's figures and uid from the record and replaces its target-number rows: a kept
// row re-saved reads back as the record saved.
template <class Row>
void assignStats(Row& row, const CricketStatistics& s) {
  statsFields(row, s.data(), [](auto& to, const auto& from) { to = from; });
  row.uid = s->uid;
  row.date = s->date;
  row.targetNumbers.clear();
  addTargetRows(row, s);
}

// The counters of a row's target-number rows: the first row for 0 is the total, every other row an
// entry of the per-number map (a later row for the same number replaces an earlier one). Without
// such rows the record's defaults stay.
template <class Row>
void readTargets(Row& row, CricketStatistics::Args& args) {
  bool totalSeen = false;
  OrderedMap<std::int64_t, CricketTargetNumber> perNumber;
  for (auto* target : rowsByWriteOrder(row.targetNumbers)) {
    if (target->targetNumber == 0 && !totalSeen) {
      args.singlesDoublesTreblesTotal = readTarget(*target);
      totalSeen = true;
    } else {
      perNumber.set(target->targetNumber, readTarget(*target));
    }
  }
  if (!perNumber.empty()) args.singlesDoublesTrebles = std::move(perNumber);
}

template <class Row>
CricketStatistics readStats(Row& row) {
  CricketStatistics::Args args{.id = row.id, .date = row.date, .uid = row.uid};
  statsFields(row, args, [](const auto& from, auto& to) { to = from; });
  readTargets(row, args);
  return CricketStatistics(std::move(args));
}

}  // namespace qv::cricketmap
