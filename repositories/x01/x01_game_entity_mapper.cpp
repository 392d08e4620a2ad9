#include "repositories/x01/x01_game_entity_mapper.h"

#include <algorithm>

#include "repositories/frame/participant_rows.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/stored_value_codec.h"
#include "repositories/x01/x01_game_score_entity_mapper.h"
#include "repositories/x01/x01_statistics_entity_mapper.h"

namespace qv {

namespace {

using namespace x01map;

std::shared_ptr<X01GameSettingsModel> newSettings(const X01GameSettings& s) {
  return std::make_shared<X01GameSettingsModel>(
      X01GameSettingsModel::Args{.id = 0,
                                 .uid = s->uid,
                                 .sets = s->sets,
                                 .legs = s->legs,
                                 .currentSet = s->currentSet,
                                 .currentLeg = s->currentLeg,
                                 .points = s->points,
                                 .doubleIn = s->doubleIn,
                                 .doubleOut = s->doubleOut,
                                 .twoLegsDifference = s->twoLegsDifference,
                                 .winType = std::string(enumName(s->winType)),
                                 .scoreInputType = std::string(enumName(s->scoreInputType))});
}

void assignSettings(X01GameSettingsModel& row, const X01GameSettings& s) {
  row.sets = s->sets;
  row.legs = s->legs;
  row.currentSet = s->currentSet;
  row.currentLeg = s->currentLeg;
  row.points = s->points;
  row.doubleIn = s->doubleIn;
  row.doubleOut = s->doubleOut;
  row.twoLegsDifference = s->twoLegsDifference;
  row.winType = std::string(enumName(s->winType));
  row.scoreInputType = std::string(enumName(s->scoreInputType));
}

X01GameSettings readSettings(const X01GameSettingsModel& row) {
  return X01GameSettings({.id = row.id,
                          .sets = row.sets,
                          .legs = row.legs,
                          .currentSet = row.currentSet,
                          .currentLeg = row.currentLeg,
                          .scoreInputType = decodeX01ScoreInputType(row.scoreInputType),
                          .winType = decodeWinType(row.winType),
                          .doubleIn = row.doubleIn,
                          .doubleOut = row.doubleOut,
                          .twoLegsDifference = row.twoLegsDifference,
                          .uid = row.uid,
                          .points = row.points});
}

// ---- participants ----

std::shared_ptr<X01PlayerModel> newPlayer(const X01Player& p, std::int64_t order,
                                          std::vector<std::string> teamOrder) {
  auto row = std::make_shared<X01PlayerModel>(X01PlayerModel::Args{.id = 0,
                                                                   .uid = p->uid,
                                                                   .name = p->name,
                                                                   .color = p->color,
                                                                   .teamOrder = std::move(teamOrder),
                                                                   .startedFirst = p->startedFirst,
                                                                   .participantOrder = order});
  row->gameScore.setTarget(newGameScore<X01PlayerGameScoreModel>(p->gameScore));
  row->gameStatistics.setTarget(newGameStats<X01PlayerGameStatsModel>(p->gameStatistics));
  return row;
}

std::shared_ptr<X01BotPlayerModel> newBot(const X01Bot& b, std::int64_t order) {
  auto row =
      std::make_shared<X01BotPlayerModel>(X01BotPlayerModel::Args{.id = 0,
                                                                  .uid = b->uid,
                                                                  .name = b->name,
                                                                  .color = b->color,
                                                                  .teamOrder = std::vector<std::string>{},
                                                                  .startedFirst = b->startedFirst,
                                                                  .participantOrder = order,
                                                                  .level = b->level});
  row->gameScore.setTarget(newGameScore<X01BotPlayerGameScoreModel>(b->gameScore));
  row->gameStatistics.setTarget(newGameStats<X01BotPlayerGameStatsModel>(b->gameStatistics));
  return row;
}

std::shared_ptr<X01TeamModel> newTeam(const X01Team& t, std::int64_t order) {
  auto row = std::make_shared<X01TeamModel>(X01TeamModel::Args{.id = 0,
                                                               .uid = t->uid,
                                                               .name = t->name,
                                                               .color = t->color,
                                                               .currentPlayerId = t->currentPlayerId,
                                                               .startedFirst = t->startedFirst,
                                                               .participantOrder = order});
  row->gameScore.setTarget(newGameScore<X01TeamGameScoreModel>(t->gameScore));
  row->gameStatistics.setTarget(newGameStats<X01TeamGameStatsModel>(t->gameStatistics));
  for (std::size_t k = 0; k < t->players.size(); ++k) {
    row->players.add(newPlayer(t->players[k], order, {encodeTeamOrder(t->uid, k)}));
  }
  return row;
}

// The rows under a participant (game score and statistics), kept and rewritten.
template <class Row, class Value>
void updateScoreAndStats(Row& row, const Value& value) {
  using GameScore = LinkTargetOf<decltype(row.gameScore)>;
  using GameStats = LinkTargetOf<decltype(row.gameStatistics)>;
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

void updatePlayer(X01PlayerModel& row, const X01Player& p, std::vector<std::string> teamOrder) {
  row.color = p->color;
  row.startedFirst = p->startedFirst;
  row.teamOrder = std::move(teamOrder);
  updateScoreAndStats(row, p);
}

void updateBot(X01BotPlayerModel& row, const X01Bot& b) {
  row.color = b->color;
  row.startedFirst = b->startedFirst;
  row.teamOrder.clear();
  row.level = b->level;
  updateScoreAndStats(row, b);
}

void updateTeam(X01TeamModel& row, const X01Team& t) {
  updateMemberRows(row, t, updatePlayer);
  row.color = t->color;
  row.startedFirst = t->startedFirst;
  row.currentPlayerId = t->currentPlayerId;
  updateScoreAndStats(row, t);
}

X01Player readPlayer(X01PlayerModel& row) {
  auto* score = row.gameScore.target();
  auto* stats = row.gameStatistics.target();
  return X01Player({.id = row.id,
                    .startedFirst = row.startedFirst,
                    .name = row.name,
                    .uid = row.uid,
                    .color = row.color,
                    .gameScore = score ? readGameScore<X01GameScore>(*score) : X01GameScore(),
                    .gameStatistics = stats ? readGameStats(*stats) : X01GameStatistics()});
}

X01Bot readBot(X01BotPlayerModel& row) {
  auto* score = row.gameScore.target();
  auto* stats = row.gameStatistics.target();
  return X01Bot({.level = row.level,
                 .id = row.id,
                 .startedFirst = row.startedFirst,
                 .name = row.name,
                 .uid = row.uid,
                 .color = row.color,
                 .gameScore = score ? readGameScore<X01GameScore>(*score) : X01GameScore(),
                 .gameStatistics = stats ? readGameStats(*stats) : X01GameStatistics()});
}

X01Team readTeam(X01TeamModel& row) {
  std::vector<X01Player> members;
  for (auto* member : memberRowsInTeamOrder(row)) members.push_back(readPlayer(*member));
  auto* score = row.gameScore.target();
  auto* stats = row.gameStatistics.target();
  return X01Team({.name = row.name,
                  .currentPlayerId = row.currentPlayerId,
                  .id = row.id,
                  .startedFirst = row.startedFirst,
                  .uid = row.uid,
                  .color = row.color,
                  .gameScore = score ? readGameScore<X01TeamGameScore>(*score) : X01TeamGameScore(),
                  .gameStatistics = stats ? readGameStats(*stats) : X01GameStatistics(),
                  .players = std::move(members)});
}

}  // namespace

X01GameModel X01GameEntityMapper::toEntity(const X01Game& game, const User& user) const {
  X01GameModel row(
      X01GameModel::Args{.id = 0,
                         .uid = game->uid,
                         .gameStatus = std::string(enumName(game->status)),
                         .currentParticipantId = game->currentParticipantId,
                         .viewParticipantId = game->viewParticipantId,
                         .winnerParticipantId = game->winner ? game->winner->uid() : std::string(),
                         .date = game->date});
  row.user.setTargetId(user->id);
  row.settings.setTarget(newSettings(game->settings));
  addParticipantRows(
      row, game->participants, [](const X01Player& p, std::int64_t order) { return newPlayer(p, order, {}); },
      newBot, newTeam);
  return row;
}

void X01GameEntityMapper::update(const X01Game& game, X01GameModel& stored) const {
  updateParticipantRows(
      stored, game->participants, [](X01PlayerModel& row, const X01Player& p) { updatePlayer(row, p, {}); },
      updateBot, updateTeam);
  if (auto* settings = stored.settings.target()) {
    assignSettings(*settings, game->settings);
  } else {
    stored.settings.setTarget(newSettings(game->settings));
  }
  stored.currentParticipantId = game->currentParticipantId;
  stored.viewParticipantId = game->viewParticipantId;
  stored.winnerParticipantId = game->winner ? game->winner->uid() : std::string();
  stored.gameStatus = std::string(enumName(game->status));
}

X01Game X01GameEntityMapper::toDomain(X01GameModel& row) const {
  auto participants = readParticipantRows<IX01Participant>(
      row, [](auto& r) -> IX01Participant {
        using R = std::remove_cvref_t<decltype(r)>;
        if constexpr (std::is_same_v<R, X01PlayerModel>) {
          return readPlayer(r);
        } else if constexpr (std::is_same_v<R, X01BotPlayerModel>) {
          return readBot(r);
        } else {
          return readTeam(r);
        }
      });
  std::optional<IX01Participant> winner;
  if (const auto* found = participants.get(row.winnerParticipantId)) winner = *found;
  auto* settings = row.settings.target();
  return X01Game({.id = row.id,
                  .currentParticipantId = row.currentParticipantId,
                  .viewParticipantId = row.viewParticipantId,
                  .status = decodeGameStatus(row.gameStatus),
                  .participants = std::move(participants),
                  .winner = std::move(winner),
                  .settings = settings ? readSettings(*settings) : X01GameSettings(),
                  .date = row.date,
                  .uid = row.uid});
}

}  // namespace qv
