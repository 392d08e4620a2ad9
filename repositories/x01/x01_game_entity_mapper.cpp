/*
 * Builds, rewrites and reads the row graph of an X01 game. The shared frame functions walk the
 * game and its participants and call back into the helpers here for settings, players, bots and
 * teams, which in turn hand game scores and statistics to the x01map functions. Both writing
 * directions end by stamping the game row with its owned rows, and reading checks that stamp, so a
 * change to which rows are written must keep the stamp as the last step.
 */
#include "repositories/x01/x01_game_entity_mapper.h"

#include <algorithm>

#include "repositories/frame/game_rows.h"
#include "repositories/frame/participant_rows.h"
#include "repositories/frame/plain_field_copy.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/stored_link.h"
#include "repositories/frame/stored_value_codec.h"
#include "repositories/x01/x01_entity_family.h"
#include "repositories/x01/x01_game_score_entity_mapper.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_score_rows_check.h"
#include "repositories/x01/x01_statistics_entity_mapper.h"

namespace qv {

namespace {

using namespace x01map;

// The win and input kinds are stored as their enum names; the other fields go by member name.
std::shared_ptr<X01GameSettingsModel> newSettings(const X01GameSettings& s) {
  // makeSharedRow fills the fields that match by name; the two enum fields need their text form
  // and are set by hand.
  auto row = makeSharedRow<X01GameSettingsModel>(s);
  row->winType = std::string(enumName(s->winType));
  row->scoreInputType = std::string(enumName(s->scoreInputType));
  return row;
}

// The counterpart of newSettings for a settings row that is kept; a field converted by hand in one
// must be converted in the other too.
void assignSettings(X01GameSettingsModel& row, const X01GameSettings& s) {
  assignPlainFields(row, s);
  row.winType = std::string(enumName(s->winType));
  row.scoreInputType = std::string(enumName(s->scoreInputType));
}

// The two enum fields are decoded from their stored names after the plain copy, before the
// immutable-style value is built from the finished args.
X01GameSettings readSettings(const X01GameSettingsModel& row) {
  auto args = plainArgs<X01GameSettings::Args>(row);
  args.scoreInputType = decodeX01ScoreInputType(row.scoreInputType);
  args.winType = decodeWinType(row.winType);
  return X01GameSettings(std::move(args));
}

// ---- participants ----

// Participant rows also hold their place in play and, for team members, in their team.
std::shared_ptr<X01PlayerModel> newPlayer(const X01Player& p, std::int64_t order,
                                          std::vector<std::string> teamOrder) {
  // teamOrder is empty for a player who plays alone and holds one encoded entry for a team member.
  auto row = makeSharedRow<X01PlayerModel>(p);
  row->teamOrder = std::move(teamOrder);
  row->participantOrder = order;
  row->gameScore.setTarget(newGameScore<X01PlayerGameScoreModel>(p->gameScore));
  row->gameStatistics.setTarget(newGameStats<X01PlayerGameStatsModel>(p->gameStatistics));
  return row;
}

std::shared_ptr<X01BotPlayerModel> newBot(const X01Bot& b, std::int64_t order) {
  auto row = makeSharedRow<X01BotPlayerModel>(b);
  row->participantOrder = order;
  row->gameScore.setTarget(newGameScore<X01BotPlayerGameScoreModel>(b->gameScore));
  row->gameStatistics.setTarget(newGameStats<X01BotPlayerGameStatsModel>(b->gameStatistics));
  return row;
}

// Members hang below the team row, and each gets the team's own place in play as its
// participantOrder; only teamOrder tells them apart.
std::shared_ptr<X01TeamModel> newTeam(const X01Team& t, std::int64_t order) {
  auto row = makeSharedRow<X01TeamModel>(t);
  row->participantOrder = order;
  row->gameScore.setTarget(newGameScore<X01TeamGameScoreModel>(t->gameScore));
  row->gameStatistics.setTarget(newGameStats<X01TeamGameStatsModel>(t->gameStatistics));
  for (std::size_t k = 0; k < t->players.size(); ++k) {
    // k counts from 0, so the second player of a team is encoded with position 1. Reading restores
    // the member order from this entry.
    row->players.add(newPlayer(t->players[k], order, {encodeTeamOrder(t->uid, k)}));
  }
  return row;
}

// The rows under a participant (game score and statistics), kept and rewritten.
template <class Row, class Value>
void updateScoreAndStats(Row& row, const Value& value) {
  using GameScore = LinkTargetOf<decltype(row.gameScore)>;
  using GameStats = LinkTargetOf<decltype(row.gameStatistics)>;
  // A row that exists is rewritten in place and keeps its identity; a missing one is made from the
  // value, with its type taken from the link, so the same code serves players, bots and teams.
  if (auto* score = row.gameScore.target()) {
    updateGameScore(*score, value->gameScore);
  } else {
    row.gameScore.setTarget(newGameScore<GameScore>(value->gameScore));
  }
  if (auto* stats = row.gameStatistics.target()) {
    updateGameStats(*stats, value->gameStatistics);
  } else {
    row.gameStatistics.setTarget(newGameStats<GameStats>(value->gameStatistics));
  }
}

// A kept participant keeps its stored name.
void updatePlayer(X01PlayerModel& row, const X01Player& p, std::vector<std::string> teamOrder) {
  // The template argument names the field left out of the copy, here the name.
  assignPlainFields<field::name>(row, p);
  row.teamOrder = std::move(teamOrder);
  updateScoreAndStats(row, p);
}

// A bot is never a team member here, so its team order is emptied on each update.
void updateBot(X01BotPlayerModel& row, const X01Bot& b) {
  assignPlainFields<field::name>(row, b);
  row.teamOrder.clear();
  updateScoreAndStats(row, b);
}

// updateMemberRows pairs the stored members with the team's players and calls updatePlayer for
// each, with the team order to store.
void updateTeam(X01TeamModel& row, const X01Team& t) {
  updateMemberRows(row, t, updatePlayer);
  assignPlainFields<field::name>(row, t);
  updateScoreAndStats(row, t);
}

// The caller puts in args what only its kind has, such as a bot's level or a team's players; the
// rest is filled in here before the value is built. Score follows from Value, so a team gets its
// own score type. A missing score or statistics row gives a default value.
template <class Value, class Row>
Value readParticipant(Row& row, typename Value::Args args) {
  using Score = std::decay_t<decltype(std::declval<Value>()->gameScore)>;
  readPlainFields(row, args);
  auto* score = storedTarget(row.gameScore);
  auto* stats = storedTarget(row.gameStatistics);
  args.gameScore = score ? readGameScore<Score>(*score) : Score();
  args.gameStatistics = stats ? readGameStats(*stats) : X01GameStatistics();
  return Value(std::move(args));
}

X01Player readPlayer(X01PlayerModel& row) { return readParticipant<X01Player>(row, {}); }

X01Bot readBot(X01BotPlayerModel& row) { return readParticipant<X01Bot>(row, {.level = row.level}); }

// The members are read first, since the team value takes them at construction.
X01Team readTeam(X01TeamModel& row) {
  std::vector<X01Player> members;
  for (auto* member : memberRowsInTeamOrder(row)) members.push_back(readPlayer(*member));
  return readParticipant<X01Team>(row, {.players = std::move(members)});
}

}  // namespace

X01GameModel X01GameEntityMapper::toEntity(const X01Game& game, const User& user) const {
  auto row = newGameRow<X01GameModel>(game, user, newSettings);
  addParticipantRows(
      row, game->participants, [](const X01Player& p, std::int64_t order) { return newPlayer(p, order, {}); },
      newBot, newTeam);
  // Stamped last, when the settings and all participant rows are attached, because the stamp
  // covers the rows below the game.
  stampOwnedRows<X01GameGraph>(row);
  return row;
}

void X01GameEntityMapper::update(const X01Game& game, X01GameModel& stored) const {
  // A player matched directly by the game gets an empty team order; team members are reached
  // through updateTeam, which passes theirs.
  updateParticipantRows(
      stored, game->participants, [](X01PlayerModel& row, const X01Player& p) { updatePlayer(row, p, {}); },
      updateBot, updateTeam);
  updateGameRow(stored, game, newSettings, assignSettings);
  // Updating replaces log rows and may make missing ones, so the old stamp no longer fits and is
  // taken anew.
  stampOwnedRows<X01GameGraph>(stored);
}

X01Game X01GameEntityMapper::toDomain(X01GameModel& row) const {
  // One generic callback serves the three row types; the branch is chosen at compile time, and the
  // last one takes the teams.
  auto participants = readParticipantRows<IX01Participant>(row, [](auto& r) -> IX01Participant {
    using R = std::remove_cvref_t<decltype(r)>;
    if constexpr (std::is_same_v<R, X01PlayerModel>) {
      return readPlayer(r);
    } else if constexpr (std::is_same_v<R, X01BotPlayerModel>) {
      return readBot(r);
    } else {
      return readTeam(r);
    }
  });
  X01Game game = readGameRow<X01Game>(row, std::move(participants), readSettings);
  // Checked after the whole graph has been read, since the links load lazily and the check goes by
  // the rows that were read.
  checkOwnedRowsStamp<X01GameGraph>("X01", row);
  checkX01ScoresAgree(game);
  return game;
}

std::int64_t X01GameEntityMapper::readRowsStamp(X01GameModel& row) const {
  return readOwnedRowsStamp<X01GameGraph>(row);
}

}  // namespace qv
