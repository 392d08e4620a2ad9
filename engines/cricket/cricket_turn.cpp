/*
 * Moves a cricket match on after a booked round, and takes the latest round of the leg back again.
 * Both directions derive statistics from scores the same way: one leg's record is built from its
 * score, stored, and folded into the set and then the match. Advancing rewrites every participant,
 * while undoing rewrites only those whose logs it shortens. A won leg moves its log to the filed
 * legs and leaves the live log empty, so undo cannot reach past the start of the current leg. The
 * game passed in is not altered; a new one is built from copies.
 */
#include "engines/cricket/cricket_turn.h"

#include "engines/cricket/cricket_round_rules.h"
#include "engines/match/legs_and_sets.h"
#include "engines/match/match_flow.h"
#include "engines/match/team_members.h"
#include "statistics/cricket_statistics_fold.h"

namespace qv {
namespace {

struct LegFlags {
  bool leg = false;
  bool set = false;
  bool match = false;
};

// The leg's record from the counters of its log: rounds, per-number counters and their sum.
CricketStatistics legRecord(CricketStatistics record, const CricketGameScore& score, LegFlags wins) {
  auto perNumber = record->singlesDoublesTrebles;
  // Walks the record's own numbers, so a counter the record has no entry for is left out, and a
  // number missing from the entered counters keeps the value the record came with.
  for (const auto& [number, counter] : record->singlesDoublesTrebles) {
    if (const auto* entered = score->enteredTargetNumbersStatus.get(std::to_string(number)))
      perNumber.set(number, *entered);
  }
  CricketTargetNumber sum = CricketTargetNumber::zero();
  for (const auto& [number, counter] : perNumber) sum = addCricketTargetNumbers(sum, counter);
  // Win counts are overwritten with 1 or 0, not added to, so rewriting the leg after each round
  // cannot count a win twice. A log of 9 entries gives 3 rounds.
  return record.copyWith({.rounds = static_cast<std::int64_t>(score->scoreLog.size() / 3),
                          .legsWon = wins.leg ? 1 : 0,
                          .setsWon = wins.set ? 1 : 0,
                          .matchesWon = wins.match ? 1 : 0,
                          .singlesDoublesTreblesTotal = sum.copyWith({.totalToScore = 0}),
                          .singlesDoublesTrebles = std::move(perNumber)});
}

// Replaces one leg's record and folds the set and match totals again from all records, so a leg
// can be rewritten repeatedly, with higher or lower counts. A leg seen for the first time starts
// from a default record.
template <class Change>
CricketGameStatistics withLegStatistics(const CricketGameStatistics& stats, std::int64_t set,
                                        std::int64_t leg, Change change) {
  auto legs = stats->legsStats;
  OrderedMap<std::int64_t, CricketStatistics> ofSet;
  if (const auto* found = legs.get(set)) ofSet = *found;
  const CricketStatistics* existing = ofSet.get(leg);
  ofSet.set(leg, change(existing ? *existing : CricketStatistics()));
  legs.set(set, ofSet);
  std::vector<CricketStatistics> legRecords;
  for (const auto& [n, record] : ofSet) legRecords.push_back(record);
  auto sets = stats->setsStats;
  sets.set(set, foldCricketStatistics(legRecords));
  std::vector<CricketStatistics> setRecords;
  for (const auto& [n, record] : sets) setRecords.push_back(record);
  return stats.copyWith(
      {.matchStats = foldCricketStatistics(setRecords), .setsStats = sets, .legsStats = legs});
}

// The filed log is read from the old score, so it is complete although the same call empties the
// live one. The legs and sets won are not replaced and carry over.
CricketGameScore withNextLeg(const CricketGameScore& score, std::int64_t set, std::int64_t leg) {
  return score.copyWith({.typedTargetNumbersStatus = CricketCounters{},
                         .enteredTargetNumbersStatus = CricketCounters{},
                         .scoreLog = CricketScoreLog{},
                         .totalScore = 0,
                         .legsAndSetsLogs = withLegFiled(score->legsAndSetsLogs, set, leg, score->scoreLog)});
}

// A score restored to a shortened log, its counters rebuilt as dart entry builds them.
CricketGameScore restored(const CricketGameScore& score, CricketScoreLog log, CricketCounters counters) {
  const std::int64_t points = cricketPointsOf(counters);
  return score.copyWith({.typedTargetNumbersStatus = counters,
                         .enteredTargetNumbersStatus = counters,
                         .scoreLog = std::move(log),
                         .totalScore = points,
                         .typedScore = CricketTypedScore()});
}

}  // namespace

CricketGame AdvanceCricketTurn::call(const CricketGame& game, bool legWon, bool setWon, bool matchWon) const {
  const ICricketParticipant* thrower = currentParticipant(game);
  if (!thrower) return game;
  const auto& participants = game->participants;
  const std::int64_t set = game->settings->currentSet;
  const std::int64_t leg = game->settings->currentLeg;
  const std::string starter = legStarter(participants);
  // The start passes on in play order whoever won the leg. With A, B, C in order and A as starter,
  // a leg won by C is followed by one that B opens.
  const std::string nextStarter = legWon ? nextLegStarter(participants) : starter;
  const std::string next = legWon ? nextStarter : participantAfter(participants, thrower->uid());
  const bool moveStarter = legWon || setWon;

  OrderedMap<std::string, ICricketParticipant> out;
  for (const auto& [uid, participant] : participants) {
    const bool isThrower = uid == thrower->uid();
    // Only the thrower gets win flags, but they cover its whole team: each member's record counts
    // the win too.
    const LegFlags wins{isThrower && legWon, isThrower && setWon, isThrower && matchWon};
    const auto statsOf = [&](const CricketGameStatistics& stats, const CricketGameScore& score) {
      return withLegStatistics(stats, set, leg,
                               [&](CricketStatistics r) { return legRecord(r, score, wins); });
    };
    const auto scoreAfter = [&](const CricketGameScore& score) {
      return legWon ? withNextLeg(score, set, leg) : score;
    };
    if (const CricketTeam* team = participant.team()) {
      std::string member = (*team)->currentPlayerId;
      const std::string memberStart = memberStarter(*team);
      // Only the throwing team changes who throws for it. Within a leg it moves on from the
      // current member; after a win it counts from the member who opened, which matches the
      // startedFirst flag given out below.
      if (isThrower) member = moveStarter ? memberAfter(*team, memberStart) : memberAfter(*team, member);
      const std::string nextMemberStart = moveStarter ? memberAfter(*team, memberStart) : memberStart;
      std::vector<CricketPlayer> members;
      for (const auto& p : (*team)->players) {
        // Statistics read the score from before scoreAfter, since a won leg leaves the new score
        // with no log or counters.
        members.push_back(
            p.copyWith({.startedFirst = moveStarter ? p->uid == nextMemberStart : p->startedFirst,
                        .gameScore = scoreAfter(p->gameScore),
                        .gameStatistics = statsOf(p->gameStatistics, p->gameScore)}));
      }
      out.set(uid, ICricketParticipant(team->copyWith(
                       {.currentPlayerId = member,
                        .startedFirst = moveStarter ? uid == nextStarter : (*team)->startedFirst,
                        .gameScore = scoreAfter((*team)->gameScore),
                        .gameStatistics = statsOf((*team)->gameStatistics, (*team)->gameScore),
                        .players = members})));
    } else {
      out.set(uid, participant.copyWith(
                       {.startedFirst = moveStarter ? uid == nextStarter : participant.startedFirst(),
                        .gameScore = scoreAfter(participant.gameScore()),
                        .gameStatistics = statsOf(participant.gameStatistics(), participant.gameScore())}));
    }
  }

  const LegAndSet after = legAndSetAfter({set, leg}, legWon, setWon, matchWon);
  auto statuses = game->settings->targetNumbers;
  if (legWon) {
    for (const auto& [key, status] : game->settings->targetNumbers)
      statuses.set(key, status.copyWith({.closed = false}));
  }
  // The winner is taken from the rewritten participants, so it carries the final statistics.
  const CricketGame advanced = game.copyWith(
      {.currentParticipantId = next,
       .viewParticipantId = std::string(),
       .status = matchWon ? GameStatus::finished : game->status,
       .participants = out,
       .winner = matchWon ? std::optional<ICricketParticipant>(out.at(thrower->uid())) : std::nullopt,
       .settings = game->settings.copyWith(
           {.currentSet = after.set, .currentLeg = after.leg, .targetNumbers = statuses})});
  // After a won leg the targets were reopened above and the counters emptied, so closing is worked
  // out again only while the leg goes on.
  return legWon ? advanced : refreshCricketClosedStatuses(advanced);
}

UndoCricketRoundResult UndoCricketRound::call(const CricketGame& game,
                                              const CricketBotPlans& botPlans) const {
  if (game->participants.empty()) return {game, botPlans};
  CricketBotPlans plans = botPlans;
  auto participants = game->participants;
  const std::int64_t set = game->settings->currentSet;
  const std::int64_t leg = game->settings->currentLeg;
  std::string x = game->currentParticipantId;
  // Each pass takes back one round. The limit of one pass per participant ends the walk even when
  // all of them are bots.
  for (std::size_t step = 0; step < participants.size(); ++step) {
    const ICricketParticipant* p = participants.get(x);
    if (!p) break;
    const auto& typed = p->gameScore()->typedScore;
    const bool hasTyped = typed->dart1 || typed->dart2 || typed->dart3;
    // Typed darts make the participant its own target. Restoring a score resets its typed darts,
    // so the next pass steps to the participant before.
    const std::string target = hasTyped ? x : participantBefore(participants, x);
    const ICricketParticipant t = participants.at(target);
    const auto& log = t.gameScore()->scoreLog;
    if (log.size() < 3) break;
    if (t.isBot()) {
      std::vector<CricketScore> round;
      for (auto it = log.end() - 3; it != log.end(); ++it) {
        if (*it) round.push_back(**it);
      }
      auto rounds = plans.get(target) ? *plans.get(target) : std::vector<std::vector<CricketScore>>{};
      // Rounds are appended as they are undone: taking back round 5 and then round 4 leaves round
      // 4 at the back.
      rounds.push_back(std::move(round));
      plans.set(target, std::move(rounds));
    }
    const CricketScoreLog shortened(log.begin(), log.end() - 3);
    const auto statsOf = [&](const CricketGameStatistics& stats, const CricketGameScore& score) {
      return withLegStatistics(stats, set, leg, [&](const CricketStatistics&) {
        // Starts from a blank record because legRecord keeps old values for numbers missing from
        // the counters, such as misses once none remain in the log.
        return legRecord(CricketStatistics(), score, {});
      });
    };
    const auto rebuilt = [&](const CricketGameScore& score, CricketScoreLog ownLog,
                             CricketCounters counters) {
      return restored(score, std::move(ownLog), std::move(counters));
    };
    if (const CricketTeam* team = t.team()) {
      std::vector<CricketPlayer> members;
      for (const auto& m : (*team)->players) {
        // Members are rebuilt from the team's log, not their own, because which marks score
        // depends on what teammates threw before.
        const auto score =
            rebuilt(m->gameScore, memberLog(shortened, m->uid), rebuildMemberCounters(shortened, m->uid));
        members.push_back(
            m.copyWith({.gameScore = score, .gameStatistics = statsOf(m->gameStatistics, score)}));
      }
      const auto score = rebuilt((*team)->gameScore, shortened, rebuildTargetCounters(shortened));
      participants.set(target, ICricketParticipant(
                                   team->copyWith({.gameScore = score,
                                                   .gameStatistics = statsOf((*team)->gameStatistics, score),
                                                   .players = members})));
    } else {
      const auto score = rebuilt(t.gameScore(), shortened, rebuildTargetCounters(shortened));
      participants.set(
          target, t.copyWith({.gameScore = score, .gameStatistics = statsOf(t.gameStatistics(), score)}));
    }
    x = target;
    // Stops at a human, or at a bot that opened the leg and has no rounds left. With a human H
    // followed by bots B1 and B2, undoing on H's turn takes back B2, B1 and then H, who throws
    // again.
    if (!(t.isBot() && (!shortened.empty() || !t.startedFirst()))) break;
  }
  // Closed flags are worked out again because a number closed by a removed round may be open now.
  return {refreshCricketClosedStatuses(game.copyWith(
              {.currentParticipantId = x, .viewParticipantId = x, .participants = participants})),
          plans};
}

}  // namespace qv
