#include "repositories/cricket/cricket_score_rows_check.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "repositories/frame/score_rows_check.h"

namespace qv {
namespace {

using Log = std::vector<std::optional<CricketScore>>;

const CricketStatistics* legRecord(const CricketGameStatistics& statistics, std::int64_t set,
                                   std::int64_t leg) {
  const auto* legs = statistics->legsStats.get(set);
  return legs != nullptr ? legs->get(leg) : nullptr;
}

// A round is booked as three entries, an empty slot too, and each dart has a uid of its own: a lost
// row breaks a round, and an older save's copy of a row holds a uid the log already has.
void checkLog(const CricketGame& game, const std::string& uid, const Log& log, const std::string& leg,
              const std::vector<std::string>& members) {
  if (log.size() % 3 != 0)
    scoreRowsDisagree("Cricket", game->uid, uid,
                      "leg " + leg + " holds " + std::to_string(log.size()) + " entries, not whole rounds");
  std::set<std::string> seen;
  for (const auto& dart : log) {
    if (!dart) continue;
    if (!(*dart)->uid.empty() && !seen.insert((*dart)->uid).second)
      scoreRowsDisagree("Cricket", game->uid, uid, "leg " + leg + " holds dart " + (*dart)->uid + " twice");
    checkThrowerInTeam("Cricket", game->uid, uid, members, (*dart)->playerId.value_or(std::string()));
  }
}

// A team's leg end files its members' logs with it, and a log without a dart is no row: a member
// has filed the legs in which the team's log names it. A member of a team of three or more can
// see a leg end before its turn came, and as an undo leaves the member rotation where it was, a
// member's every round of a leg can be taken back and thrown by another. A leg with a round that
// names no thrower tells nothing.
std::set<FiledLeg> legsNaming(const CricketGameScore& teamScore, const std::string& member,
                              std::set<FiledLeg>& unnamed) {
  std::set<FiledLeg> out;
  for (const auto& [set, legs] : teamScore->legsAndSetsLogs) {
    for (const auto& [leg, log] : legs) {
      const FiledLeg filed{legKeyNumber(set), legKeyNumber(leg)};
      for (std::size_t start = 0; start < log.size(); start += 3) {
        bool named = false;
        for (std::size_t i = start; i < std::min(start + 3, log.size()); ++i) {
          const auto& dart = log[i];
          if (!dart || !(*dart)->playerId) continue;
          named = true;
          if (*(*dart)->playerId == member) out.insert(filed);
        }
        if (!named) unnamed.insert(filed);
      }
    }
  }
  return out;
}

void checkScore(const CricketGame& game, const std::string& uid, const CricketGameScore& score,
                const CricketGameStatistics& statistics, const std::vector<std::string>& members,
                const std::set<FiledLeg>& expected, const std::set<FiledLeg>& unnamed = {}) {
  std::optional<FiledLeg> inPlay;
  if (game->status != GameStatus::finished)
    inPlay = FiledLeg{game->settings->currentSet, game->settings->currentLeg};
  std::set<FiledLeg> filed;
  for (const FiledLeg& leg : filedLegsOf(score->legsAndSetsLogs)) {
    if (!unnamed.contains(leg)) filed.insert(leg);
  }
  std::set<FiledLeg> wanted;
  for (const FiledLeg& leg : expected) {
    if (!unnamed.contains(leg)) wanted.insert(leg);
  }
  checkLegsFiledAlike("Cricket", game->uid, uid, filed, wanted, inPlay);
  forEachScoreLeg(game, score, [&](const auto& leg) {
    checkLog(game, uid, leg.log, leg.name, members);
    if (leg.recorded)
      checkRecordRounds("Cricket", game->uid, uid,
                        legRecord(statistics, legKeyNumber(leg.set), legKeyNumber(leg.leg)),
                        leg.log.size() / 3, leg.name);
  });
}

}  // namespace

void checkCricketScoresAgree(const CricketGame& game) {
  // A match is set up with a target number in play at least: none means their rows were lost.
  bool inPlay = false;
  for (const auto& [number, status] : game->settings->targetNumbers) inPlay = inPlay || status->enabled;
  if (!inPlay) gameRowsDisagree("Cricket", game->uid, "its settings hold no target number in play");
  if (game->participants.empty()) return;
  const std::set<FiledLeg> filed =
      filedLegsOf(game->participants.front().second.gameScore()->legsAndSetsLogs);
  for (const auto& [uid, participant] : game->participants) {
    std::vector<std::string> members;
    if (const CricketTeam* team = participant.team()) {
      const CricketGameScore& teamScore = (*team)->gameScore;
      for (const auto& member : (*team)->players) {
        members.push_back(member->uid);
        std::set<FiledLeg> unnamed;
        const std::set<FiledLeg> named = legsNaming(teamScore, member->uid, unnamed);
        checkScore(game, member->uid, member->gameScore, member->gameStatistics, {}, named, unnamed);
      }
    }
    checkScore(game, uid, participant.gameScore(), participant.gameStatistics(), members, filed);
  }
  checkWinnerHasWon("Cricket", game);
}

}  // namespace qv
