#include "repositories/cricket/cricket_game_entity_mapper.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "repositories/cricket/cricket_statistics_entity_mapper.h"
#include "repositories/frame/game_rows.h"
#include "repositories/frame/participant_rows.h"
#include "repositories/frame/stored_link.h"
#include "repositories/frame/stored_value_codec.h"

namespace qv {

namespace {

using namespace cricketmap;
using Dart = std::optional<CricketScore>;

// ---- settings ----

// A target number's key ("20", "25" for the bull) as stored; a key that is no number is stored as 0.
std::int64_t targetNumberOf(const std::string& key) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  return error == std::errc() && end == key.data() + key.size() ? number : 0;
}

void addSettingsTargets(CricketGameSettingsModel& row, const CricketGameSettings& s) {
  for (const auto& [key, status] : s->targetNumbers) {
    row.targetNumbers.add(std::make_shared<CricketTargetNumberModel>(CricketTargetNumberModel::Args{
        .id = 0, .number = targetNumberOf(key), .enabled = status->enabled, .closed = status->closed}));
  }
}

// The plain settings fields, listed once for both directions: f(rowField, valueField).
template <class Fields, class F>
void settingsFields(CricketGameSettingsModel& row, Fields& v, F&& f) {
  f(row.sets, v.sets);
  f(row.legs, v.legs);
  f(row.currentSet, v.currentSet);
  f(row.currentLeg, v.currentLeg);
  f(row.doubleIn, v.doubleIn);
  f(row.doubleOut, v.doubleOut);
  f(row.twoLegsDifference, v.twoLegsDifference);
}

void assignSettings(CricketGameSettingsModel& row, const CricketGameSettings& s) {
  settingsFields(row, s.data(), [](auto& to, const auto& from) { to = from; });
  row.winType = std::string(enumName(s->winType));
  row.scoreInputType = std::string(enumName(s->scoreInputType));
  row.targetNumbers.clear();
  addSettingsTargets(row, s);
}

std::shared_ptr<CricketGameSettingsModel> newSettings(const CricketGameSettings& s) {
  auto row = std::make_shared<CricketGameSettingsModel>(CricketGameSettingsModel::Args{
      .id = 0,
      .uid = s->uid,
      .sets = 0,
      .legs = 0,
      .currentSet = 0,
      .currentLeg = 0,
      .doubleIn = false,
      .doubleOut = false,
      .twoLegsDifference = false,
      .winType = std::string(),
      .scoreInputType = std::string()});
  assignSettings(*row, s);
  return row;
}

CricketGameSettings readSettings(CricketGameSettingsModel& row) {
  CricketGameSettings::Args args{.id = row.id,
                                 .scoreInputType = decodeX01ScoreInputType(row.scoreInputType),
                                 .winType = decodeWinType(row.winType),
                                 .uid = row.uid};
  settingsFields(row, args, [](const auto& from, auto& to) { to = from; });
  OrderedMap<std::string, CricketTargetNumberStatus> targets;
  for (auto* target : rowsByWriteOrder(row.targetNumbers)) {
    targets.set(std::to_string(target->number),
                CricketTargetNumberStatus({.enabled = target->enabled, .closed = target->closed}));
  }
  args.targetNumbers = std::move(targets);
  return CricketGameSettings(std::move(args));
}

// ---- darts ----

// An empty dart slot of a round is stored as a row without uid: every real dart has one.
template <class Row>
std::shared_ptr<Row> newDartRow(const Dart& dart, std::int64_t set, std::int64_t leg) {
  constexpr bool kHasPlayer = requires { Row::playerId; };
  constexpr bool kHasLeg = requires { Row::leg; };
  const CricketScore blank;
  const CricketScore& d = dart ? *dart : blank;
  std::string uid = dart ? d->uid : std::string();
  const std::string playerId = d->playerId.value_or(std::string());
  if constexpr (kHasPlayer && kHasLeg) {
    return std::make_shared<Row>(typename Row::Args{.id = 0,
                                                    .uid = std::move(uid),
                                                    .number = d->number,
                                                    .label = d->label,
                                                    .value = d->value,
                                                    .index = d->index,
                                                    .score = d->score,
                                                    .playerId = playerId,
                                                    .leg = leg,
                                                    .set = set});
  } else if constexpr (kHasPlayer) {
    return std::make_shared<Row>(typename Row::Args{.id = 0,
                                                    .uid = std::move(uid),
                                                    .number = d->number,
                                                    .label = d->label,
                                                    .value = d->value,
                                                    .index = d->index,
                                                    .score = d->score,
                                                    .playerId = playerId});
  } else if constexpr (kHasLeg) {
    return std::make_shared<Row>(typename Row::Args{.id = 0,
                                                    .uid = std::move(uid),
                                                    .number = d->number,
                                                    .label = d->label,
                                                    .value = d->value,
                                                    .index = d->index,
                                                    .score = d->score,
                                                    .leg = leg,
                                                    .set = set});
  } else {
    return std::make_shared<Row>(typename Row::Args{.id = 0,
                                                    .uid = std::move(uid),
                                                    .number = d->number,
                                                    .label = d->label,
                                                    .value = d->value,
                                                    .index = d->index,
                                                    .score = d->score});
  }
}

template <class Row>
Dart readDart(const Row& row) {
  if (row.uid.empty()) return std::nullopt;
  if constexpr (requires { row.playerId; }) {
    return CricketTeamScore({.id = row.id,
                             .uid = row.uid,
                             .number = row.number,
                             .label = row.label,
                             .value = row.value,
                             .index = row.index,
                             .score = row.score,
                             .playerId = row.playerId});
  } else {
    return CricketScore({.id = row.id,
                         .number = row.number,
                         .label = row.label,
                         .value = row.value,
                         .score = row.score,
                         .index = row.index,
                         .uid = row.uid});
  }
}

// ---- game score ----

template <class GameScore>
void addLogs(GameScore& row, const CricketGameScore& s) {
  addLogRows(row, s, []<class Row>(const Dart& dart, std::int64_t set, std::int64_t leg) {
    return newDartRow<Row>(dart, set, leg);
  });
}

template <class GameScore>
std::shared_ptr<GameScore> newGameScore(const CricketGameScore& s) {
  auto row =
      std::make_shared<GameScore>(typename GameScore::Args{.id = 0, .uid = s->uid, .totalScore = s->totalScore});
  row->legsAndSetsWins.setTarget(newWins<LinkTargetOf<decltype(row->legsAndSetsWins)>>(s->legsAndSetsWins));
  addLogs(*row, s);
  return row;
}

// Log rows are replaced by new ones; the wins row is rewritten in place.
template <class GameScore>
void updateGameScore(GameScore& row, const CricketGameScore& s) {
  row.scoreLog.clear();
  row.legsAndSetsLogs.clear();
  addLogs(row, s);
  row.totalScore = s->totalScore;
  updateWins(row.legsAndSetsWins, s->legsAndSetsWins);
}

template <class GameScore>
CricketGameScore readGameScore(GameScore& row) {
  std::vector<Dart> log;
  for (auto* entry : rowsByWriteOrder(row.scoreLog)) log.push_back(readDart(*entry));
  return CricketGameScore(
      {.id = row.id,
       .scoreLog = std::move(log),
       .totalScore = row.totalScore,
       .legsAndSetsLogs = readLegsLogs<Dart>(row.legsAndSetsLogs, [](const auto& entry) { return readDart(entry); }),
       .uid = row.uid,
       .legsAndSetsWins = readWins(storedTarget(row.legsAndSetsWins))});
}

// ---- game statistics ----

template <class Row>
std::shared_ptr<Row> newStatsRow(const CricketStatistics& s, std::int64_t set = 0, std::int64_t leg = 0) {
  std::shared_ptr<Row> row;
  if constexpr (requires { Row::leg; }) {
    row = std::make_shared<Row>(typename Row::Args{
        .id = 0, .uid = s->uid, .rounds = 0, .legsWon = 0, .setsWon = 0, .matchesWon = 0, .date = s->date,
        .set = set, .leg = leg});
  } else if constexpr (requires { Row::set; }) {
    row = std::make_shared<Row>(typename Row::Args{
        .id = 0, .uid = s->uid, .rounds = 0, .legsWon = 0, .setsWon = 0, .matchesWon = 0, .date = s->date,
        .set = set});
  } else {
    row = std::make_shared<Row>(typename Row::Args{
        .id = 0, .uid = s->uid, .rounds = 0, .legsWon = 0, .setsWon = 0, .matchesWon = 0, .date = s->date});
  }
  assignStats(*row, s);
  return row;
}

template <class GameStats>
void addSetsAndLegs(GameStats& row, const CricketGameStatistics& s) {
  using Sets = LinkTargetOf<decltype(row.setsStats)>;
  using Legs = LinkTargetOf<decltype(row.legsStats)>;
  for (const auto& [set, stats] : s->setsStats) row.setsStats.add(newStatsRow<Sets>(stats, set));
  for (const auto& [set, legs] : s->legsStats) {
    for (const auto& [leg, stats] : legs) row.legsStats.add(newStatsRow<Legs>(stats, set, leg));
  }
}

template <class GameStats>
std::shared_ptr<GameStats> newGameStats(const CricketGameStatistics& s) {
  auto row = std::make_shared<GameStats>(typename GameStats::Args{.id = 0, .uid = s->uid});
  row->matchStats.setTarget(newStatsRow<LinkTargetOf<decltype(row->matchStats)>>(s->matchStats));
  addSetsAndLegs(*row, s);
  return row;
}

// The kept match row is rewritten in place; the sets and legs rows are replaced by new ones.
template <class GameStats>
void updateGameStats(GameStats& row, const CricketGameStatistics& s) {
  if (auto* match = row.matchStats.target()) {
    assignStats(*match, s->matchStats);
  } else {
    row.matchStats.setTarget(newStatsRow<LinkTargetOf<decltype(row.matchStats)>>(s->matchStats));
  }
  row.setsStats.clear();
  row.legsStats.clear();
  addSetsAndLegs(row, s);
}

// Sets and legs keep the first row of each number.
template <class GameStats>
CricketGameStatistics readGameStats(GameStats& row) {
  auto* match = storedTarget(row.matchStats);
  OrderedMap<std::int64_t, CricketStatistics> sets;
  for (auto* set : rowsByWriteOrder(row.setsStats)) {
    if (!sets.contains(set->set)) sets.set(set->set, readStats(*set));
  }
  OrderedMap<std::int64_t, OrderedMap<std::int64_t, CricketStatistics>> legs;
  for (auto* leg : rowsByWriteOrder(row.legsStats)) {
    OrderedMap<std::int64_t, CricketStatistics> inner;
    if (const auto* existing = legs.get(leg->set)) inner = *existing;
    if (inner.contains(leg->leg)) continue;
    inner.set(leg->leg, readStats(*leg));
    legs.set(leg->set, std::move(inner));
  }
  return CricketGameStatistics({.id = row.id,
                                .matchStats = match ? readStats(*match) : CricketStatistics(),
                                .setsStats = std::move(sets),
                                .legsStats = std::move(legs),
                                .uid = row.uid});
}

// ---- participants ----

// The rows under a participant (game score and statistics), kept and rewritten.
template <class Row, class Value>
void updateScoreAndStats(Row& row, const Value& value) {
  if (auto* score = row.gameScore.target()) {
    updateGameScore(*score, value->gameScore);
  } else {
    row.gameScore.setTarget(newGameScore<LinkTargetOf<decltype(row.gameScore)>>(value->gameScore));
  }
  if (auto* stats = row.gameStatistics.target()) {
    updateGameStats(*stats, value->gameStatistics);
  } else {
    row.gameStatistics.setTarget(newGameStats<LinkTargetOf<decltype(row.gameStatistics)>>(value->gameStatistics));
  }
}

template <class Row, class Value>
void setScoreAndStats(Row& row, const Value& value) {
  row.gameScore.setTarget(newGameScore<LinkTargetOf<decltype(row.gameScore)>>(value->gameScore));
  row.gameStatistics.setTarget(newGameStats<LinkTargetOf<decltype(row.gameStatistics)>>(value->gameStatistics));
}

template <class Row>
CricketGameScore readScoreOf(Row& row) {
  auto* score = storedTarget(row.gameScore);
  return score ? readGameScore(*score) : CricketGameScore();
}
template <class Row>
CricketGameStatistics readStatsOf(Row& row) {
  auto* stats = storedTarget(row.gameStatistics);
  return stats ? readGameStats(*stats) : CricketGameStatistics();
}

std::shared_ptr<CricketPlayerModel> newPlayer(const CricketPlayer& p, std::int64_t order,
                                              std::vector<std::string> teamOrder) {
  auto row = std::make_shared<CricketPlayerModel>(CricketPlayerModel::Args{.id = 0,
                                                                           .uid = p->uid,
                                                                           .name = p->name,
                                                                           .color = p->color,
                                                                           .teamOrder = std::move(teamOrder),
                                                                           .startedFirst = p->startedFirst,
                                                                           .participantOrder = order});
  setScoreAndStats(*row, p);
  return row;
}

std::shared_ptr<CricketBotPlayerModel> newBot(const CricketBot& b, std::int64_t order) {
  auto row = std::make_shared<CricketBotPlayerModel>(
      CricketBotPlayerModel::Args{.id = 0,
                                  .uid = b->uid,
                                  .name = b->name,
                                  .color = b->color,
                                  .teamOrder = std::vector<std::string>{},
                                  .startedFirst = b->startedFirst,
                                  .participantOrder = order,
                                  .level = b->level});
  setScoreAndStats(*row, b);
  return row;
}

std::shared_ptr<CricketTeamModel> newTeam(const CricketTeam& t, std::int64_t order) {
  auto row = std::make_shared<CricketTeamModel>(CricketTeamModel::Args{.id = 0,
                                                                       .uid = t->uid,
                                                                       .name = t->name,
                                                                       .color = t->color,
                                                                       .currentPlayerId = t->currentPlayerId,
                                                                       .startedFirst = t->startedFirst,
                                                                       .participantOrder = order});
  setScoreAndStats(*row, t);
  for (std::size_t k = 0; k < t->players.size(); ++k) {
    row->players.add(newPlayer(t->players[k], order, {encodeTeamOrder(t->uid, k)}));
  }
  return row;
}

void updatePlayer(CricketPlayerModel& row, const CricketPlayer& p, std::vector<std::string> teamOrder) {
  row.startedFirst = p->startedFirst;
  row.teamOrder = std::move(teamOrder);
  updateScoreAndStats(row, p);
}

void updateBot(CricketBotPlayerModel& row, const CricketBot& b) {
  row.startedFirst = b->startedFirst;
  row.level = b->level;
  row.teamOrder.clear();
  updateScoreAndStats(row, b);
}

void updateTeam(CricketTeamModel& row, const CricketTeam& t) {
  updateMemberRows(row, t, updatePlayer);
  row.startedFirst = t->startedFirst;
  row.currentPlayerId = t->currentPlayerId;
  updateScoreAndStats(row, t);
}

CricketPlayer readPlayer(CricketPlayerModel& row) {
  return CricketPlayer({.id = row.id,
                        .startedFirst = row.startedFirst,
                        .name = row.name,
                        .uid = row.uid,
                        .color = row.color,
                        .gameScore = readScoreOf(row),
                        .gameStatistics = readStatsOf(row)});
}

CricketBot readBot(CricketBotPlayerModel& row) {
  return CricketBot({.level = row.level,
                     .id = row.id,
                     .startedFirst = row.startedFirst,
                     .name = row.name,
                     .uid = row.uid,
                     .color = row.color,
                     .gameScore = readScoreOf(row),
                     .gameStatistics = readStatsOf(row)});
}

CricketTeam readTeam(CricketTeamModel& row) {
  std::vector<CricketPlayer> members;
  for (auto* member : memberRowsInTeamOrder(row)) members.push_back(readPlayer(*member));
  return CricketTeam({.name = row.name,
                      .currentPlayerId = row.currentPlayerId,
                      .id = row.id,
                      .startedFirst = row.startedFirst,
                      .uid = row.uid,
                      .color = row.color,
                      .gameScore = readScoreOf(row),
                      .gameStatistics = readStatsOf(row),
                      .players = std::move(members)});
}

}  // namespace

CricketGameModel CricketGameEntityMapper::toEntity(const CricketGame& game, const User& user) const {
  auto row = newGameRow<CricketGameModel>(game, user, newSettings);
  addParticipantRows(
      row, game->participants, [](const CricketPlayer& p, std::int64_t order) { return newPlayer(p, order, {}); },
      newBot, newTeam);
  return row;
}

void CricketGameEntityMapper::update(const CricketGame& game, CricketGameModel& stored) const {
  updateParticipantRows(
      stored, game->participants, [](CricketPlayerModel& row, const CricketPlayer& p) { updatePlayer(row, p, {}); },
      updateBot, updateTeam);
  updateGameRow(stored, game, newSettings, assignSettings);
}

CricketGame CricketGameEntityMapper::toDomain(CricketGameModel& row) const {
  auto participants = readParticipantRows<ICricketParticipant>(row, [](auto& r) -> ICricketParticipant {
    using R = std::remove_cvref_t<decltype(r)>;
    if constexpr (std::is_same_v<R, CricketPlayerModel>) {
      return readPlayer(r);
    } else if constexpr (std::is_same_v<R, CricketBotPlayerModel>) {
      return readBot(r);
    } else {
      return readTeam(r);
    }
  });
  return readGameRow<CricketGame>(row, std::move(participants), readSettings);
}

}  // namespace qv
