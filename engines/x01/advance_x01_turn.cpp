#include "engines/x01/advance_x01_turn.h"

#include <stdexcept>

#include "engines/x01/x01_game_rules.h"
#include "statistics/x01_statistics_figures.h"

namespace qv {
namespace {

template <class Visit>
using FiledLogs = OrderedMap<std::string, OrderedMap<std::string, std::vector<Visit>>>;

template <class Visit>
FiledLogs<Visit> filed(const FiledLogs<Visit>& logs, const std::string& setKey, const std::string& legKey,
                       const std::vector<Visit>& log) {
  auto out = logs;
  OrderedMap<std::string, std::vector<Visit>> legs;
  if (const auto* existing = out.get(setKey)) legs = *existing;
  legs.set(legKey, log);
  out.set(setKey, std::move(legs));
  return out;
}

// A new leg: the finished leg filed, an empty log and the start score to go.
template <class Score>
Score resetForNewLeg(const Score& score, const std::string& setKey, const std::string& legKey, std::int64_t points) {
  return score.copyWith({.scoreLog = decltype(score->scoreLog){},
                         .legsAndSetsLogs = filed(score->legsAndSetsLogs, setKey, legKey, score->scoreLog),
                         .remainingScore = X01Score(X01Score::Args{.number = points})});
}

std::string memberAfter(const X01Team& team, const std::string& uid) {
  const auto& players = team->players;
  if (players.empty()) throw std::logic_error("team without members: " + team->uid);
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (players[i]->uid == uid) return players[(i + 1) % players.size()]->uid;
  }
  return players.front()->uid;
}

std::string memberStarterOf(const X01Team& team) {
  for (const auto& member : team->players) {
    if (member->startedFirst) return member->uid;
  }
  return {};
}

}  // namespace

AdvanceX01TurnResult AdvanceX01Turn::call(const AdvanceX01TurnParams& params) const {
  const X01Game& game = params.game;
  const auto& settings = game->settings;
  const IX01Participant* thrower = currentX01Participant(game);
  if (!thrower) throw std::invalid_argument("no participant to throw: " + game->currentParticipantId);
  const bool newLeg = params.legWon;

  std::string legStarter;
  for (const auto& [uid, participant] : game->participants) {
    if (participant.startedFirst()) {
      legStarter = uid;
      break;
    }
  }
  if (legStarter.empty() && !newLeg) throw std::logic_error("no participant started the leg");
  const std::string nextStarter =
      newLeg ? (legStarter.empty() ? game->participants.front().first : nextX01ParticipantId(game, legStarter))
             : legStarter;
  const std::string next = newLeg ? nextStarter : nextX01ParticipantId(game, thrower->uid());

  IX01Participant updatedThrower = updateThrowerX01Statistics(*thrower, settings->currentLeg, settings->currentSet,
                                                               params.legWon, params.setWon, params.matchWon);
  if (const X01Team* team = updatedThrower.team()) {
    const std::string nextMember =
        memberAfter(*team, newLeg ? memberStarterOf(*team) : (*team)->currentPlayerId);
    updatedThrower = IX01Participant(team->copyWith({.currentPlayerId = nextMember}));
  }

  const std::string setKey = std::to_string(settings->currentSet);
  const std::string legKey = std::to_string(settings->currentLeg);
  const std::int64_t points = settings->points;
  OrderedMap<std::string, IX01Participant> participants;
  for (const auto& [uid, original] : game->participants) {
    const IX01Participant& participant = uid == thrower->uid() ? updatedThrower : original;
    const bool starts = uid == nextStarter;
    if (const X01Team* team = participant.team()) {
      const X01Team& t = *team;
      if (t->players.empty()) throw std::logic_error("team without members: " + t->uid);
      const std::string memberStarter = memberStarterOf(t);
      const std::string nextMemberStarter = newLeg ? memberAfter(t, memberStarter) : memberStarter;
      const X01TeamGameScore teamScore =
          newLeg ? resetForNewLeg(t->gameScore, setKey, legKey, points) : t->gameScore;
      std::vector<X01Player> members;
      members.reserve(t->players.size());
      for (const auto& member : t->players) {
        const X01GameScore& own = member->gameScore;
        members.push_back(member.copyWith(
            {.startedFirst = member->uid == nextMemberStarter,
             .gameScore = own.copyWith({.scoreLog = newLeg ? std::vector<X01Score>{} : own->scoreLog,
                                        .legsAndSetsLogs = filed(own->legsAndSetsLogs, setKey, legKey, own->scoreLog),
                                        .remainingScore = teamScore->remainingScore})}));
      }
      participants.set(uid, IX01Participant(t.copyWith({.startedFirst = starts, .gameScore = teamScore,
                                                        .players = members})));
      continue;
    }
    AnyX01GameScore score = participant.gameScore();
    if (newLeg) score = resetForNewLeg(std::get<X01GameScore>(score), setKey, legKey, points);
    participants.set(uid, participant.copyWith({.startedFirst = starts, .gameScore = score}));
  }

  std::int64_t leg = settings->currentLeg;
  std::int64_t set = settings->currentSet;
  if (newLeg) leg = params.setWon ? 1 : leg + 1;
  if (params.setWon) set = params.matchWon ? 1 : set + 1;

  AdvanceX01TurnResult result{.game = game.copyWith({.currentParticipantId = next,
                                                     .viewParticipantId = std::string(),
                                                     .participants = participants,
                                                     .settings = settings.copyWith({.currentSet = set,
                                                                                    .currentLeg = leg})})};
  const IX01Participant* nextParticipant = participants.get(next);
  result.nextIsBot = nextParticipant && nextParticipant->isBot() && !params.matchWon;
  return result;
}

IX01Participant resetX01ParticipantForMatch(const IX01Participant& participant, bool isFirst, std::int64_t points) {
  const X01Score remaining(X01Score::Args{.number = points});
  if (const X01Team* team = participant.team()) {
    std::vector<X01Player> members;
    for (std::size_t i = 0; i < (*team)->players.size(); ++i) {
      members.push_back((*team)->players[i].copyWith(
          {.startedFirst = i == 0,
           .gameScore = X01GameScore(X01GameScore::Args{.remainingScore = remaining}),
           .gameStatistics = X01GameStatistics()}));
    }
    return IX01Participant(team->copyWith(
        {.currentPlayerId = members.empty() ? std::string() : members.front()->uid,
         .startedFirst = isFirst,
         .gameScore = X01TeamGameScore(X01TeamGameScore::Args{.remainingScore = remaining}),
         .gameStatistics = X01GameStatistics(),
         .players = members}));
  }
  return participant.copyWith({.startedFirst = isFirst,
                               .gameScore = AnyX01GameScore(X01GameScore(X01GameScore::Args{.remainingScore = remaining})),
                               .gameStatistics = X01GameStatistics()});
}

}  // namespace qv
