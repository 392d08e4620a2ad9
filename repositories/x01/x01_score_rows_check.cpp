#include "repositories/x01/x01_score_rows_check.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "repositories/frame/score_rows_check.h"

namespace qv {
namespace {

[[noreturn]] void disagree(const X01Game& game, const std::string& uid, const std::string& what) {
  scoreRowsDisagree("X01", game->uid, uid, what);
}

template <class Visit>
void checkLeg(const X01Game& game, const std::string& uid, const std::vector<Visit>& visits,
              const std::string& leg) {
  std::int64_t left = game->settings->points;
  for (std::size_t i = 0; i < visits.size(); ++i) {
    const std::int64_t after = visits[i]->remainingScoreNum;
    if (after != left - visits[i]->number && after != left)
      disagree(game, uid,
               "leg " + leg + ", visit " + std::to_string(i + 1) + " leaves " + std::to_string(after) +
                   " of " + std::to_string(left));
    left = after;
  }
}

const X01Statistics* legRecord(const X01GameStatistics& statistics, const std::string& set,
                               const std::string& leg) {
  const auto* legs = statistics->legsStats.get(set);
  return legs != nullptr ? legs->get(leg) : nullptr;
}

// A leg's record counts the visits of the log it was last computed from. A leg is filed when it
// ends, and an undo back into it or past a later leg shortens that log but leaves the filed
// copy, so a record never counts more visits than its filed leg holds; more means visits were lost,
// the last ones too, which leave the chain of scores whole. The filed copy of the leg in play is
// an earlier pass's (the leg was won, then undone into): there the record counts the log in play.
template <class Visit>
void checkRounds(const X01Game& game, const std::string& uid, const std::vector<Visit>& visits,
                 const X01Statistics* record, const std::string& leg) {
  checkRecordRounds("X01", game->uid, uid, record, visits.size(), leg);
}

template <class Score>
void checkScore(const X01Game& game, const std::string& uid, const Score& score,
                const X01GameStatistics& statistics, const std::vector<std::string>& members) {
  // A won match moves to set 1, leg 1 with an empty log: no leg is in play.
  forEachScoreLeg(game, score, [&](const auto& leg) {
    checkLeg(game, uid, leg.log, leg.name);
    // Every turn of a thrower records its leg: a filed leg with visits whose set keeps the
    // records of other legs but not its own lost the record.
    const auto* recorded = statistics->legsStats.get(leg.set);
    if (leg.filed && !leg.log.empty() && recorded != nullptr && !recorded->contains(leg.leg))
      disagree(game, uid, "leg " + leg.name + " has visits but no statistics");
    if (leg.recorded) checkRounds(game, uid, leg.log, legRecord(statistics, leg.set, leg.leg), leg.name);
  });
  if (members.empty()) return;
  const auto named = [&](const auto& visit) {
    if constexpr (requires { visit->playerId; })
      checkThrowerInTeam("X01", game->uid, uid, members, visit->playerId);
  };
  for (const auto& visit : score->scoreLog) named(visit);
  for (const auto& [set, legs] : score->legsAndSetsLogs) {
    for (const auto& [leg, visits] : legs) {
      for (const auto& visit : visits) named(visit);
    }
  }
}

}  // namespace

void checkX01ScoresAgree(const X01Game& game) {
  for (const auto& [uid, participant] : game->participants) {
    std::vector<std::string> members;
    if (const X01Team* team = participant.team()) {
      for (const auto& member : (*team)->players) members.push_back(member->uid);
    }
    std::visit(
        [&](const auto& score) { checkScore(game, uid, score, participant.gameStatistics(), members); },
        participant.gameScore());
  }
}

}  // namespace qv
