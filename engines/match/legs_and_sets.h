#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "domain/legs_and_sets_wins.h"
#include "domain/value/ordered_map.h"

namespace qv {

// Bookkeeping of one participant's legs and sets won, the same in every game family. Pure functions.

// A set or leg number as the key of the wins and logs maps ("1", "2", ...).
std::string legsAndSetsKey(std::int64_t number);

// The legs won in `set`; 0 when the set has no entry.
std::int64_t legsWonIn(const LegsAndSetsWins& wins, std::int64_t set);

// The set's entry created when absent (empty) and `leg` appended to it when the leg was won.
LegsAndSetsWins withLegResult(const LegsAndSetsWins& wins, std::int64_t set, std::int64_t leg, bool legWon);

// `set` appended to the sets won.
LegsAndSetsWins withSetWon(const LegsAndSetsWins& wins, std::int64_t set);

// Whether `leg` is among the legs won in `set`.
bool hasWonLeg(const LegsAndSetsWins& wins, std::int64_t set, std::int64_t leg);

// A win taken back: `leg` out of the set's legs won (the set's entry dropped once empty) and, with
// `setToo`, `set` out of the sets won.
LegsAndSetsWins withoutLegWin(const LegsAndSetsWins& wins, std::int64_t set, std::int64_t leg, bool setToo);

// The visits of finished legs: set number text -> leg number text -> the leg's log.
template <class Visit>
using FiledLegs = OrderedMap<std::string, OrderedMap<std::string, std::vector<Visit>>>;

// `log` filed under `set` and `leg`; the set's map is created when absent, an existing leg replaced.
template <class Visit>
FiledLegs<Visit> withLegFiled(const FiledLegs<Visit>& logs, std::int64_t set, std::int64_t leg,
                              const std::vector<Visit>& log) {
  const std::string setKey = legsAndSetsKey(set);
  auto out = logs;
  OrderedMap<std::string, std::vector<Visit>> legs;
  if (const auto* existing = out.get(setKey)) legs = *existing;
  legs.set(legsAndSetsKey(leg), log);
  out.set(setKey, std::move(legs));
  return out;
}

// The visits filed under `set` and `leg`; empty when there are none.
template <class Visit>
std::vector<Visit> filedLeg(const FiledLegs<Visit>& logs, std::int64_t set, std::int64_t leg) {
  if (const auto* legs = logs.get(legsAndSetsKey(set))) {
    if (const auto* visits = legs->get(legsAndSetsKey(leg))) return *visits;
  }
  return {};
}

// The leg and set numbers after a turn: a won leg moves to the next leg, or to leg 1 when the set
// was won too; a won set moves to the next set, or back to set 1 when it also won the match.
struct LegAndSet {
  std::int64_t set = 1;
  std::int64_t leg = 1;
};
LegAndSet legAndSetAfter(LegAndSet current, bool legWon, bool setWon, bool matchWon);

}  // namespace qv
