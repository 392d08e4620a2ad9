#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "repositories/frame/game_summary.h"
#include "repositories/frame/grid_filter_condition.h"

namespace qv {

// What a paged list needs of saved games (PagedList's Traits): the store's order is the date (as a
// fixed-width text of its milliseconds, so that texts compare as the dates do), then the id.
struct GameSummaryListTraits {
  static std::string identity(const GameSummary& g) { return g.uid; }
  static std::pair<std::string, std::int64_t> key(const GameSummary& g);
  // A game saved while a search is applied is listed even when it does not match the search.
  static bool matches(const GameSummary&, const FilterMap&) { return true; }
};

}  // namespace qv
