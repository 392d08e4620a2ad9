#include "repositories/cricket/cricket_score_rows_check.h"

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

void checkScore(const CricketGame& game, const std::string& uid, const CricketGameScore& score,
                const CricketGameStatistics& statistics, const std::vector<std::string>& members,
                const std::set<FiledLeg>& filed) {
  std::optional<FiledLeg> inPlay;
  if (game->status != GameStatus::finished)
    inPlay = FiledLeg{game->settings->currentSet, game->settings->currentLeg};
  checkLegsFiledAlike("Cricket", game->uid, uid, filedLegsOf(score->legsAndSetsLogs), filed, inPlay);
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
      for (const auto& member : (*team)->players) {
        members.push_back(member->uid);
        checkScore(game, member->uid, member->gameScore, member->gameStatistics, {}, filed);
      }
    }
    checkScore(game, uid, participant.gameScore(), participant.gameStatistics(), members, filed);
  }
  checkWinnerHasWon("Cricket", game);
}

}  // namespace qv
