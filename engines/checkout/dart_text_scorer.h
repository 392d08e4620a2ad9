#pragma once

#include <string_view>

namespace qv {

// Points of one dart text: "T20" 60, "D16" 32, "S5" or "5" 5, "25" 25, "Bull" 50, "MISS" and "0" 0.
// Any text of no known form scores 0. Stateless.
class DartTextScorer {
 public:
  int points(std::string_view text) const;
};

}  // namespace qv
