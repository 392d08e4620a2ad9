/*
 * Applies one dart to a game and returns a changed copy, with a notice when a visit ends.
 * throwDart extends or opens a visit and moves the target; withScore then stores the score and
 * rebuilds the statistics, for a team also those of its members. A finished visit passes the turn
 * on or, after the last participant, leads to endOfRound, which may close the leg, the set and the
 * match in that order. Wins are credited and logs filed while the settings still hold the number
 * of the leg just played; only then do the numbers advance.
 */
#include "engines/atc/atc_rules.h"

#include <algorithm>
#include <utility>

#include "engines/match/legs_and_sets.h"
#include "engines/match/match_flow.h"
#include "engines/match/team_members.h"
#include "engines/match/win_rules.h"

namespace qv {
namespace {

using VisitLogs = FiledLegs<AtcScore>;

std::int64_t dartsOf(const std::vector<AtcScore>& visits) {
  std::int64_t darts = 0;
  for (const auto& visit : visits) darts += visit->dartsUsed;
  return darts;
}

std::int64_t dartsOf(const VisitLogs& logs) {
  std::int64_t darts = 0;
  for (const auto& [set, legs] : logs) {
    for (const auto& [leg, visits] : legs) darts += dartsOf(visits);
  }
  return darts;
}

void append(std::vector<AtcScore>& into, const std::vector<AtcScore>& visits) {
  into.insert(into.end(), visits.begin(), visits.end());
}

bool holds(const std::vector<std::int64_t>& numbers, std::int64_t n) {
  return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

// Members of a winning team count as winners too, so the won match also shows in their own
// statistics. Until the game is finished the answer is no, even with a winner set.
bool isWinnerUid(const AtcGame& game, const std::string& uid) {
  if (game->status != GameStatus::finished || !game->winner) return false;
  const IAtcParticipant& winner = *game->winner;
  if (winner.uid() == uid) return true;
  if (const AtcTeam* team = winner.team()) {
    for (const auto& member : (*team)->players) {
      if (member->uid == uid) return true;
    }
  }
  return false;
}

// Files the open log under the set and leg numbers in `settings`, so these must still name the leg
// just played. Wins carry over.
AtcGameScore freshLegScore(const AtcGameScore& score, const AtcGameSettings& settings) {
  return AtcGameScore(AtcGameScore::Args{
      .currentTarget = 1,
      .dartsThrown = 0,
      .scoreLog = std::vector<AtcScore>{},
      .legsAndSetsLogs =
          withLegFiled(score->legsAndSetsLogs, settings->currentSet, settings->currentLeg, score->scoreLog),
      .legsAndSetsWins = score->legsAndSetsWins,
  });
}

// Every participant's leg filed and a fresh score for the next one.
AtcParticipants withLegsFiled(const AtcGame& game) {
  AtcParticipants out;
  for (const auto& [uid, participant] : game->participants) {
    out.set(uid, withScore(participant, freshLegScore(participant.gameScore(), game->settings), game));
  }
  return out;
}

// Moves the team's own rotation on before the turn leaves it, so the next member is ready when the
// team is up again. Logs and statistics were already updated by throwDart.
AtcVisitEnd nextParticipant(const AtcGame& game, AtcParticipants participants) {
  const std::string& current = game->currentParticipantId;
  if (const IAtcParticipant* thrower = participants.get(current)) {
    if (const AtcTeam* team = thrower->team(); team && !(*team)->players.empty()) {
      participants.set(
          current,
          IAtcParticipant(team->copyWith({.currentPlayerId = memberAfter(*team, (*team)->currentPlayerId)})));
    }
  }
  const std::string next = participantAfter(participants, current);
  return {
      game.copyWith({.currentParticipantId = next, .viewParticipantId = next, .participants = participants}),
      AtcNotice::turn};
}

// Files the logs from the unchanged game before the leg number goes up. The new leg opens with the
// first participant in map order, whoever won the last one.
AtcGame nextLeg(const AtcGame& game) {
  const AtcParticipants participants = withLegsFiled(game);
  const std::string first = participants.empty() ? std::string() : participants.front().first;
  return game.copyWith({.currentParticipantId = first,
                        .viewParticipantId = first,
                        .participants = participants,
                        .settings = game->settings.copyWith({.currentLeg = game->settings->currentLeg + 1})});
}

AtcGame nextSet(const AtcGame& game) {
  const AtcParticipants participants = withLegsFiled(game);
  const std::string first = participants.empty() ? std::string() : participants.front().first;
  return game.copyWith(
      {.currentParticipantId = first,
       .viewParticipantId = first,
       .participants = participants,
       .settings = game->settings.copyWith({.currentSet = game->settings->currentSet + 1, .currentLeg = 1})});
}

// Credits the set first and tests the match on the game that holds this credit; the old game would
// lack the set just won. In a finished match the last leg stays in the open log, where
// computeGameStatistics still counts it.
AtcVisitEnd endOfSet(const AtcGame& game) {
  const auto& settings = game->settings;
  AtcParticipants participants = game->participants;
  for (const auto& uid : setWinners(game, FirstToTest::equals)) {
    const IAtcParticipant& participant = participants.at(uid);
    const AtcGameScore& score = participant.gameScore();
    const auto wins = withSetWon(score->legsAndSetsWins, settings->currentSet);
    participants.set(uid, withScore(participant, score.copyWith({.legsAndSetsWins = wins}), game));
  }
  AtcGame withSets = game.copyWith({.participants = participants});
  if (!isMatchWon(withSets, FirstToTest::equals)) return {nextSet(withSets), AtcNotice::setWon};
  // This search must use the same test as isMatchWon, because the return below needs a winner to
  // be found.
  std::optional<IAtcParticipant> winner;
  for (const auto& [uid, participant] : participants) {
    if (meetsWinTarget(settings->winType, settings->sets, setsWon(participant), FirstToTest::equals)) {
      winner = participant;
      break;
    }
  }
  AtcGame finished = withSets.copyWith({.status = GameStatus::finished, .winner = winner});
  // Needs a second pass: the won match is read from the game's status and winner, and neither was
  // set when the statistics were last computed.
  AtcParticipants recomputed;
  for (const auto& [uid, participant] : participants) {
    recomputed.set(uid, withScore(participant, participant.gameScore(), finished));
  }
  // The winner is stored as it stands at the end, its won match counted.
  return {finished.copyWith({.participants = recomputed, .winner = recomputed.at(winner->uid())}),
          AtcNotice::matchFinished};
}

// `legWinners` is empty after a tie, and then no leg is credited. The set is tested on the game
// with the new credit, so the leg counts before the set does.
AtcVisitEnd endOfLeg(const AtcGame& game, const std::vector<std::string>& legWinners) {
  const auto& settings = game->settings;
  AtcParticipants participants = game->participants;
  for (const auto& uid : legWinners) {
    const IAtcParticipant& participant = participants.at(uid);
    const AtcGameScore& score = participant.gameScore();
    const auto wins = withLegResult(score->legsAndSetsWins, settings->currentSet, settings->currentLeg, true);
    participants.set(uid, withScore(participant, score.copyWith({.legsAndSetsWins = wins}), game));
  }
  const AtcGame credited = game.copyWith({.participants = participants});
  if (isSetWon(credited, SetWinTest{})) return endOfSet(credited);
  return {nextLeg(credited), AtcNotice::legWon};
}

}  // namespace

// The order is 1 to 20, the bull, then kAtcFinished. Callers have to stop there, as kAtcFinished
// has no case of its own.
std::int64_t atcTargetAfter(std::int64_t target) {
  if (target == 20) return kAtcBull;
  if (target == kAtcBull) return kAtcFinished;
  return target + 1;
}

std::int64_t atcTargetBefore(std::int64_t target) {
  if (target == kAtcBull) return 20;
  return std::max<std::int64_t>(1, target - 1);
}

// Rebuilds the target from the recorded darts alone, starting at 1. A history of 1, 0, 1 ends on
// target 3, because the miss stays on 2; with `oneDartPerDouble` the miss moves on as well and the
// result is 4.
std::int64_t replayTarget(const std::vector<AtcScore>& visits, bool oneDartPerDouble) {
  std::int64_t target = 1;
  for (const auto& visit : visits) {
    for (const std::int64_t dart : visit->history) {
      if (target == kAtcFinished) return target;
      if (dart == 1 || oneDartPerDouble) target = atcTargetAfter(target);
    }
  }
  return target;
}

// Reads the open log only, so the progress is that of the current leg.
AtcTargetProgress replayTargetProgress(const IAtcParticipant& participant, bool oneDartPerDouble) {
  AtcTargetProgress progress;
  std::int64_t target = 1;
  for (const auto& visit : participant.gameScore()->scoreLog) {
    for (const std::int64_t dart : visit->history) {
      progress.attemptedTargets.insert(target);
      const bool hit = dart == 1;
      if (hit) {
        progress.hitTargets[target] = true;
      } else {
        // Adds false just for a target without an entry. This matters on the bull, where the
        // target stays put after a hit: a later miss must not turn its true back to false.
        progress.hitTargets.try_emplace(target, false);
      }
      if (hit || oneDartPerDouble) target = target == kAtcBull ? kAtcBull : atcTargetAfter(target);
    }
  }
  return progress;
}

// The wins are passed in because visits do not show who won. The hit rate is a percentage of
// darts, not visits: 4 hits in 9 darts give about 44.4, and no darts give 0.0 instead of a
// division by zero.
AtcStatistics computeStatistics(const std::vector<AtcScore>& visits, std::int64_t legsWon,
                                std::int64_t setsWon, std::int64_t matchesWon) {
  std::int64_t hits = 0;
  for (const auto& visit : visits) hits += visit->hits;
  const std::int64_t darts = dartsOf(visits);
  return AtcStatistics(AtcStatistics::Args{
      .rounds = static_cast<std::int64_t>(visits.size()),
      .legsWon = legsWon,
      .setsWon = setsWon,
      .matchesWon = matchesWon,
      .dartsThrown = darts,
      .hitRate = darts == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(darts) * 100.0,
  });
}

// Takes the filed legs first, then the open leg on top. `all` gathers the visits for the match
// figures, while `ofSet` starts anew for each set. Won legs and sets come from the recorded wins,
// not from the visits.
AtcGameStatistics computeGameStatistics(const AtcGameScore& score, const std::string& uid,
                                        const AtcGame& game) {
  const auto& wins = score->legsAndSetsWins;
  std::int64_t legsWon = 0;
  for (const auto& [set, legs] : wins->legs) legsWon += static_cast<std::int64_t>(legs.size());
  const auto setsWonCount = static_cast<std::int64_t>(wins->sets.size());
  const auto legsWonInSet = [&](const std::string& set) {
    const auto* legs = wins->legs.get(set);
    return legs ? static_cast<std::int64_t>(legs->size()) : 0;
  };
  const auto setWon = [&](const std::string& set) { return holds(wins->sets, std::stoll(set)) ? 1 : 0; };

  OrderedMap<std::string, AtcStatistics> setsStats;
  OrderedMap<std::string, OrderedMap<std::string, AtcStatistics>> legsStats;
  std::vector<AtcScore> all;
  for (const auto& [set, legs] : score->legsAndSetsLogs) {
    const auto* wonLegs = wins->legs.get(set);
    OrderedMap<std::string, AtcStatistics> perLeg;
    std::vector<AtcScore> ofSet;
    for (const auto& [leg, visits] : legs) {
      const bool won = wonLegs && holds(*wonLegs, std::stoll(leg));
      perLeg.set(leg, computeStatistics(visits, won ? 1 : 0));
      append(ofSet, visits);
    }
    legsStats.set(set, std::move(perLeg));
    setsStats.set(set, computeStatistics(ofSet, legsWonInSet(set), setWon(set)));
    append(all, ofSet);
  }
  // The current set may already have an entry from its filed legs, so it is computed again with
  // the open leg included. With 21 and 24 darts filed and 3 open, the set shows 48.
  if (!score->scoreLog.empty()) {
    const std::string set = legsAndSetsKey(game->settings->currentSet);
    std::vector<AtcScore> ofSet;
    if (const auto* legs = score->legsAndSetsLogs.get(set)) {
      for (const auto& [leg, visits] : *legs) append(ofSet, visits);
    }
    append(ofSet, score->scoreLog);
    setsStats.set(set, computeStatistics(ofSet, legsWonInSet(set), setWon(set)));
    OrderedMap<std::string, AtcStatistics> perLeg;
    if (const auto* existing = legsStats.get(set)) perLeg = *existing;
    perLeg.set(legsAndSetsKey(game->settings->currentLeg), computeStatistics(score->scoreLog));
    legsStats.set(set, std::move(perLeg));
    // Adds only the open visits: the set's filed ones went into `all` in the loop above, and
    // adding `ofSet` would count them twice.
    append(all, score->scoreLog);
  }
  return AtcGameStatistics(AtcGameStatistics::Args{
      .matchStats = computeStatistics(all, legsWon, setsWonCount, isWinnerUid(game, uid) ? 1 : 0),
      .setsStats = std::move(setsStats),
      .legsStats = std::move(legsStats),
  });
}

// Derives a member's score from the team's: target and wins are shared, the logs hold the member's
// own visits. The team's logs decide which legs and visits remain, so a visit taken out there
// disappears here too.
AtcGameScore memberScore(const AtcPlayer& member, const AtcGameScore& teamScore, bool isCurrentMember) {
  const AtcGameScore& own = member->gameScore;
  VisitLogs logs;
  for (const auto& [set, teamLegs] : teamScore->legsAndSetsLogs) {
    OrderedMap<std::string, std::vector<AtcScore>> legs;
    const auto* ownLegs = own->legsAndSetsLogs.get(set);
    for (const auto& [leg, teamVisits] : teamLegs) {
      const auto* filed = ownLegs ? ownLegs->get(leg) : nullptr;
      // A leg the member has not filed yet is the one just closed, so the member's open log
      // belongs under it. This relies on legs being filed one at a time, before that log is
      // replaced.
      legs.set(leg, filed ? *filed : own->scoreLog);
    }
    logs.set(set, std::move(legs));
  }

  std::vector<AtcScore> log;
  if (!teamScore->scoreLog.empty()) {
    for (const auto& visit : own->scoreLog) {
      const bool inTeamLog = std::any_of(teamScore->scoreLog.begin(), teamScore->scoreLog.end(),
                                         [&](const AtcScore& v) { return v->uid == visit->uid; });
      if (inTeamLog) log.push_back(visit);
    }
    if (isCurrentMember) {
      const AtcScore& last = teamScore->scoreLog.back();
      // A visit grows dart by dart under one uid, so its second dart replaces the member's stored
      // copy, while the first dart appends a new entry.
      const auto same =
          std::find_if(log.begin(), log.end(), [&](const AtcScore& v) { return v->uid == last->uid; });
      if (same != log.end()) {
        *same = last;
      } else {
        log.push_back(last);
      }
    }
  }
  // Covers filed legs and open log together, unlike the team's own `dartsThrown`, which
  // freshLegScore sets back to 0.
  const std::int64_t darts = dartsOf(logs) + dartsOf(log);
  return own.copyWith({.currentTarget = teamScore->currentTarget,
                       .dartsThrown = darts,
                       .scoreLog = std::move(log),
                       .legsAndSetsLogs = std::move(logs),
                       .legsAndSetsWins = teamScore->legsAndSetsWins});
}

// Rebuilds the statistics from `score` as it is stored, so the two stay in step. `game` supplies
// the current set and leg and the match result; a won match counts only if the finished game is
// passed.
IAtcParticipant withScore(const IAtcParticipant& participant, const AtcGameScore& score,
                          const AtcGame& game) {
  if (const AtcTeam* team = participant.team()) {
    // After an undo the team's last visit can be one an earlier member threw: it stays that member's,
    // the current member does not take it over.
    const auto throwsLastVisit = [&](const AtcPlayer& member) {
      if (member->uid != (*team)->currentPlayerId) return false;
      if (score->scoreLog.empty()) return true;
      const std::string& last = score->scoreLog.back()->uid;
      return std::none_of((*team)->players.begin(), (*team)->players.end(), [&](const AtcPlayer& other) {
        if (other->uid == member->uid) return false;
        const auto& log = other->gameScore->scoreLog;
        return std::any_of(log.begin(), log.end(), [&](const AtcScore& v) { return v->uid == last; });
      });
    };
    std::vector<AtcPlayer> members;
    members.reserve((*team)->players.size());
    for (const auto& member : (*team)->players) {
      const AtcGameScore ownScore = memberScore(member, score, throwsLastVisit(member));
      members.push_back(member.copyWith(
          {.gameScore = ownScore, .gameStatistics = computeGameStatistics(ownScore, member->uid, game)}));
    }
    return IAtcParticipant(team->copyWith({.gameScore = score,
                                           .gameStatistics = computeGameStatistics(score, (*team)->uid, game),
                                           .players = std::move(members)}));
  }
  const AtcGameStatistics statistics = computeGameStatistics(score, participant.uid(), game);
  if (const AtcBot* bot = participant.bot()) {
    return IAtcParticipant(bot->copyWith({.gameScore = score, .gameStatistics = statistics}));
  }
  return IAtcParticipant(participant.player()->copyWith({.gameScore = score, .gameStatistics = statistics}));
}

AtcDartResult throwDart(const AtcGame& game, bool hit) {
  const IAtcParticipant* thrower = currentParticipant(game);
  if (!thrower) return {game, std::nullopt};
  const AtcGameScore& score = thrower->gameScore();
  std::vector<AtcScore> log = score->scoreLog;
  // Fewer than three darts in the last visit means it is still open and takes this dart.
  const bool continues = !log.empty() && log.back()->dartsUsed < 3;
  AtcScore visit = continues ? log.back()
                             : AtcScore(AtcScore::Args{.targetNum = score->currentTarget,
                                                       .hits = 0,
                                                       .dartsUsed = 0,
                                                       .history = std::vector<std::int64_t>{}});
  std::vector<std::int64_t> history = visit->history;
  history.push_back(hit ? 1 : 0);
  // Keeps the visit's id and uid. memberScore matches visits by uid, so a new one would make each
  // dart look like a separate visit.
  visit = AtcScore(AtcScore::Args{.id = visit->id,
                                  .targetNum = visit->targetNum,
                                  .hits = visit->hits + (hit ? 1 : 0),
                                  .dartsUsed = visit->dartsUsed + 1,
                                  .history = std::move(history),
                                  .uid = visit->uid});
  if (continues) {
    log.back() = visit;
  } else {
    log.push_back(visit);
  }
  // With `oneDartPerDouble` a miss moves on too, so a leg can be finished without hitting the
  // bull.
  const bool moves = hit || game->settings->oneDartPerDouble;
  const std::int64_t target = moves ? atcTargetAfter(score->currentTarget) : score->currentTarget;
  const AtcGameScore next = score.copyWith(
      {.currentTarget = target, .dartsThrown = score->dartsThrown + 1, .scoreLog = std::move(log)});
  AtcParticipants participants = game->participants;
  participants.set(thrower->uid(), withScore(*thrower, next, game));
  const AtcGame thrown = game.copyWith({.participants = participants});

  // Finishing ends the visit early, but the leg is decided only after the last participant's
  // visit, so that all have had the same number of turns.
  const bool visitEnded = target == kAtcFinished || visit->dartsUsed == 3;
  if (!visitEnded) return {thrown, std::nullopt};
  const AtcVisitEnd end = participants.back().first == thrower->uid() ? endOfRound(thrown)
                                                                      : nextParticipant(thrown, participants);
  return {end.game, end.notice};
}

// Ranks those who finished by their hits in the open log. Without `oneDartPerDouble` a finish
// takes 21 hits, 1 to 20 and the bull, so two finishers in one round tie. With it a finish takes
// 21 darts and the hits can differ, say 12 against 9.
AtcVisitEnd endOfRound(const AtcGame& game) {
  // Starts below 0 so that a finisher without a single hit, possible with `oneDartPerDouble`,
  // still counts. If it is still below 0 after the loop, nobody has finished and play goes on.
  std::int64_t best = -1;
  std::vector<std::string> leaders;
  for (const auto& [uid, participant] : game->participants) {
    const AtcGameScore& score = participant.gameScore();
    if (score->currentTarget != kAtcFinished) continue;
    std::int64_t hits = 0;
    for (const auto& visit : score->scoreLog) hits += visit->hits;
    if (hits > best) {
      best = hits;
      leaders = {uid};
    } else if (hits == best) {
      leaders.push_back(uid);
    }
  }
  if (best < 0) return nextParticipant(game, game->participants);
  // A tie for the most hits credits nobody, yet the leg is closed all the same.
  if (leaders.size() > 1) leaders.clear();
  return endOfLeg(game, leaders);
}

}  // namespace qv
