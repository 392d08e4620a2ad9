#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "domain/x01_game_score.h"
#include "repositories/frame/stored_value_codec.h"
#include "repositories/x01/x01_entity_family.h"
#include "repositories/x01/x01_statistics_entity_mapper.h"

// The game-score subgraph of an X01 participant (remaining score, score log, legs-and-sets log,
// legs and sets won), in both directions, once for the three families. New rows get id 0.
namespace qv::x01map {

// A visit of the domain: X01Score for players and bots, X01TeamScore (with the thrower) for teams.
template <class Visit, class Row>
std::shared_ptr<Row> newVisitRow(const Visit& v, std::int64_t set = 0, std::int64_t leg = 0) {
  constexpr bool kHasPlayer = requires { Row::playerId; };
  constexpr bool kHasLeg = requires { Row::leg; };
  std::string playerId;
  if constexpr (kHasPlayer) playerId = v->playerId;
  if constexpr (kHasPlayer && kHasLeg) {
    return std::make_shared<Row>(typename Row::Args{.id = 0,
                                                    .uid = v->uid,
                                                    .number = v->number,
                                                    .label = v->label,
                                                    .history = v->history,
                                                    .dartsUsedOnDouble = v->dartsUsedOnDouble,
                                                    .remainingScoreNum = v->remainingScoreNum,
                                                    .dartsUsed = v->dartsUsed,
                                                    .playerId = playerId,
                                                    .leg = leg,
                                                    .set = set});
  } else if constexpr (kHasPlayer) {
    return std::make_shared<Row>(typename Row::Args{.id = 0,
                                                    .uid = v->uid,
                                                    .number = v->number,
                                                    .label = v->label,
                                                    .history = v->history,
                                                    .dartsUsedOnDouble = v->dartsUsedOnDouble,
                                                    .remainingScoreNum = v->remainingScoreNum,
                                                    .dartsUsed = v->dartsUsed,
                                                    .playerId = playerId});
  } else if constexpr (kHasLeg) {
    return std::make_shared<Row>(typename Row::Args{.id = 0,
                                                    .uid = v->uid,
                                                    .number = v->number,
                                                    .label = v->label,
                                                    .history = v->history,
                                                    .dartsUsedOnDouble = v->dartsUsedOnDouble,
                                                    .remainingScoreNum = v->remainingScoreNum,
                                                    .dartsUsed = v->dartsUsed,
                                                    .leg = leg,
                                                    .set = set});
  } else {
    return std::make_shared<Row>(typename Row::Args{.id = 0,
                                                    .uid = v->uid,
                                                    .number = v->number,
                                                    .label = v->label,
                                                    .history = v->history,
                                                    .dartsUsedOnDouble = v->dartsUsedOnDouble,
                                                    .remainingScoreNum = v->remainingScoreNum,
                                                    .dartsUsed = v->dartsUsed});
  }
}

template <class Row>
void assignRemaining(Row& row, const X01Score& v) {
  row.number = v->number;
  row.label = v->label;
  row.history = v->history;
  row.dartsUsedOnDouble = v->dartsUsedOnDouble;
  row.remainingScoreNum = v->remainingScoreNum;
  row.dartsUsed = v->dartsUsed;
}

template <class Visit, class Row>
Visit readVisit(const Row& row) {
  if constexpr (std::is_same_v<Visit, X01TeamScore>) {
    return X01TeamScore({.id = row.id,
                         .number = row.number,
                         .dartsUsed = row.dartsUsed,
                         .remainingScoreNum = row.remainingScoreNum,
                         .label = row.label,
                         .dartsUsedOnDouble = row.dartsUsedOnDouble,
                         .history = row.history,
                         .playerId = row.playerId,
                         .uid = row.uid});
  } else {
    return X01Score({.id = row.id,
                     .number = row.number,
                     .dartsUsed = row.dartsUsed,
                     .remainingScoreNum = row.remainingScoreNum,
                     .label = row.label,
                     .dartsUsedOnDouble = row.dartsUsedOnDouble,
                     .history = row.history,
                     .uid = row.uid});
  }
}

template <class GameScore, class Score>
void addLogs(GameScore& row, const Score& s) {
  addLogRows(row, s, []<class Row>(const auto& visit, std::int64_t set, std::int64_t leg) {
    return newVisitRow<std::decay_t<decltype(visit)>, Row>(visit, set, leg);
  });
}

// Score is X01GameScore (players, bots) or X01TeamGameScore (teams).
template <class GameScore, class Score>
std::shared_ptr<GameScore> newGameScore(const Score& s) {
  std::shared_ptr<GameScore> row;
  if constexpr (requires { GameScore::checkedScoresLog; }) {
    row = std::make_shared<GameScore>(
        typename GameScore::Args{.id = 0, .uid = s->uid, .checkedScoresLog = s->checkedScoresLog});
  } else {
    row = std::make_shared<GameScore>(typename GameScore::Args{.id = 0, .uid = s->uid});
  }
  row->remainingScore.setTarget(
      newVisitRow<X01Score, LinkTargetOf<decltype(row->remainingScore)>>(s->remainingScore));
  row->legsAndSetsWins.setTarget(newWins<LinkTargetOf<decltype(row->legsAndSetsWins)>>(s->legsAndSetsWins));
  addLogs(*row, s);
  return row;
}

// Log rows are replaced by new ones; the remaining-score and wins rows are rewritten in place.
template <class GameScore, class Score>
void updateGameScore(GameScore& row, const Score& s) {
  row.scoreLog.clear();
  row.legsAndSetsLogs.clear();
  addLogs(row, s);
  if (auto* remaining = row.remainingScore.target()) {
    assignRemaining(*remaining, s->remainingScore);
  } else {
    row.remainingScore.setTarget(
        newVisitRow<X01Score, LinkTargetOf<decltype(row.remainingScore)>>(s->remainingScore));
  }
  updateWins(row.legsAndSetsWins, s->legsAndSetsWins);
  if constexpr (requires { GameScore::checkedScoresLog; }) row.checkedScoresLog = s->checkedScoresLog;
}

// Score is the domain type to build; visits come back in the order they were written.
template <class Score, class GameScore>
Score readGameScore(GameScore& row) {
  using Visit = std::decay_t<decltype(std::declval<Score>()->scoreLog.front())>;
  std::vector<Visit> log;
  for (auto* entry : rowsByWriteOrder(row.scoreLog)) log.push_back(readVisit<Visit>(*entry));
  auto logs = readLegsLogs<Visit>(row.legsAndSetsLogs, [](const auto& entry) { return readVisit<Visit>(entry); });
  const auto* remaining = row.remainingScore.target();
  typename Score::Args args{
      .id = row.id,
      .scoreLog = std::move(log),
      .legsAndSetsLogs = std::move(logs),
      .uid = row.uid,
      .remainingScore = remaining ? readVisit<X01Score>(*remaining) : X01Score({.number = kDefaultX01Points}),
      .legsAndSetsWins = readWins(row.legsAndSetsWins.target())};
  if constexpr (requires { GameScore::checkedScoresLog; }) args.checkedScoresLog = row.checkedScoresLog;
  return Score(std::move(args));
}

}  // namespace qv::x01map
