/*
 * Checks that the rows of a loaded game belong to the same save. The first participant's filed
 * legs serve as the reference for the other participants and the team members, and members must
 * also match their team's wins. The winner is checked last.
 */
#include "repositories/atc/atc_score_rows_check.h"

#include <set>
#include <string>

#include "repositories/frame/score_rows_check.h"

namespace qv {
namespace {

// A row of a save from before or after another leg end files other legs (see checkLegsFiledAlike).
void checkFiled(const AtcGame& game, const std::string& uid, const AtcGameScore& score,
                const std::set<FiledLeg>& expected) {
  checkLegsFiledAlike("Around-the-clock", game->uid, uid, filedLegsOf(score->legsAndSetsLogs), expected,
                      FiledLeg{game->settings->currentSet, game->settings->currentLeg});
}

// Comparing the sizes first makes one walk enough: {1: 2} against {1: 2, 2: 1} already fails on 1
// and 2 entries, so no extra set in b goes unnoticed.
bool sameWins(const LegsAndSetsWins& a, const LegsAndSetsWins& b) {
  if (a->sets != b->sets || a->legs.size() != b->legs.size()) return false;
  for (const auto& [set, legs] : a->legs) {
    const auto* other = b->legs.get(set);
    if (other == nullptr || *other != legs) return false;
  }
  return true;
}

}  // namespace

void checkAtcScoresAgree(const AtcGame& game) {
  // front() below needs at least one participant.
  if (game->participants.empty()) return;
  const std::set<FiledLeg> expected =
      filedLegsOf(game->participants.front().second.gameScore()->legsAndSetsLogs);
  for (const auto& [uid, participant] : game->participants) {
    const AtcGameScore& score = participant.gameScore();
    checkFiled(game, uid, score, expected);
    const AtcTeam* team = participant.team();
    // Only teams have members to compare.
    if (team == nullptr) continue;
    for (const auto& member : (*team)->players) {
      checkFiled(game, member->uid, member->gameScore, expected);
      if (!sameWins(member->gameScore->legsAndSetsWins, score->legsAndSetsWins))
        scoreRowsDisagree("Around-the-clock", game->uid, member->uid, "its wins are not its team's");
    }
  }
  checkWinnerHasWon("Around-the-clock", game);
}

}  // namespace qv
