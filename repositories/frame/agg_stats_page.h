#pragma once

#include <cstdint>
#include <string>

#include "domain/value/ordered_map.h"

namespace qv {

// A page of an aggregated-statistics table: one item per participant, keyed by uid, and how many of
// the stored rows or games it sums could not be read (damaged); those are left out of the sums.
template <class Item>
struct AggStatsPage {
  OrderedMap<std::string, Item> rows;
  std::int64_t unreadable = 0;
};

}  // namespace qv
