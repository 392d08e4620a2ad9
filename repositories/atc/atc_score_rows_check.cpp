#include "repositories/atc/atc_score_rows_check.h"

#include <set>
#include <string>
#include <utility>

#include "repositories/frame/score_rows_check.h"

namespace qv {
namespace {

using Leg = std::pair<std::int64_t, std::int64_t>;

std::set<Leg> filedLegs(const AtcGameScore& score) {
  std::set<Leg> out;
  for (const auto& [set, legs] : score->legsAndSetsLogs) {
    for (const auto& [leg, visits] : legs) out.insert({legKeyNumber(set), legKeyNumber(leg)});
  }
  return out;
}

std::string nameOf(const Leg& leg) { return std::to_string(leg.first) + "/" + std::to_string(leg.second); }

// Every leg end files the leg of all participants at once, and an undo into it takes it back from
// all of them: a row of a save from before or after another leg end files other legs.
void checkFiled(const AtcGame& game, const std::string& uid, const AtcGameScore& score,
                const std::set<Leg>& expected) {
  const std::set<Leg> filed = filedLegs(score);
  if (filed != expected)
    scoreRowsDisagree("Around-the-clock", game->uid, uid,
                      "it has filed " + std::to_string(filed.size()) + " legs, another participant " +
                          std::to_string(expected.size()));
  const Leg current{game->settings->currentSet, game->settings->currentLeg};
  for (const Leg& leg : filed) {
    if (!(leg < current))
      scoreRowsDisagree("Around-the-clock", game->uid, uid,
                        "leg " + nameOf(leg) + " is filed, the game is at leg " + nameOf(current));
  }
}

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
  if (game->participants.empty()) return;
  const std::set<Leg> expected = filedLegs(game->participants.front().second.gameScore());
  for (const auto& [uid, participant] : game->participants) {
    const AtcGameScore& score = participant.gameScore();
    checkFiled(game, uid, score, expected);
    const AtcTeam* team = participant.team();
    if (team == nullptr) continue;
    for (const auto& member : (*team)->players) {
      checkFiled(game, member->uid, member->gameScore, expected);
      if (!sameWins(member->gameScore->legsAndSetsWins, score->legsAndSetsWins))
        scoreRowsDisagree("Around-the-clock", game->uid, member->uid, "its wins are not its team's");
    }
  }
  if (game->status == GameStatus::finished && game->winner &&
      game->winner->gameStatistics()->matchStats->matchesWon < 1)
    scoreRowsDisagree("Around-the-clock", game->uid, game->winner->uid(), "the winner has not won the match");
}

}  // namespace qv
