#include "repositories/x01/x01_score_rows_check.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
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

using PlayedLegs = std::function<bool(const FiledLeg&)>;

// The legs of the match as it stands, whose filed copies are all of one pass: of each set its legs
// up to the last one won in it, before the leg in play. An undo back into a filed leg keeps the
// filed copies of it and of the legs after it, and a team member files the leg in play at every
// turn, so those past the leg a set was then won with, or past the leg in play, may be of an
// earlier pass and are not compared.
PlayedLegs playedLegs(const X01Game& game) {
  std::map<std::int64_t, std::int64_t> lastWon;
  for (const auto& [uid, participant] : game->participants) {
    std::visit(
        [&](const auto& score) {
          for (const auto& [set, legs] : score->legsAndSetsWins->legs) {
            for (const std::int64_t leg : legs) {
              auto& last = lastWon[legKeyNumber(set)];
              last = std::max(last, leg);
            }
          }
        },
        participant.gameScore());
  }
  std::optional<FiledLeg> inPlay;
  if (game->status != GameStatus::finished)
    inPlay = FiledLeg{game->settings->currentSet, game->settings->currentLeg};
  return [lastWon = std::move(lastWon), inPlay](const FiledLeg& leg) {
    if (inPlay && !(leg < *inPlay)) return false;
    const auto last = lastWon.find(leg.first);
    return last != lastWon.end() && leg.second <= last->second;
  };
}

// The played legs a score has filed, each with its log.
template <class Visit>
std::map<FiledLeg, const std::vector<Visit>*> filedAmong(
    const OrderedMap<std::string, OrderedMap<std::string, std::vector<Visit>>>& logs,
    const PlayedLegs& played) {
  std::map<FiledLeg, const std::vector<Visit>*> out;
  for (const auto& [set, legs] : logs) {
    for (const auto& [leg, log] : legs) {
      const FiledLeg filed{legKeyNumber(set), legKeyNumber(leg)};
      if (played(filed)) out.emplace(filed, &log);
    }
  }
  return out;
}

template <class Filed>
std::set<FiledLeg> legsOf(const Filed& filed) {
  std::set<FiledLeg> out;
  for (const auto& [leg, log] : filed) out.insert(leg);
  return out;
}

// Every leg end files the leg of all participants at once, and a log without a visit is no row: a
// participant leaves out only a leg that ended before its first turn, one in which nobody threw
// twice. Rows of a save before or after another leg end file other legs than the others.
void checkParticipantsFiledAlike(const X01Game& game, const PlayedLegs& played) {
  std::set<FiledLeg> all;
  std::set<FiledLeg> pastFirstRound;
  for (const auto& [uid, participant] : game->participants) {
    std::visit(
        [&](const auto& score) {
          for (const auto& [leg, log] : filedAmong(score->legsAndSetsLogs, played)) {
            all.insert(leg);
            if (log->size() > 1) pastFirstRound.insert(leg);
          }
        },
        participant.gameScore());
  }
  if (game->status != GameStatus::finished)
    checkLegsBeforeInPlayFiled("X01", game->uid, all,
                               {game->settings->currentSet, game->settings->currentLeg});
  for (const auto& [uid, participant] : game->participants) {
    std::visit(
        [&](const auto& score) {
          std::set<FiledLeg> filed;
          for (const FiledLeg& leg : legsOf(filedAmong(score->legsAndSetsLogs, played))) {
            if (pastFirstRound.contains(leg)) filed.insert(leg);
          }
          checkLegsFiledAlike("X01", game->uid, uid, filed, pastFirstRound, std::nullopt);
        },
        participant.gameScore());
  }
}

// A team's leg end files its members' logs with it: a member has filed the legs in which the team's
// log names it. A leg whose visits do not all name their thrower tells nothing.
void checkMembersFiledAlike(const X01Game& game, const X01Team& team, const PlayedLegs& played) {
  const auto teamLegs = filedAmong(team->gameScore->legsAndSetsLogs, played);
  std::set<FiledLeg> unnamed;
  for (const auto& [leg, log] : teamLegs) {
    if (std::any_of(log->begin(), log->end(), [](const auto& visit) { return visit->playerId.empty(); }))
      unnamed.insert(leg);
  }
  for (const auto& member : team->players) {
    std::set<FiledLeg> expected;
    for (const auto& [leg, log] : teamLegs) {
      if (!unnamed.contains(leg) && std::any_of(log->begin(), log->end(), [&](const auto& visit) {
            return visit->playerId == member->uid;
          }))
        expected.insert(leg);
    }
    std::set<FiledLeg> filed;
    for (const FiledLeg& leg : legsOf(filedAmong(member->gameScore->legsAndSetsLogs, played))) {
      if (!unnamed.contains(leg)) filed.insert(leg);
    }
    checkLegsFiledAlike("X01", game->uid, member->uid, filed, expected, std::nullopt);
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
  const auto played = playedLegs(game);
  checkParticipantsFiledAlike(game, played);
  for (const auto& [uid, participant] : game->participants) {
    if (const X01Team* team = participant.team()) checkMembersFiledAlike(game, *team, played);
  }
  checkWinnerHasWon("X01", game);
}

}  // namespace qv
