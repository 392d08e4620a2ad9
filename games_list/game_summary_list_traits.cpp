#include "games_list/game_summary_list_traits.h"

#include <cstdio>

namespace qv {

std::pair<std::string, std::int64_t> GameSummaryListTraits::key(const GameSummary& g) {
  // Shifted so that dates before 1970 still compare in order as texts.
  const auto shifted = static_cast<unsigned long long>(g.date.millisecondsSinceEpoch()) + (1ULL << 62);
  char text[24];
  std::snprintf(text, sizeof text, "%020llu", shifted);
  return {text, g.id};
}

}  // namespace qv
