/*
 * Plays X01 matches in memory by calling the turn use cases directly, and writes their state as
 * text that tests can compare. A match starts with startX01Match or x01GameWithEntry; playX01Visit
 * then applies one visit and passes the turn, and the game in its result is the one to give to the
 * next call. The describe functions build on each other, from single figures up to
 * describeX01Game. What they leave out cannot make a comparison fail.
 */
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "domain/x01_game.h"
#include "engines/x01/advance_x01_turn.h"
#include "engines/x01/apply_x01_visit.h"
#include "engines/x01/x01_game_rules.h"

namespace qv::testing {

inline X01Player x01Player(const std::string& name) { return X01Player(X01Player::Args{.name = name}); }

inline X01Bot x01Bot(std::int64_t level, const std::string& name = "Bot") {
  return X01Bot(X01Bot::Args{.level = level, .name = name});
}

inline X01Team x01Team(const std::string& name, std::vector<X01Player> members) {
  return X01Team(X01Team::Args{.name = name, .players = std::move(members)});
}

// A match as the start handler leaves it: every participant reset, the first to throw, set 1, leg 1.
inline X01Game startX01Match(const X01GameSettings& settings,
                             const std::vector<IX01Participant>& participants) {
  OrderedMap<std::string, IX01Participant> map;
  for (std::size_t i = 0; i < participants.size(); ++i) {
    // The order of the list decides who throws first: index 0 is both marked as the starter and
    // made the current participant.
    map.set(participants[i].uid(), resetX01ParticipantForMatch(participants[i], i == 0, settings->points));
  }
  const std::string first = map.empty() ? std::string() : map.front().first;
  return X01Game(X01Game::Args{.currentParticipantId = first,
                               .viewParticipantId = first,
                               .status = GameStatus::onGoing,
                               .participants = map,
                               .settings = settings.copyWith({.currentSet = 1, .currentLeg = 1})});
}

// A one-player match with `remaining` left and the given entry on the number pad.
inline X01Game x01GameWithEntry(const X01GameSettings& settings, std::int64_t remaining, std::int64_t typed,
                                std::vector<std::int64_t> checked = {}) {
  // The match is started first and then one participant's score is replaced, so everything but the
  // checked scores, the remaining score and the entry is as at a normal start. The remaining score
  // need not agree with the points setting or with the empty visit log.
  X01Game game = startX01Match(settings, {x01Player("A")});
  const IX01Participant& a = game->participants.front().second;
  // std::get throws for any other kind of score; it holds here because the only participant is a
  // player.
  const X01GameScore score = std::get<X01GameScore>(a.gameScore());
  auto participants = game->participants;
  participants.set(a.uid(), a.copyWith({.gameScore = AnyX01GameScore(score.copyWith(
                                            {.checkedScoresLog = std::move(checked),
                                             .remainingScore = X01Score(X01Score::Args{.number = remaining}),
                                             .typedScore = X01Score(X01Score::Args{.number = typed})}))}));
  return game.copyWith({.participants = participants});
}

// The visit the participant to throw would submit for `number` points.
inline AnyX01Visit x01VisitFor(const X01Game& game, std::int64_t number, std::int64_t darts = 3,
                               std::int64_t atDouble = 0) {
  // The result is dereferenced unchecked, so the game must have a current participant; a match
  // started with an empty list has none.
  const IX01Participant& current = *currentX01Participant(game);
  // Nothing is judged here: 60 points with 40 left gives a visit with -20 remaining, and it is
  // left to the use case to deal with it.
  const std::int64_t left = remainingScoreOf(current) - number;
  if (const X01Team* team = current.team()) {
    // A team's visit names the member whose turn it is, so it has to be built from the game as it
    // stands just before the throw.
    return X01TeamScore(X01TeamScore::Args{.number = number,
                                           .dartsUsed = darts,
                                           .remainingScoreNum = left,
                                           .dartsUsedOnDouble = atDouble,
                                           .playerId = (*team)->currentPlayerId});
  }
  return X01Score(X01Score::Args{
      .number = number, .dartsUsed = darts, .remainingScoreNum = left, .dartsUsedOnDouble = atDouble});
}

// Keeps the stages apart: applied.game is the match right after the visit, advanced.game the one
// after the turn has passed on, and game the latter with the status and winner added if the match
// was won.
struct X01Turn {
  X01Game game;
  ApplyX01VisitResult applied;
  AdvanceX01TurnResult advanced;
};

// One visit through the use cases as the controller runs them, the winner set when the match is won.
inline X01Turn playX01Visit(const X01Game& game, const AnyX01Visit& visit) {
  X01Turn turn{.game = game, .applied = ApplyX01Visit().call({.game = game, .score = visit}), .advanced = {}};
  // Advancing needs the game and the won flags that the visit produced, so it cannot run before
  // the visit is applied or on the game passed in.
  turn.advanced = AdvanceX01Turn().call({.game = turn.applied.game,
                                         .legWon = turn.applied.legWon,
                                         .setWon = turn.applied.setWon,
                                         .matchWon = turn.applied.matchWon});
  turn.game = turn.advanced.game;
  if (turn.applied.matchWon) {
    // The winner is looked up in the game as the visit left it, not in the advanced one.
    turn.game =
        turn.game.copyWith({.status = GameStatus::finished, .winner = x01MatchWinner(turn.applied.game)});
  }
  return turn;
}

// Without further arguments the visit takes three darts with none at a double; 40 points with the
// second dart, one of them at a double, is playX01Visit(game, 40, 2, 1).
inline X01Turn playX01Visit(const X01Game& game, std::int64_t number, std::int64_t darts = 3,
                            std::int64_t atDouble = 0) {
  return playX01Visit(game, x01VisitFor(game, number, darts, atDouble));
}

// With `rounded`, values to one decimal: a new set's record holds its first leg's values unrounded until
// the set is folded.
inline std::string describeMinAvgMax(const MinAvgMax& m, bool rounded = false) {
  std::ostringstream out;
  auto put = [&](const std::optional<double>& v) {
    // An absent value prints as "-", which keeps it apart from a zero. With rounding, 45.25
    // becomes 452.5, then 453, and prints as 45.300000.
    out << (v ? std::to_string(rounded ? std::round(*v * 10) / 10 : *v) : std::string("-")) << "/";
  };
  put(m->min);
  put(m->avg);
  put(m->max);
  return out.str();
}

// The figures of a record without its identity (uid, date, ids).
inline std::string describeFigures(const X01Statistics& s, bool rounded = false) {
  std::ostringstream out;
  // Each figure has a short tag so that a failed comparison shows which one differs. The
  // first-nine average is printed unrounded in either mode.
  out << "r" << s->rounds << " l" << s->legsWon << " s" << s->setsWon << " m" << s->matchesWon << " b"
      << s->breakOfThrow << " h" << s->holdOfThrow << " rs" << describeMinAvgMax(s->roundScore, rounded)
      << " od" << describeMinAvgMax(s->oneDartScore, rounded) << " dl"
      << describeMinAvgMax(s->dartsPerLeg, rounded) << " co" << describeMinAvgMax(s->checkout, rounded)
      << " f9" << (s->first9dartsAvg ? std::to_string(*s->first9dartsAvg) : "-") << " ha"
      << s->hitAttempts->hit << "/" << s->hitAttempts->attempts << " si";
  const auto& si = s->scoreIntervals.data();
  out << si.s0 << "," << si.s1_29 << "," << si.s30_59 << "," << si.s60_99 << "," << si.s100_139 << ","
      << si.s140_179 << "," << si.s180 << " ci";
  const auto& ci = s->checkoutIntervals.data();
  out << ci.c39 << "," << ci.c40_69 << "," << ci.c70_99 << "," << ci.c100_129 << "," << ci.c130_169 << ","
      << ci.c170;
  return out.str();
}

// Records without any figure are left out: a recomputation may add them for a leg not yet played.
inline std::string describeStatistics(const X01GameStatistics& statistics) {
  // The text of a default record serves as the test for emptiness. Records are compared with it
  // unrounded, the way it was made itself.
  const std::string blank = describeFigures(X01Statistics());
  std::ostringstream out;
  // The match record is printed even when blank. Match and set records are rounded, while leg
  // records below keep their full values.
  out << "match{" << describeFigures(statistics->matchStats, true) << "}";
  for (const auto& [set, record] : statistics->setsStats) {
    if (describeFigures(record) != blank) out << " set" << set << "{" << describeFigures(record, true) << "}";
  }
  for (const auto& [set, legs] : statistics->legsStats) {
    for (const auto& [leg, record] : legs) {
      if (describeFigures(record) != blank)
        out << " leg" << set << "." << leg << "{" << describeFigures(record) << "}";
    }
  }
  return out.str();
}

// Works for players' and teams' scores alike, as it reads only fields both have. After 60 from 501
// it gives "rem 441 log[60 ] sets[] legs{}". Darts, labels, the typed entry and the logs of
// earlier legs are not in the text, so a difference in those goes unnoticed.
template <class Score>
std::string describeScore(const Score& score) {
  std::ostringstream out;
  out << "rem " << score->remainingScore->number << " log[";
  for (const auto& visit : score->scoreLog) out << visit->number << " ";
  out << "] sets[";
  for (auto set : score->legsAndSetsWins->sets) out << set << " ";
  out << "] legs{";
  for (const auto& [set, legs] : score->legsAndSetsWins->legs) {
    if (legs.empty()) continue;  // the first visit of a set opens its entry
    out << set << ":";
    for (auto leg : legs) out << leg << " ";
  }
  out << "}";
  return out.str();
}

// Everything a visit changes and an undo restores, without identities, dates and the viewed participant.
inline std::string describeX01Game(const X01Game& game) {
  // Participants are listed under their uids and the current one is named by its uid, so texts can
  // be equal only for states with the same participants, such as one match before a visit and
  // after its undo.
  std::ostringstream out;
  out << "current " << game->currentParticipantId << " set " << game->settings->currentSet << " leg "
      << game->settings->currentLeg << "\n";
  for (const auto& [uid, participant] : game->participants) {
    out << uid << (participant.startedFirst() ? " *" : "") << " "
        << std::visit([](const auto& s) { return describeScore(s); }, participant.gameScore()) << "\n  "
        << describeStatistics(participant.gameStatistics()) << "\n";
    // A team's members have scores and statistics of their own, and the member to throw next
    // changes as well, so an undo that restored only the team's part would show up here.
    if (const X01Team* team = participant.team()) {
      out << "  next member " << (*team)->currentPlayerId << "\n";
      for (const auto& member : (*team)->players) {
        out << "  " << member->uid << (member->startedFirst ? " *" : "") << " "
            << describeScore(member->gameScore) << "\n    " << describeStatistics(member->gameStatistics)
            << "\n";
      }
    }
  }
  return out.str();
}

}  // namespace qv::testing
