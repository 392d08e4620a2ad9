#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/x01_participant.h"

namespace qv {

// One visit as the score log shows it: points, what was left, the darts' texts (trimmed, may be
// empty) and the totals the visit had before it was corrected.
struct X01ScoreLogCell {
  std::int64_t number = 0;
  std::int64_t remaining = 0;
  std::string label;
  std::vector<std::int64_t> history;
};

struct X01ScoreLogColumn {
  std::string uid;
  std::string name;
  std::string average;  // the member's average visit, as a statistic figure
};

// A participant's visits of the leg, one column per member (the participant alone when it is not a
// team) and one row per round.
struct X01ScoreLogTable {
  std::vector<X01ScoreLogColumn> columns;
  std::vector<std::vector<std::optional<X01ScoreLogCell>>> rounds;
};

// Rounds are read off the log itself, in throwing order: a visit opens a new round when its
// thrower's cell in the current one is taken. So a member chosen by hand who throws twice in a
// window keeps both visits, and a round thrown out of order still puts each visit under its thrower.
X01ScoreLogTable x01ScoreLogTable(const IX01Participant& participant);

}  // namespace qv
