#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engines/atc/atc_rules.h"

namespace qv {

// Visits of computer opponents taken back by an undo, by bot uid: the hit flags of each visit; the last
// one is replayed first.
using AtcBotPlans = OrderedMap<std::string, std::vector<std::vector<bool>>>;

struct AtcUndoResult {
  AtcGame game;
  AtcBotPlans botPlans;
  // The participant now current is a computer opponent that has to throw again.
  bool playBot = false;
  // The undo went back over a change of turn.
  bool turnChanged = false;
};

// The participant's last dart taken back; nothing happens when it has none.
AtcParticipants removeLastDart(const AtcParticipants& participants, const std::string& uid,
                               const AtcGame& game);

// A filed leg in play again: `set` and `leg` current, every participant's visits of it back in its log
// and its leg win (and, from an earlier set, the set win it completed) withdrawn. No dart is taken back.
AtcGame reopenLeg(const AtcGame& game, std::int64_t set, std::int64_t leg);

// Takes back the last dart of a person, walking back over computer opponents' visits (kept in the
// plans for replay), over the change of turn and into the previous leg. None when there is nothing
// to take back: before the first dart, after the match, outside play.
std::optional<AtcUndoResult> undoLastDart(const AtcGame& game, const AtcBotPlans& botPlans);

}  // namespace qv
