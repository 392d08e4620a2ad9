/*
 * Books one visit and works out what it won. The visit goes into the thrower's log, and for a team
 * also into the throwing member's; the points in the thrower's log decide the leg. Leg and set
 * wins are then entered in turn, and the game is rebuilt after each because the next test reads
 * it. The steps work on copies, so the caller's game stays as it was, and emptying the logs is
 * left to AdvanceX01Turn.
 */
#include "engines/x01/apply_x01_visit.h"

#include <numeric>
#include <stdexcept>

#include "engines/match/legs_and_sets.h"
#include "engines/x01/x01_finish_tables.h"
#include "engines/x01/x01_game_rules.h"

namespace qv {
namespace {

// The visit booked into a game score, with the entry cleared.
template <class Score, class Visit>
Score booked(const Score& score, const Visit& visit) {
  auto log = score->scoreLog;
  log.push_back(visit);
  // The score left comes from the visit, not from a subtraction here, so it must agree with the
  // visit's `number`, on which the leg total rests.
  const std::int64_t left = visit->remainingScoreNum;
  return score.copyWith({.scoreLog = std::move(log),
                         .typedScorePerDart = X01ScorePerDart(),
                         .checkedScoresLog = std::vector<std::int64_t>{},
                         .remainingScore = score->remainingScore.copyWith({.number = left}),
                         .typedScore = score->typedScore.copyWith({.number = 0, .remainingScoreNum = left})});
}

// `change` takes the old wins and returns the new ones, so one helper serves both leg and set
// wins.
template <class Score, class F>
Score withWins(const Score& score, F change) {
  return score.copyWith({.legsAndSetsWins = change(score->legsAndSetsWins)});
}

template <class Visit>
std::int64_t legTotal(const std::vector<Visit>& log) {
  // The 64-bit zero sets the type of the running sum; a plain 0 would store it as int.
  return std::accumulate(log.begin(), log.end(), std::int64_t{0},
                         [](std::int64_t sum, const Visit& v) { return sum + v->number; });
}

// A member's own log holds plain visits: the member's copy of a team visit.
X01Score memberCopy(const X01TeamScore& visit) {
  return X01Score(X01Score::Args{.number = visit->number,
                                 .dartsUsed = visit->dartsUsed,
                                 .remainingScoreNum = visit->remainingScoreNum,
                                 .label = visit->label,
                                 .dartsUsedOnDouble = visit->dartsUsedOnDouble,
                                 .history = visit->history,
                                 .uid = visit->uid});
}

// Applies a wins change to a participant, and for a team to every member as well.
template <class F>
IX01Participant withWinsEverywhere(const IX01Participant& participant, F change) {
  // Team and members get the same change, so their win records stay in step.
  if (const X01Team* team = participant.team()) {
    std::vector<X01Player> members;
    for (const auto& member : (*team)->players) {
      members.push_back(member.copyWith({.gameScore = withWins(member->gameScore, change)}));
    }
    return IX01Participant(
        team->copyWith({.gameScore = withWins((*team)->gameScore, change), .players = members}));
  }
  return participant.copyWith(
      {.gameScore = std::visit([&](const auto& s) { return AnyX01GameScore(withWins(s, change)); },
                               participant.gameScore())});
}

}  // namespace

ApplyX01VisitResult ApplyX01Visit::call(const ApplyX01VisitParams& params) const {
  const X01Game& game = params.game;
  const IX01Participant* current = currentX01Participant(game);
  if (!current) throw std::invalid_argument("no participant to throw: " + game->currentParticipantId);
  const auto& settings = game->settings;
  // Read before booking, as the dart limits at the end depend on it: a finish from 40 looks up 40,
  // not 0.
  const std::int64_t remainingBefore = remainingScoreOf(*current);

  IX01Participant thrower = *current;
  std::int64_t legPoints = 0;
  if (const X01Team* team = current->team()) {
    const auto* visit = std::get_if<X01TeamScore>(&params.score);
    if (!visit) throw std::invalid_argument("a team's visit must be an X01TeamScore");
    std::vector<X01Player> members;
    for (const auto& member : (*team)->players) {
      // Waiting members keep their score for now; AdvanceX01Turn later gives them the team's
      // remaining score.
      if (member->uid != (*team)->currentPlayerId) {
        members.push_back(member);
        continue;
      }
      const auto position = static_cast<std::int64_t>(member->gameScore->scoreLog.size());
      const X01TeamScore indexed =
          visit->copyWith({.indexByPlayer = OrderedMap<std::string, std::int64_t>{{member->uid, position}}});
      members.push_back(member.copyWith({.gameScore = booked(member->gameScore, memberCopy(indexed))}));
    }
    const X01TeamGameScore teamScore = booked((*team)->gameScore, *visit);
    // The team's log takes the visits of whichever member throws, so the leg total is the team's,
    // not the member's.
    legPoints = legTotal(teamScore->scoreLog);
    thrower = IX01Participant(team->copyWith({.gameScore = teamScore, .players = members}));
  } else {
    const auto* visit = std::get_if<X01Score>(&params.score);
    if (!visit) throw std::invalid_argument("a player's visit must be an X01Score");
    const X01GameScore score = booked(std::get<X01GameScore>(current->gameScore()), *visit);
    legPoints = legTotal(score->scoreLog);
    thrower = current->copyWith({.gameScore = AnyX01GameScore(score)});
  }

  ApplyX01VisitResult result{.game = game};
  // The points thrown in the leg must equal the start score exactly: 180 + 180 + 141 wins at 501.
  // The remaining score is not consulted.
  result.legWon = legPoints == settings->points;
  // Runs after a visit that wins nothing too, with legWon passed as false.
  thrower = withWinsEverywhere(thrower, [&](const LegsAndSetsWins& wins) {
    return withLegResult(wins, settings->currentSet, settings->currentLeg, result.legWon);
  });

  auto participants = game->participants;
  participants.set(thrower.uid(), thrower);
  X01Game updated = game.copyWith({.participants = participants});
  result.setWon = result.legWon && isX01SetWon(updated);
  if (result.setWon) {
    thrower = withWinsEverywhere(
        thrower, [&](const LegsAndSetsWins& wins) { return withSetWon(wins, settings->currentSet); });
    participants.set(thrower.uid(), thrower);
    updated = game.copyWith({.participants = participants});
  }
  // A match win needs a set win, which needs a leg win, so matchWon never stands alone.
  result.matchWon = result.setWon && isX01MatchWon(updated);
  result.game = updated;
  result.maxDartsAtDouble = maxDartsAtDoubleByRemaining(static_cast<int>(remainingBefore));
  result.minDartsToFinish = minDartsToFinishByRemaining(static_cast<int>(remainingBefore));
  return result;
}

}  // namespace qv
