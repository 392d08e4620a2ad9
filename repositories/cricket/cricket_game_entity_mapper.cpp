/*
 * Turns a Cricket game into a graph of stored rows, rewrites such a graph from a changed game, and
 * reads it back. The work is layered: settings, darts, the game score with its logs and wins, then
 * the participants, each layer with functions that make, rewrite or read its rows. The public
 * conversions hand these functions to shared templates that walk the participants and fill the
 * game row. A save ends by stamping the rows and a read checks that stamp, so a change to the rows
 * has to come before the stamp is made.
 */
#include "repositories/cricket/cricket_game_entity_mapper.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "repositories/cricket/cricket_entity_family.h"
#include "repositories/cricket/cricket_game_statistics_entity_mapper.h"
#include "repositories/cricket/cricket_game_writer.h"
#include "repositories/cricket/cricket_score_rows_check.h"
#include "repositories/cricket/cricket_statistics_entity_mapper.h"
#include "repositories/frame/game_rows.h"
#include "repositories/frame/participant_rows.h"
#include "repositories/frame/plain_field_copy.h"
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
  // The parse stops at the first character that is no digit, so the end is compared too: "20x"
  // would otherwise pass as 20. An empty or overflowing key reports an error and also gives 0.
  return error == std::errc() && end == key.data() + key.size() ? number : 0;
}

void addSettingsTargets(CricketGameSettingsModel& row, const CricketGameSettings& s) {
  for (const auto& [key, status] : s->targetNumbers) {
    row.targetNumbers.add(std::make_shared<CricketTargetNumberModel>(CricketTargetNumberModel::Args{
        .id = 0, .number = targetNumberOf(key), .enabled = status->enabled, .closed = status->closed}));
  }
}

// The kinds are stored as their enum names and the target numbers as rows of their own; the other
// fields go by member name.
void assignSettings(CricketGameSettingsModel& row, const CricketGameSettings& s) {
  assignPlainFields(row, s);
  // readSettings decodes these names again, so renaming an enum value makes games already stored
  // unreadable.
  row.winType = std::string(enumName(s->winType));
  row.scoreInputType = std::string(enumName(s->scoreInputType));
  // addSettingsTargets appends, so without this a rewritten row would keep its old targets beside
  // the new ones.
  row.targetNumbers.clear();
  addSettingsTargets(row, s);
}

std::shared_ptr<CricketGameSettingsModel> newSettings(const CricketGameSettings& s) {
  auto row = std::make_shared<CricketGameSettingsModel>(kBlankRow);
  row->uid = s->uid;
  assignSettings(*row, s);
  return row;
}

CricketGameSettings readSettings(CricketGameSettingsModel& row) {
  auto args = plainArgs<CricketGameSettings::Args>(row);
  args.scoreInputType = decodeX01ScoreInputType(row.scoreInputType);
  args.winType = decodeWinType(row.winType);
  OrderedMap<std::string, CricketTargetNumberStatus> targets;
  for (auto* target : rowsByWriteOrder(row.targetNumbers)) {
    // The key is rebuilt from the number, so "20" comes back as "20", while a key in another
    // spelling, such as "020", comes back in the plain one.
    targets.set(std::to_string(target->number),
                CricketTargetNumberStatus({.enabled = target->enabled, .closed = target->closed}));
  }
  args.targetNumbers = std::move(targets);
  return CricketGameSettings(std::move(args));
}

// ---- darts ----

// An empty dart slot of a round is stored as a row without uid: every real dart has one. A team's
// dart keeps its thrower, none stored as an empty text.
template <class Row>
std::shared_ptr<Row> newDartRow(const Dart& dart, std::int64_t set, std::int64_t leg) {
  static const CricketScore kBlank;
  // An empty slot takes its figures from a default score, shared by all calls.
  const CricketScore& d = dart ? *dart : kBlank;
  // The thrower is left out of the copy by name because it is optional in the score but plain text
  // in the row.
  auto row = makeSharedRow<Row, field::playerId>(d);
  // Set after the copy so that an empty slot surely has an empty uid, the mark readDart looks for.
  row->uid = dart ? d->uid : std::string();
  if constexpr (requires { row->playerId; }) row->playerId = d->playerId.value_or(std::string());
  // Rows without a leg column ignore the set and leg passed in.
  if constexpr (requires { row->leg; }) {
    row->set = set;
    row->leg = leg;
  }
  return row;
}

template <class Row>
Dart readDart(const Row& row) {
  // Tested before anything is decoded; otherwise the default figures of an empty slot would come
  // back as a real dart.
  if (row.uid.empty()) return std::nullopt;
  if constexpr (requires { row.playerId; }) {
    return CricketTeamScore(plainArgs<CricketTeamScore::Args>(row));
  } else {
    return CricketScore(plainArgs<CricketScore::Args>(row));
  }
}

// ---- game score ----

template <class GameScore>
void addLogs(GameScore& row, const CricketGameScore& s) {
  // The row type is a template parameter of the lambda because addLogRows chooses it for each log,
  // and the logs have row types of their own.
  addLogRows(row, s, []<class Row>(const Dart& dart, std::int64_t set, std::int64_t leg) {
    return newDartRow<Row>(dart, set, leg);
  });
}

template <class GameScore>
std::shared_ptr<GameScore> newGameScore(const CricketGameScore& s) {
  auto row = makeSharedRow<GameScore>(s);
  row->legsAndSetsWins.setTarget(newWins<LinkTargetOf<decltype(row->legsAndSetsWins)>>(s->legsAndSetsWins));
  addLogs(*row, s);
  return row;
}

// Log rows are replaced by new ones; the wins row is rewritten in place.
template <class GameScore>
void updateGameScore(GameScore& row, const CricketGameScore& s) {
  // Both logs are emptied first because addLogs appends; the old darts would otherwise stay in
  // front of the new ones.
  row.scoreLog.clear();
  row.legsAndSetsLogs.clear();
  addLogs(row, s);
  // Assigned by hand, while newGameScore gets it from the copy by name; a further plain field of
  // the score needs its own line here.
  row.totalScore = s->totalScore;
  updateWins(row.legsAndSetsWins, s->legsAndSetsWins);
}

template <class GameScore>
CricketGameScore readGameScore(GameScore& row) {
  std::vector<Dart> log;
  // Position carries meaning: with three slots a round, entries 0 to 2 are the first round and 3
  // to 5 the second, so a lost empty slot would shift every later dart.
  for (auto* entry : rowsByWriteOrder(row.scoreLog)) log.push_back(readDart(*entry));
  auto args = plainArgs<CricketGameScore::Args>(row);
  args.scoreLog = std::move(log);
  args.legsAndSetsLogs =
      readLegsLogs<Dart>(row.legsAndSetsLogs, [](const auto& entry) { return readDart(entry); });
  args.legsAndSetsWins = readWins(storedTarget(row.legsAndSetsWins));
  return CricketGameScore(std::move(args));
}

// ---- participants ----

// The rows under a participant (game score and statistics), kept and rewritten.
template <class Row, class Value>
void updateScoreAndStats(Row& row, const Value& value) {
  // Score and statistics are handled apart, so a missing row of one is made even when the other is
  // kept.
  if (auto* score = row.gameScore.target()) {
    updateGameScore(*score, value->gameScore);
  } else {
    row.gameScore.setTarget(newGameScore<LinkTargetOf<decltype(row.gameScore)>>(value->gameScore));
  }
  if (auto* stats = row.gameStatistics.target()) {
    updateGameStats(*stats, value->gameStatistics);
  } else {
    row.gameStatistics.setTarget(
        newGameStats<LinkTargetOf<decltype(row.gameStatistics)>>(value->gameStatistics));
  }
}

// For rows just built: it sets both links without looking for existing targets. Stored rows go
// through updateScoreAndStats, which keeps what is there.
template <class Row, class Value>
void setScoreAndStats(Row& row, const Value& value) {
  row.gameScore.setTarget(newGameScore<LinkTargetOf<decltype(row.gameScore)>>(value->gameScore));
  row.gameStatistics.setTarget(
      newGameStats<LinkTargetOf<decltype(row.gameStatistics)>>(value->gameStatistics));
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

// Participant rows also hold their place in play and, for team members, in their team.
std::shared_ptr<CricketPlayerModel> newPlayer(const CricketPlayer& p, std::int64_t order,
                                              std::vector<std::string> teamOrder) {
  auto row = makeSharedRow<CricketPlayerModel>(p);
  row->teamOrder = std::move(teamOrder);
  row->participantOrder = order;
  setScoreAndStats(*row, p);
  return row;
}

std::shared_ptr<CricketBotPlayerModel> newBot(const CricketBot& b, std::int64_t order) {
  auto row = makeSharedRow<CricketBotPlayerModel>(b);
  row->participantOrder = order;
  setScoreAndStats(*row, b);
  return row;
}

std::shared_ptr<CricketTeamModel> newTeam(const CricketTeam& t, std::int64_t order) {
  auto row = makeSharedRow<CricketTeamModel>(t);
  row->participantOrder = order;
  setScoreAndStats(*row, t);
  for (std::size_t k = 0; k < t->players.size(); ++k) {
    // A member takes the team's place in play, so all members of the team at place 2 hold 2 as
    // well; k, counted from 0, tells them apart within the team.
    row->players.add(newPlayer(t->players[k], order, {encodeTeamOrder(t->uid, k)}));
  }
  return row;
}

// A kept participant keeps its stored name and colour.
void updatePlayer(CricketPlayerModel& row, const CricketPlayer& p, std::vector<std::string> teamOrder) {
  assignPlainFields<field::name, field::color>(row, p);
  // A solo player comes with an empty list, which clears the stored order.
  row.teamOrder = std::move(teamOrder);
  updateScoreAndStats(row, p);
}

void updateBot(CricketBotPlayerModel& row, const CricketBot& b) {
  assignPlainFields<field::name, field::color>(row, b);
  row.teamOrder.clear();
  updateScoreAndStats(row, b);
}

void updateTeam(CricketTeamModel& row, const CricketTeam& t) {
  // Members go through the same updatePlayer as solo players, so they too keep their stored name
  // and colour.
  updateMemberRows(row, t, updatePlayer);
  assignPlainFields<field::name, field::color>(row, t);
  updateScoreAndStats(row, t);
}

// The args arrive holding what the caller has to supply itself, such as a bot's level or a team's
// members; the plain fields, score and statistics are filled in here.
template <class Value, class Row>
Value readParticipant(Row& row, typename Value::Args args) {
  readPlainFields(row, args);
  args.gameScore = readScoreOf(row);
  args.gameStatistics = readStatsOf(row);
  return Value(std::move(args));
}

CricketPlayer readPlayer(CricketPlayerModel& row) { return readParticipant<CricketPlayer>(row, {}); }

CricketBot readBot(CricketBotPlayerModel& row) {
  return readParticipant<CricketBot>(row, {.level = row.level});
}

CricketTeam readTeam(CricketTeamModel& row) {
  std::vector<CricketPlayer> members;
  // Members are read in team order, since their place in the list is their place in the team.
  for (auto* member : memberRowsInTeamOrder(row)) members.push_back(readPlayer(*member));
  return readParticipant<CricketTeam>(row, {.players = std::move(members)});
}

}  // namespace

CricketGameModel CricketGameEntityMapper::toEntity(const CricketGame& game, const User& user) const {
  auto row = newGameRow<CricketGameModel>(game, user, newSettings);
  addParticipantRows(
      row, game->participants,
      [](const CricketPlayer& p, std::int64_t order) { return newPlayer(p, order, {}); }, newBot, newTeam);
  stampOwnedRows<CricketGameGraph>(row);
  return row;
}

void CricketGameEntityMapper::update(const CricketGame& game, CricketGameModel& stored) const {
  updateParticipantRows(
      stored, game->participants,
      [](CricketPlayerModel& row, const CricketPlayer& p) { updatePlayer(row, p, {}); }, updateBot,
      updateTeam);
  // Both settings functions are passed: one makes a missing row, the other rewrites a kept one.
  updateGameRow(stored, game, newSettings, assignSettings);
  // Logs, sets, legs and target numbers have just been replaced, so the stamp has to be made anew.
  stampOwnedRows<CricketGameGraph>(stored);
}

CricketGame CricketGameEntityMapper::toDomain(CricketGameModel& row) const {
  // The lambda is compiled once for each row type, and the type picks the reader. A further family
  // would fall into the team branch and fail to compile there until it gets a branch of its own.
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
  CricketGame game = readGameRow<CricketGame>(row, std::move(participants), readSettings);
  // Both checks run before the game is returned, so a damaged graph throws instead of reaching the
  // caller. The first looks at the stored rows, the second at the scores of the finished game.
  checkOwnedRowsStamp<CricketGameGraph>("Cricket", row);
  checkCricketScoresAgree(game);
  return game;
}

std::int64_t CricketGameEntityMapper::readRowsStamp(CricketGameModel& row) const {
  return readOwnedRowsStamp<CricketGameGraph>(row);
}

}  // namespace qv
