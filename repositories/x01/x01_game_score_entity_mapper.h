#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "domain/x01_game_score.h"
#include "repositories/frame/plain_field_copy.h"
#include "repositories/frame/stored_link.h"
#include "repositories/frame/stored_value_codec.h"
#include "repositories/x01/x01_entity_family.h"
#include "repositories/x01/x01_statistics_entity_mapper.h"

// The game-score subgraph of an X01 participant (remaining score, score log, legs-and-sets log,
// legs and sets won), in both directions, once for the three families. New rows get id 0.
namespace qv::x01map {

// A visit of the domain: X01Score for players and bots, X01TeamScore (with the thrower) for teams.
template <class Visit, class Row>
std::shared_ptr<Row> newVisitRow(const Visit& v, std::int64_t set = 0, std::int64_t leg = 0) {
  auto row = makeSharedRow<Row>(v);
  if constexpr (requires { Row::leg; }) {
    row->leg = leg;
    row->set = set;
  }
  return row;
}

template <class Visit, class Row>
Visit readVisit(const Row& row) {
  return Visit(plainArgs<typename Visit::Args>(row));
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
  auto row = makeSharedRow<GameScore>(s);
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
    assignPlainFields(*remaining, s->remainingScore);
  } else {
    row.remainingScore.setTarget(
        newVisitRow<X01Score, LinkTargetOf<decltype(row.remainingScore)>>(s->remainingScore));
  }
  updateWins(row.legsAndSetsWins, s->legsAndSetsWins);
  assignPlainFields(row, s);
}

// Score is the domain type to build; visits come back in the order they were written.
template <class Score, class GameScore>
Score readGameScore(GameScore& row) {
  using Visit = std::decay_t<decltype(std::declval<Score>()->scoreLog.front())>;
  std::vector<Visit> log;
  for (auto* entry : rowsByWriteOrder(row.scoreLog)) log.push_back(readVisit<Visit>(*entry));
  auto logs =
      readLegsLogs<Visit>(row.legsAndSetsLogs, [](const auto& entry) { return readVisit<Visit>(entry); });
  const auto* remaining = storedTarget(row.remainingScore);
  auto args = plainArgs<typename Score::Args>(row);
  args.scoreLog = std::move(log);
  args.legsAndSetsLogs = std::move(logs);
  args.remainingScore = remaining ? readVisit<X01Score>(*remaining) : X01Score({.number = kDefaultX01Points});
  args.legsAndSetsWins = readWins(storedTarget(row.legsAndSetsWins));
  return Score(std::move(args));
}

}  // namespace qv::x01map
