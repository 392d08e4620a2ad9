#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/atc_game.h"
#include "domain/value/ordered_map.h"

namespace qv {

// The rules of an Around-the-clock match as pure operations on values: nothing given is changed.
// Targets run 1..20, 25, then 26, which marks a participant who finished the sequence.

using AtcParticipants = OrderedMap<std::string, IAtcParticipant>;

inline constexpr std::int64_t kAtcBull = 25;
inline constexpr std::int64_t kAtcFinished = 26;

// What the end of a visit led to, for the screens to tell.
enum class AtcNotice { turn, legWon, setWon, matchFinished };

// The target after `target`: 20 goes to the bull, the bull to 26, others up by one.
std::int64_t atcTargetAfter(std::int64_t target);
// The target before `target`: the bull goes back to 20, others down by one but not below 1.
std::int64_t atcTargetBefore(std::int64_t target);
// The target the visits lead to from 1, stopping at 26.
std::int64_t replayTarget(const std::vector<AtcScore>& visits, bool oneDartPerDouble);

struct AtcTargetProgress {
  // Target -> hit at least once in the leg (true) or tried and never hit (false).
  std::map<std::int64_t, bool> hitTargets;
  std::set<std::int64_t> attemptedTargets;
};
// The targets a participant hit and tried in the leg in play. Unlike the rules, the running target
// stays on the bull after it, so a finisher's darts all land there.
AtcTargetProgress replayTargetProgress(const IAtcParticipant& participant, bool oneDartPerDouble);

AtcStatistics computeStatistics(const std::vector<AtcScore>& visits, std::int64_t legsWon = 0,
                                std::int64_t setsWon = 0, std::int64_t matchesWon = 0);
AtcGameStatistics computeGameStatistics(const AtcGameScore& score, const std::string& uid,
                                        const AtcGame& game);

// A team member's score derived from its team's new score: its filed logs follow the team's, its log
// keeps the team visits it threw, and the current member gets the team's last visit.
AtcGameScore memberScore(const AtcPlayer& member, const AtcGameScore& teamScore, bool isCurrentMember);
// The participant with `score` and its statistics recomputed; a team's members derived again.
IAtcParticipant withScore(const IAtcParticipant& participant, const AtcGameScore& score, const AtcGame& game);

struct AtcVisitEnd {
  AtcGame game;
  AtcNotice notice = AtcNotice::turn;
};

struct AtcDartResult {
  AtcGame game;
  // Set when the dart ended the thrower's visit (three darts, or the sequence finished): what the
  // end of the visit led to.
  std::optional<AtcNotice> visitEnd;
  bool visitEnded() const { return visitEnd.has_value(); }
};
// One dart of the current participant. Without a current participant the game comes back unchanged.
AtcDartResult throwDart(const AtcGame& game, bool hit);

// The game after the last participant's visit: the turn passes on, or the leg ends with the single
// finisher with the most hits as winner (none on a tie).
AtcVisitEnd endOfRound(const AtcGame& game);

}  // namespace qv
