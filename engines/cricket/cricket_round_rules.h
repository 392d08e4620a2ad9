#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/cricket_game.h"
#include "domain/cricket_score.h"
#include "domain/cricket_target_number.h"

namespace qv {

// Per-number counters of one participant, keyed by the number's decimal text ("0" for misses).
using CricketCounters = OrderedMap<std::string, CricketTargetNumber>;
using CricketScoreLog = std::vector<std::optional<CricketScore>>;

enum class CricketDartKind { single, doubleRing, treble };

// From the label alone, ignoring letter case: "T…" a treble, "D…" or "Bull" a double, else a single.
CricketDartKind cricketDartKind(std::string_view label);
std::int64_t cricketDartMarks(std::string_view label);

// Counters rebuilt from a leg's log, as dart entry builds them: the twelve target numbers always
// present, misses under "0" once there is one. Absent entries and numbers off the board are skipped.
CricketCounters rebuildTargetCounters(const CricketScoreLog& scoreLog);

// A team member's own counters from its team's log: its darts only, with marks beyond the team's
// third mark (not the member's) counted as marks to score.
CricketCounters rebuildMemberCounters(const CricketScoreLog& teamLog, const std::string& memberUid);

// The member's darts of a team log, as plain darts.
CricketScoreLog memberLog(const CricketScoreLog& teamLog, const std::string& memberUid);

std::int64_t cricketPointsOf(const CricketCounters& counters);

// Every enabled number closed, and at least one enabled.
bool isCricketLegWon(const CricketGame& game);
bool isCricketSetWon(const CricketGame& game);
bool isCricketMatchWon(const CricketGame& game);

// Whether each target number is closed: every participant has three marks or more on it.
CricketGame refreshCricketClosedStatuses(const CricketGame& game);

// Keeps the round the current participant is typing. A fourth dart is ignored. Stateless.
class EditCricketTypedDarts {
 public:
  CricketGame addDart(const CricketGame& game, const CricketScore& dart) const;
  CricketGame removeLastDart(const CricketGame& game) const;
  CricketGame refreshClosedStatuses(const CricketGame& game) const {
    return refreshCricketClosedStatuses(game);
  }
};

struct ApplyCricketRoundResult {
  CricketGame game;
  bool legWon = false;
  bool setWon = false;
  bool matchWon = false;
};

// Books the current participant's typed round (always three log entries) and records a won leg and
// set; the leg goes to the round that closes the last enabled number, whatever the points. Stateless.
class ApplyCricketRound {
 public:
  ApplyCricketRoundResult call(const CricketGame& game) const;
};

}  // namespace qv
