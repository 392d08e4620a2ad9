/*
 * Turns a booked visit and its outcome flags into the game the next thrower faces. The starter and
 * the next participant are settled first from the untouched line-up, then the thrower's statistics
 * and next member. Only then does one loop rebuild the participants in their order, since it
 * empties the logs after a won leg. The set and leg numbers move last. The match-start reset at
 * the end builds on the shared resetForMatch.
 */
#include "engines/x01/advance_x01_turn.h"

#include <stdexcept>

#include "engines/match/legs_and_sets.h"
#include "engines/match/match_flow.h"
#include "engines/match/participant_lineup.h"
#include "engines/match/team_members.h"
#include "engines/x01/x01_game_rules.h"
#include "statistics/x01_statistics_figures.h"

namespace qv {
namespace {

// A new leg: the finished leg filed, an empty log and the start score to go.
template <class Score>
Score resetForNewLeg(const Score& score, std::int64_t set, std::int64_t leg, std::int64_t points) {
  // The old log is read from `score`, so filing it and emptying it in one copy loses nothing.
  return score.copyWith({.scoreLog = decltype(score->scoreLog){},
                         .legsAndSetsLogs = withLegFiled(score->legsAndSetsLogs, set, leg, score->scoreLog),
                         .remainingScore = X01Score(X01Score::Args{.number = points})});
}

}  // namespace

AdvanceX01TurnResult AdvanceX01Turn::call(const AdvanceX01TurnParams& params) const {
  const X01Game& game = params.game;
  const auto& settings = game->settings;
  const IX01Participant* thrower = currentX01Participant(game);
  if (!thrower) throw std::invalid_argument("no participant to throw: " + game->currentParticipantId);
  const bool newLeg = params.legWon;

  const std::string starter = legStarter(game->participants);
  if (starter.empty() && !newLeg) throw std::logic_error("no participant started the leg");
  const std::string nextStarter = newLeg ? nextLegStarter(game->participants) : starter;
  // After a won leg the next opener throws, even if the plain order names someone else.
  const std::string next = newLeg ? nextStarter : participantAfter(game->participants, thrower->uid());

  IX01Participant updatedThrower = updateThrowerX01Statistics(
      *thrower, settings->currentLeg, settings->currentSet, params.legWon, params.setWon, params.matchWon);
  if (const X01Team* team = updatedThrower.team()) {
    // Within a leg the member after the last thrower is next; after a won leg it is the member
    // after the leg's opener. With members A, B and C, A opening and C winning, B is the team's
    // next thrower.
    const std::string nextMember =
        memberAfter(*team, newLeg ? memberStarter(*team) : (*team)->currentPlayerId);
    updatedThrower = IX01Participant(team->copyWith({.currentPlayerId = nextMember}));
  }

  // The leg just played; finished logs are filed under these numbers, so they must be the old
  // ones.
  const std::int64_t set = settings->currentSet;
  const std::int64_t leg = settings->currentLeg;
  const std::int64_t points = settings->points;
  OrderedMap<std::string, IX01Participant> participants;
  for (const auto& [uid, original] : game->participants) {
    const IX01Participant& participant = uid == thrower->uid() ? updatedThrower : original;
    const bool starts = uid == nextStarter;
    if (const X01Team* team = participant.team()) {
      const X01Team& t = *team;
      // memberAfter makes this check too, but while a leg goes on it is not called for waiting
      // teams.
      if (t->players.empty()) throw std::logic_error("team without members: " + t->uid);
      const std::string starterMember = memberStarter(t);
      const std::string nextMemberStarter = newLeg ? memberAfter(t, starterMember) : starterMember;
      const X01TeamGameScore teamScore =
          newLeg ? resetForNewLeg(t->gameScore, set, leg, points) : t->gameScore;
      std::vector<X01Player> members;
      members.reserve(t->players.size());
      for (const auto& member : t->players) {
        // A visit is booked only to the member who threw, so the team's remaining score is copied
        // to every member here to keep them level.
        const X01GameScore& own = member->gameScore;
        members.push_back(member.copyWith(
            {.startedFirst = member->uid == nextMemberStarter,
             .gameScore =
                 own.copyWith({.scoreLog = newLeg ? std::vector<X01Score>{} : own->scoreLog,
                               .legsAndSetsLogs = withLegFiled(own->legsAndSetsLogs, set, leg, own->scoreLog),
                               .remainingScore = teamScore->remainingScore})}));
      }
      participants.set(
          uid,
          IX01Participant(t.copyWith({.startedFirst = starts, .gameScore = teamScore, .players = members})));
      continue;
    }
    AnyX01GameScore score = participant.gameScore();
    // Teams have left through `continue`, so the variant holds an X01GameScore.
    if (newLeg) score = resetForNewLeg(std::get<X01GameScore>(score), set, leg, points);
    participants.set(uid, participant.copyWith({.startedFirst = starts, .gameScore = score}));
  }

  const LegAndSet after =
      legAndSetAfter({.set = set, .leg = leg}, params.legWon, params.setWon, params.matchWon);

  AdvanceX01TurnResult result{
      .game =
          game.copyWith({.currentParticipantId = next,
                         .viewParticipantId = std::string(),
                         .participants = participants,
                         .settings = settings.copyWith({.currentSet = after.set, .currentLeg = after.leg})})};
  const IX01Participant* nextParticipant = participants.get(next);
  // A missing participant or a won match leaves this false.
  result.nextIsBot = nextParticipant && nextParticipant->isBot() && !params.matchWon;
  return result;
}

IX01Participant resetX01ParticipantForMatch(const IX01Participant& participant, bool isFirst,
                                            std::int64_t points) {
  // One remaining score shared by every fresh score of the participant.
  const X01Score remaining(X01Score::Args{.number = points});
  // Each call makes one score: a team of two gets three, all from the same `remaining`.
  return resetForMatch(
      participant, isFirst, [&] { return X01GameScore(X01GameScore::Args{.remainingScore = remaining}); },
      [&] { return X01TeamGameScore(X01TeamGameScore::Args{.remainingScore = remaining}); });
}

}  // namespace qv
