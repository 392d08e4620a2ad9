/*
 * Steps a game back visit by visit, working on local copies until the result is built. Each pass
 * of the loop in UndoX01Visit::call decides whose visit goes and whether that means returning to
 * an earlier leg, rebuilds every participant, and recomputes the statistics. Visits taken from
 * bots are added to their plans, and the loop goes on until a visit of a non-bot is taken or no
 * further step is possible. Remaining scores are derived from the visit log, so the log must be
 * right before they are computed.
 */
#include "engines/x01/undo_x01_visit.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <variant>

#include "engines/match/legs_and_sets.h"
#include "engines/match/match_flow.h"
#include "engines/match/team_members.h"
#include "engines/x01/x01_game_rules.h"
#include "statistics/x01_statistics_figures.h"

namespace qv {
namespace {

using Participants = OrderedMap<std::string, IX01Participant>;

// Where an undo step returns to when it crosses into an earlier leg; none when it stays in the leg.
struct Boundary {
  // The leg and set are the ones returned to, not the ones being left.
  std::int64_t leg = 0;
  std::int64_t set = 0;
  bool intoPreviousSet = false;
};

// A score back in the leg it returns to: that leg's filed visits in play again, its win taken back.
template <class Score>
Score backInto(const Score& score, const Boundary& b) {
  // The current log is replaced, not merged. That loses nothing in play, because call() sets a
  // boundary only when the participant to throw started the leg and has no visit in it.
  return score.copyWith(
      {.scoreLog = filedLeg(score->legsAndSetsLogs, b.set, b.leg),
       .legsAndSetsWins = withoutLegWin(score->legsAndSetsWins, b.set, b.leg, b.intoPreviousSet)});
}

// An empty log passes through unchanged. rebuilt tests the team's log but not the member's own, so
// the guard here covers a member with no visit filed.
template <class Score>
Score withoutLastVisit(const Score& score) {
  auto log = score->scoreLog;
  if (!log.empty()) log.pop_back();
  return score.copyWith({.scoreLog = std::move(log)});
}

// Recomputes from the start of the leg instead of adding the last visit back: 501 points with
// visits of 60 and 100 logged gives 341. The same sum therefore also holds after crossing into an
// earlier leg, where the old remaining score is of no use.
template <class Score>
Score withRemainingFromLog(const Score& score, std::int64_t points) {
  std::int64_t scored = 0;
  for (const auto& visit : score->scoreLog) scored += visit->number;
  return score.copyWith({.remainingScore = score->remainingScore.copyWith({.number = points - scored})});
}

// Bot plans hold plain scores, so a team visit is converted here. Its uid is kept, while the id,
// playerId and indexByPlayer that a team visit also has are not carried over.
template <class Visit>
X01Score asPlainVisit(const Visit& visit) {
  if constexpr (std::is_same_v<Visit, X01Score>) {
    return visit;
  } else {
    return X01Score(X01Score::Args{.number = visit->number,
                                   .dartsUsed = visit->dartsUsed,
                                   .remainingScoreNum = visit->remainingScoreNum,
                                   .label = visit->label,
                                   .dartsUsedOnDouble = visit->dartsUsedOnDouble,
                                   .history = visit->history,
                                   .uid = visit->uid});
  }
}

// One participant rebuilt by an undo step. `takenBack` receives the visit taken from it, if any.
IX01Participant rebuilt(const IX01Participant& participant, const std::optional<Boundary>& boundary,
                        bool takeBack, std::int64_t points, std::optional<X01Score>& takenBack) {
  if (const X01Team* team = participant.team()) {
    const X01Team& t = *team;
    // The earlier leg is restored before a visit is taken back, so the visit removed is the last
    // one of that leg.
    X01TeamGameScore score = boundary ? backInto(t->gameScore, *boundary) : t->gameScore;
    std::string currentPlayerId = t->currentPlayerId;
    std::string thrower;
    if (takeBack && !score->scoreLog.empty()) {
      // This refers into the log of `score`, so the visit and its playerId are copied out before
      // `score` is replaced below.
      const X01TeamScore& visit = score->scoreLog.back();
      takenBack = asPlainVisit(visit);
      thrower = visit->playerId;
      score = withoutLastVisit(score);
    }
    score = withRemainingFromLog(score, points);
    // Members show the team's remaining score, as every visit and advance leaves them.
    std::vector<X01Player> members;
    for (const auto& member : t->players) {
      X01GameScore own = boundary ? backInto(member->gameScore, *boundary) : member->gameScore;
      // The team's log names who threw, and only that member loses a visit and gets the turn back.
      // If no visit was taken, thrower is empty and the current player stays.
      if (!thrower.empty() && member->uid == thrower) {
        currentPlayerId = thrower;
        own = withoutLastVisit(own);
      }
      members.push_back(
          member.copyWith({.gameScore = own.copyWith({.remainingScore = score->remainingScore})}));
    }
    return IX01Participant(
        t.copyWith({.currentPlayerId = currentPlayerId, .gameScore = score, .players = members}));
  }
  X01GameScore score = std::get<X01GameScore>(participant.gameScore());
  if (boundary) score = backInto(score, *boundary);
  if (takeBack && !score->scoreLog.empty()) {
    takenBack = score->scoreLog.back();
    score = withoutLastVisit(score);
  }
  return participant.copyWith({.gameScore = AnyX01GameScore(withRemainingFromLog(score, points))});
}

// The set's winner and the leg that won it: the last leg in the winner's list for that set.
std::optional<std::pair<std::string, std::int64_t>> setWinner(const Participants& participants,
                                                              std::int64_t set) {
  for (const auto& [uid, participant] : participants) {
    const auto found = std::visit(
        [&](const auto& score) -> std::optional<std::int64_t> {
          const auto& wins = score->legsAndSetsWins;
          // Having won legs in the set is not enough, since the loser may have some too; the set
          // itself must be among the sets won. A winner with legs 1, 3 and 4 then yields leg 4.
          if (std::find(wins->sets.begin(), wins->sets.end(), set) == wins->sets.end()) return std::nullopt;
          const auto* legs = wins->legs.get(legsAndSetsKey(set));
          if (!legs || legs->empty()) return std::nullopt;
          return legs->back();
        },
        participant.gameScore());
    if (found) return std::make_pair(uid, *found);
  }
  return std::nullopt;
}

// The starter flags moved back one place, for the participants and within every team.
Participants withStartersMovedBack(const Participants& participants) {
  // Read from the old flags before the loop writes new ones. With participants A, B and C and B as
  // starter, A becomes the starter.
  const std::string previous = participantBefore(participants, legStarter(participants));
  Participants out;
  for (const auto& [uid, participant] : participants) {
    const bool starts = uid == previous;
    if (const X01Team* team = participant.team()) {
      const std::string newMemberStarter = memberBefore(*team, memberStarter(*team));
      std::vector<X01Player> members;
      for (const auto& member : (*team)->players) {
        members.push_back(member.copyWith({.startedFirst = member->uid == newMemberStarter}));
      }
      out.set(uid, IX01Participant(team->copyWith({.startedFirst = starts, .players = members})));
    } else {
      out.set(uid, participant.copyWith({.startedFirst = starts}));
    }
  }
  return out;
}

// True for a starter who has no visit in the leg, so the last visit lies in an earlier leg. A
// participant with an empty log who did not start is different: the visit to take back is then in
// this same leg.
bool legUnopened(const IX01Participant& participant) {
  return participant.startedFirst() &&
         std::visit([](const auto& score) { return score->scoreLog.empty(); }, participant.gameScore());
}

}  // namespace

UndoX01VisitResult UndoX01Visit::call(const UndoX01VisitParams& params) const {
  const X01Game& game = params.game;
  const std::int64_t points = game->settings->points;
  Participants participants = game->participants;
  X01BotPlans plans = params.botPlans;
  std::string cursor = game->currentParticipantId;
  std::int64_t leg = game->settings->currentLeg;
  std::int64_t set = game->settings->currentSet;

  while (true) {
    // A cursor that names no participant ends the loop, which also covers a game without
    // participants.
    const IX01Participant* current = participants.get(cursor);
    if (!current) break;

    std::optional<Boundary> boundary;
    // Within a leg, the last visit belongs to the participant before the one to throw. The
    // branches below replace this choice when the leg has not been opened.
    std::string taken = participantBefore(participants, cursor);
    if (legUnopened(*current) && leg != 1) {
      boundary = Boundary{.leg = leg - 1, .set = set};
      taken.clear();
      // The winner of a leg threw its last visit, so the search goes by leg wins and not by
      // throwing order. From an unopened leg 3 of set 2, it looks for the winner of leg 2 in set
      // 2.
      for (const auto& [uid, participant] : participants) {
        if (hasWonLeg(legsAndSetsWinsOf(participant), set, leg - 1)) {
          taken = uid;
          break;
        }
      }
      if (taken.empty()) break;
    } else if (legUnopened(*current) && leg == 1 && set != 1) {
      // From leg 1 of set 3, this gives the winner of set 2 and the leg that decided it, as the
      // number of legs differs from set to set.
      const auto winner = setWinner(participants, set - 1);
      if (!winner) break;
      boundary = Boundary{.leg = winner->second, .set = set - 1, .intoPreviousSet = true};
      taken = winner->first;
    }

    std::optional<X01Score> takenBack;
    Participants next;
    for (const auto& [uid, participant] : participants) {
      // Everyone is rebuilt, since crossing a boundary changes all logs, but only `taken` gives up
      // a visit.
      next.set(uid, rebuilt(participant, boundary, uid == taken, points, takenBack));
    }
    // Before the first visit of the match no boundary applies and the log is empty, so the loop
    // stops here. The test comes before the assignments, so the state of the last completed pass
    // is kept.
    if (!takenBack && !boundary) break;
    participants = std::move(next);

    const IX01Participant& thrower = participants.at(taken);
    if (thrower.isBot() && takenBack) {
      std::vector<X01Score> plan;
      // The visit is added to a plan the bot already has, so visits from an earlier undo are not
      // lost.
      if (const auto* existing = plans.get(taken)) plan = *existing;
      plan.push_back(*takenBack);
      plans.set(taken, std::move(plan));
    }
    if (boundary) {
      // Replaces the map that `thrower` refers into, which is why the loop condition below looks
      // the participant up again.
      participants = withStartersMovedBack(participants);
      leg = boundary->leg;
      set = boundary->set;
    }
    // The last argument is true only for a pass that crossed into an earlier leg, not for every
    // undo.
    participants = recomputeStatistics(leg, set, participants, boundary.has_value());
    cursor = taken;
    if (!participants.at(cursor).isBot()) break;
  }

  UndoX01VisitResult result{
      .game = game.copyWith({.currentParticipantId = cursor,
                             .viewParticipantId = cursor,
                             .participants = participants,
                             .settings = game->settings.copyWith({.currentSet = set, .currentLeg = leg})}),
      .botPlans = plans};
  const IX01Participant* now = result.game->participants.get(cursor);
  // A bot is left to throw only when the loop stopped for want of a further step. If a bot opened
  // the match and a person is next, its visit is taken back, the next pass finds nothing, and the
  // bot has to play again.
  result.playBot = now && now->isBot() && !isX01MatchWon(result.game);
  return result;
}

OrderedMap<std::string, IX01Participant> UndoX01Visit::recomputeStatistics(
    std::int64_t leg, std::int64_t set, const OrderedMap<std::string, IX01Participant>& participants,
    bool undo) {
  return recomputeX01Statistics(leg, set, participants, undo);
}

}  // namespace qv
