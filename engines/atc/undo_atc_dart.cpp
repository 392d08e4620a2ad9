/*
 * Takes back darts on values: undoLastDart works on its own copies of participants, settings and
 * bot plans and returns a new game. Its loop steps back one visit at a time, to the participant
 * before or, once no log holds a visit, into the previous leg through reopenLeg. removeLastDart
 * shortens a log, and withScore then rebuilds statistics and team members from it, so nothing
 * derived is edited by hand. A bot's finished visit has to be stored as a plan before its darts
 * are removed, because the plan is read from the log.
 */
#include "engines/atc/undo_atc_dart.h"

#include <algorithm>
#include <utility>

#include "engines/match/legs_and_sets.h"
#include "engines/match/match_flow.h"
#include "engines/match/team_members.h"

namespace qv {
namespace {

// Judged by the last visit alone: a log ending in a visit of 2 darts is in progress, an empty log
// or one ending in 3 darts is not.
bool visitInProgress(const IAtcParticipant& participant) {
  const auto& log = participant.gameScore()->scoreLog;
  return !log.empty() && log.back()->dartsUsed < 3;
}

bool legHasVisits(const AtcParticipants& participants) {
  return std::any_of(participants.begin(), participants.end(),
                     [](const auto& entry) { return !entry.second.gameScore()->scoreLog.empty(); });
}

// The uid before `uid`; a team there gets back the member who threw its last visit.
std::string previousParticipant(AtcParticipants& participants, const std::string& uid) {
  const std::string previous = participantBefore(participants, uid);
  if (const IAtcParticipant* participant = participants.get(previous)) {
    // The member is switched before the caller removes the dart, since the members derived from
    // the shortened team score depend on which of them is current.
    if (const AtcTeam* team = participant->team(); team && !(*team)->players.empty()) {
      participants.set(previous, IAtcParticipant(team->copyWith(
                                     {.currentPlayerId = memberBefore(*team, (*team)->currentPlayerId)})));
    }
  }
  return previous;
}

// Turns the last visit's history into hit flags, so {1, 0, 1} becomes {true, false, true}. Undo
// meets the newest visit first and appends, so the earliest one ends up at the back, where replay
// starts. Without a last visit or its history the plans stay as they are.
void storeBotPlan(AtcBotPlans& plans, const std::string& uid, const AtcGameScore& score) {
  if (score->scoreLog.empty() || score->scoreLog.back()->history.empty()) return;
  std::vector<bool> plan;
  for (const std::int64_t dart : score->scoreLog.back()->history) plan.push_back(dart == 1);
  std::vector<std::vector<bool>> list;
  if (const auto* existing = plans.get(uid)) list = *existing;
  list.push_back(std::move(plan));
  plans.set(uid, std::move(list));
}

struct SetAndLeg {
  std::int64_t set;
  std::int64_t leg;
};

// Inside a set this is the leg number less one. From leg 1 the earlier set's length is not in the
// settings, so the highest leg filed by any participant is taken: at set 2, leg 1, with legs 1 to
// 3 filed under set 1, the result is {1, 3}.
SetAndLeg previousLeg(const AtcGame& game) {
  const auto& settings = game->settings;
  if (settings->currentLeg >= 2) return {settings->currentSet, settings->currentLeg - 1};
  const std::int64_t set = settings->currentSet - 1;
  std::int64_t leg = 1;
  for (const auto& [uid, participant] : game->participants) {
    if (const auto* legs = participant.gameScore()->legsAndSetsLogs.get(legsAndSetsKey(set))) {
      for (const auto& [key, visits] : *legs) {
        std::int64_t number = 1;
        try {
          // Keys are compared as numbers, so 10 ranks above 9. A key that is no number counts as
          // 1, which cannot raise the result.
          number = std::stoll(key);
        } catch (const std::exception&) {
          number = 1;
        }
        leg = std::max(leg, number);
      }
    }
  }
  return {set, leg};
}

struct RestoredLog {
  std::vector<AtcScore> visits;
  FiledLegs<AtcScore> logs;
};

RestoredLog takeFiledLeg(const AtcGameScore& score, std::int64_t set, std::int64_t leg) {
  RestoredLog out{filedLeg(score->legsAndSetsLogs, set, leg), score->legsAndSetsLogs};
  const std::string setKey = legsAndSetsKey(set);
  if (const auto* legs = out.logs.get(setKey)) {
    // A copy is edited because legs points into out.logs, which is changed below. A set left
    // without legs is removed whole instead of staying as an empty entry.
    auto remaining = *legs;
    remaining.remove(legsAndSetsKey(leg));
    if (remaining.empty()) {
      out.logs.remove(setKey);
    } else {
      out.logs.set(setKey, std::move(remaining));
    }
  }
  return out;
}

// The participant back in the filed leg. The leg's darts count as a leg played forward does, and a
// team's members get back the visits they threw in it.
IAtcParticipant restoreLeg(const IAtcParticipant& participant, std::int64_t set, std::int64_t leg,
                           bool fromPreviousSet, const AtcGame& game) {
  const AtcGameScore& score = participant.gameScore();
  RestoredLog restored = takeFiledLeg(score, set, leg);
  const auto wins = withoutLegWin(score->legsAndSetsWins, set, leg, fromPreviousSet);
  std::int64_t darts = 0;
  for (const auto& visit : restored.visits) darts += visit->dartsUsed;
  // The target is not filed with the visits, so it is worked out again from 1: five hits lead to 6
  // when misses do not move it. The dart count is likewise summed afresh, visits of 3, 3 and 2
  // giving 8.
  const AtcGameScore next =
      score.copyWith({.currentTarget = replayTarget(restored.visits, game->settings->oneDartPerDouble),
                      .dartsThrown = darts,
                      .scoreLog = restored.visits,
                      .legsAndSetsLogs = std::move(restored.logs),
                      .legsAndSetsWins = wins});
  if (const AtcTeam* team = participant.team()) {
    std::vector<AtcPlayer> members;
    for (const auto& member : (*team)->players) {
      // Each member files its own visits, so the leg is taken out of the member's logs as well as
      // the team's before withScore derives the members again.
      RestoredLog own = takeFiledLeg(member->gameScore, set, leg);
      members.push_back(member.copyWith(
          {.gameScore = member->gameScore.copyWith({.scoreLog = own.visits, .legsAndSetsLogs = own.logs})}));
    }
    return withScore(IAtcParticipant(team->copyWith({.players = std::move(members)})), next, game);
  }
  return withScore(participant, next, game);
}

}  // namespace

// With target 7, a last visit of {1, 1} and oneDartPerDouble off, the result is target 6 and a
// visit of {1} with one hit and one dart. An unknown uid or an empty log returns the participants
// as given.
AtcParticipants removeLastDart(const AtcParticipants& participants, const std::string& uid,
                               const AtcGame& game) {
  const IAtcParticipant* participant = participants.get(uid);
  if (!participant) return participants;
  const AtcGameScore& score = participant->gameScore();
  if (score->scoreLog.empty() || score->scoreLog.back()->history.empty()) return participants;
  std::vector<AtcScore> log = score->scoreLog;
  const AtcScore& last = log.back();
  std::vector<std::int64_t> history = last->history;
  const bool hit = history.back() == 1;
  history.pop_back();
  // With oneDartPerDouble a miss moves the target on too, so taking it back must step the target
  // down as a hit does.
  const bool moves = hit || game->settings->oneDartPerDouble;
  const std::int64_t target = moves ? atcTargetBefore(score->currentTarget) : score->currentTarget;
  // A one-dart visit is dropped, not kept with zero darts: an empty visit would still read as in
  // progress and keep legHasVisits true.
  if (last->dartsUsed <= 1) {
    log.pop_back();
  } else {
    log.back() = AtcScore(AtcScore::Args{.id = last->id,
                                         .targetNum = last->targetNum,
                                         .hits = last->hits - (hit ? 1 : 0),
                                         .dartsUsed = last->dartsUsed - 1,
                                         .history = std::move(history),
                                         .uid = last->uid});
  }
  const AtcGameScore next = score.copyWith({.currentTarget = target,
                                            .dartsThrown = std::max<std::int64_t>(0, score->dartsThrown - 1),
                                            .scoreLog = log});
  return participants.with(uid, withScore(*participant, next, game));
}

AtcGame reopenLeg(const AtcGame& game, std::int64_t set, std::int64_t leg) {
  // Compared with the old settings, before the copy below makes `set` the current one; it decides
  // whether a set win is withdrawn too.
  const bool fromPreviousSet = set != game->settings->currentSet;
  const AtcGame reopened =
      game.copyWith({.settings = game->settings.copyWith({.currentSet = set, .currentLeg = leg})});
  AtcParticipants participants;
  for (const auto& [uid, participant] : game->participants) {
    participants.set(uid, restoreLeg(participant, set, leg, fromPreviousSet, reopened));
  }
  return reopened.copyWith({.participants = participants});
}

// Example with a person A and a bot B, A to throw after both had full visits: the first pass
// stores B's visit and removes its three darts, the second reaches A and removes one. A is current
// again with two darts thrown, and turnChanged is true.
std::optional<AtcUndoResult> undoLastDart(const AtcGame& game, const AtcBotPlans& botPlans) {
  if (game->status != GameStatus::onGoing) return std::nullopt;
  AtcGame g = game;
  AtcParticipants participants = game->participants;
  AtcBotPlans plans = botPlans;
  std::string current = game->currentParticipantId;
  std::string target;
  bool turnChanged = false;
  while (true) {
    const IAtcParticipant* c = participants.get(current);
    if (c && visitInProgress(*c)) {
      participants = removeLastDart(participants, current, g);
      target = current;
      break;
    }
    if (legHasVisits(participants)) {
      target = previousParticipant(participants, current);
    } else {
      // Also reached after walking back over a bot's opening visit. The removals and plans
      // gathered so far are then dropped, and the caller's game still holds that visit.
      if (g->settings->currentSet == 1 && g->settings->currentLeg == 1) return std::nullopt;
      const auto [set, leg] = previousLeg(g);
      // The local participants go in first, as g does not yet have the removals of earlier passes.
      g = reopenLeg(g.copyWith({.participants = participants}), set, leg);
      participants = g->participants;
      // The round that ended the leg closed with the last participant's visit: its last dart is the leg's.
      target = participants.empty() ? current : participants.back().first;
    }
    const IAtcParticipant* t = participants.get(target);
    if (!t) return std::nullopt;
    if (!t->isBot()) {
      participants = removeLastDart(participants, target, g);
      turnChanged = true;
      break;
    }
    storeBotPlan(plans, target, t->gameScore());
    // Counted before the loop, since t points into the participants that each removal replaces.
    const std::int64_t darts =
        t->gameScore()->scoreLog.empty() ? 0 : t->gameScore()->scoreLog.back()->dartsUsed;
    for (std::int64_t i = 0; i < darts; ++i) participants = removeLastDart(participants, target, g);
    current = target;
  }
  // True just when the loop stopped inside a bot's unfinished visit; going back over a turn ends
  // at a person.
  const bool playBot = participants.at(target).isBot();
  return AtcUndoResult{
      g.copyWith({.currentParticipantId = target, .viewParticipantId = target, .participants = participants}),
      std::move(plans), playBot, turnChanged};
}

}  // namespace qv
