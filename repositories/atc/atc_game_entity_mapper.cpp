#include "repositories/atc/atc_game_entity_mapper.h"

#include <algorithm>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "domain/value/dynamic.h"
#include "platform/logging/app_logger.h"
#include "repositories/frame/participant_rows.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/stored_link.h"
#include "repositories/frame/stored_value_codec.h"

namespace qv {
namespace {

std::int64_t colorValueOf(Color color) { return static_cast<std::int64_t>(color.argb); }
Color colorOf(std::int64_t value) { return Color(static_cast<std::uint32_t>(value)); }

// A JSON column read back: an empty text reads as the default value, and so does a damaged one,
// which is logged, since the rest of the game is still worth reading.
template <class V>
V readJsonColumn(const std::string& text, V (*decode)(std::string_view), std::string_view column,
                 const std::string& uid) {
  if (text.empty()) return V();
  try {
    return decode(text);
  } catch (const std::exception&) {
    appLogger().warning("The " + std::string(column) + " of Around-the-clock participant " + uid +
                        " cannot be read; it reads as the default");
    return V();
  }
}

// The fields a game changes in a participant row: who started and the running score and statistics.
template <class Row, class Value>
void writeRunning(Row& row, const Value& value) {
  row.startedFirst = value->startedFirst;
  row.scoreJson = encodeToJson(value->gameScore);
  row.statsJson = encodeToJson(value->gameStatistics);
}

template <class Row>
AtcGameScore scoreOf(const Row& row) {
  return readJsonColumn<AtcGameScore>(row.scoreJson, &decodeAtcGameScore, "scoreJson", row.uid);
}
template <class Row>
AtcGameStatistics statisticsOf(const Row& row) {
  return readJsonColumn<AtcGameStatistics>(row.statsJson, &decodeAtcGameStatistics, "statsJson", row.uid);
}

// The statistics with the match record alone, for the statistics tables.
template <class Row>
AtcGameStatistics matchStatisticsOf(const Row& row) {
  return AtcGameStatistics(AtcGameStatistics::Args{
      .matchStats = readJsonColumn<AtcStatistics>(row.statsJson, &decodeAtcMatchStatistics, "statsJson", row.uid)});
}

AtcBotPlayerModel botToEntity(const AtcBot& bot, std::int64_t order) {
  AtcBotPlayerModel row(AtcBotPlayerModel::Args{.uid = bot->uid,
                                                .name = bot->name,
                                                .colorValue = colorValueOf(bot->color),
                                                .startedFirst = bot->startedFirst,
                                                .participantOrder = order,
                                                .level = bot->level,
                                                .scoreJson = std::string(),
                                                .statsJson = std::string()});
  writeRunning(row, bot);
  return row;
}

AtcBot botToDomain(const AtcBotPlayerModel& row) {
  return AtcBot(AtcBot::Args{.level = row.level,
                             .startedFirst = row.startedFirst,
                             .name = row.name,
                             .uid = row.uid,
                             .color = colorOf(row.colorValue),
                             .gameScore = scoreOf(row),
                             .gameStatistics = statisticsOf(row)});
}

}  // namespace

AtcGameScore decodeAtcGameScore(std::string_view text) { return decodeFromJson<AtcGameScore>(text); }
AtcGameStatistics decodeAtcGameStatistics(std::string_view text) { return decodeFromJson<AtcGameStatistics>(text); }

AtcStatistics decodeAtcMatchStatistics(std::string_view text) {
  const Dynamic statistics = Dynamic::fromJson(text);
  const Dynamic* match = statistics.find("match_stats");  // the map form of matchStats
  return match ? AtcStatistics::fromMap(*match) : AtcStatistics();
}

AtcGameSettingsModel AtcGameSettingsEntityMapper::toEntity(const AtcGameSettings& settings) const {
  AtcGameSettingsModel row(AtcGameSettingsModel::Args{.uid = settings->uid,
                                                      .sets = 0,
                                                      .legs = 0,
                                                      .currentSet = 0,
                                                      .currentLeg = 0,
                                                      .winType = std::string(),
                                                      .scoreInputType = std::string(),
                                                      .targetMode = std::string(),
                                                      .oneDartPerDouble = false});
  // A new row: the settings' id may name a row of another game (a loaded game saved anew).
  update(settings, row);
  return row;
}

void AtcGameSettingsEntityMapper::update(const AtcGameSettings& settings, AtcGameSettingsModel& row) const {
  row.sets = settings->sets;
  row.legs = settings->legs;
  row.currentSet = settings->currentSet;
  row.currentLeg = settings->currentLeg;
  row.winType = std::string(enumName(settings->winType));
  row.scoreInputType = std::string(enumName(settings->scoreInputType));
  row.targetMode = std::string(enumName(settings->targetMode));
  row.oneDartPerDouble = settings->oneDartPerDouble;
}

AtcGameSettings AtcGameSettingsEntityMapper::toDomain(const AtcGameSettingsModel& row) const {
  return AtcGameSettings(AtcGameSettings::Args{.id = row.id,
                                               .sets = row.sets,
                                               .legs = row.legs,
                                               .currentSet = row.currentSet,
                                               .currentLeg = row.currentLeg,
                                               .scoreInputType = decodeX01ScoreInputType(row.scoreInputType),
                                               .winType = decodeWinType(row.winType),
                                               .targetMode = decodeAtcTargetMode(row.targetMode),
                                               .oneDartPerDouble = row.oneDartPerDouble,
                                               .uid = row.uid});
}

AtcPlayerModel AtcPlayerEntityMapper::toEntity(const AtcPlayer& player, std::int64_t order) const {
  AtcPlayerModel row(AtcPlayerModel::Args{.uid = player->uid,
                                          .name = player->name,
                                          .colorValue = colorValueOf(player->color),
                                          .startedFirst = player->startedFirst,
                                          .participantOrder = order,
                                          .scoreJson = std::string(),
                                          .statsJson = std::string()});
  writeRunning(row, player);
  return row;
}

void AtcPlayerEntityMapper::update(const AtcPlayer& player, AtcPlayerModel& row) const { writeRunning(row, player); }

AtcPlayer AtcPlayerEntityMapper::toDomain(const AtcPlayerModel& row) const {
  return AtcPlayer(AtcPlayer::Args{.id = row.id,
                                   .startedFirst = row.startedFirst,
                                   .name = row.name,
                                   .uid = row.uid,
                                   .color = colorOf(row.colorValue),
                                   .gameScore = scoreOf(row),
                                   .gameStatistics = statisticsOf(row)});
}

AtcTeamModel AtcTeamEntityMapper::toEntity(const AtcTeam& team, std::int64_t order) const {
  AtcTeamModel row(AtcTeamModel::Args{.uid = team->uid,
                                      .name = team->name,
                                      .colorValue = colorValueOf(team->color),
                                      .startedFirst = team->startedFirst,
                                      .participantOrder = order,
                                      .currentPlayerId = team->currentPlayerId,
                                      .scoreJson = std::string(),
                                      .statsJson = std::string()});
  writeRunning(row, team);
  for (const AtcPlayer& member : team->players) row.players.add(players_.toEntity(member, order));
  return row;
}

void AtcTeamEntityMapper::updateEntity(const AtcTeam& team, AtcTeamModel& row) const {
  for (auto& memberRow : row.players) {
    const auto& members = team->players;
    const auto member = std::find_if(members.begin(), members.end(),
                                     [&](const AtcPlayer& m) { return m->uid == memberRow.uid; });
    if (member == members.end()) {
      throw RepositoryError(RepositoryErrorKind::noElement,
                            "team " + team->uid + " holds no member " + memberRow.uid + " of its stored row");
    }
    players_.update(*member, memberRow);
  }
  writeRunning(row, team);
  row.currentPlayerId = team->currentPlayerId;
}

AtcTeam AtcTeamEntityMapper::toDomain(AtcTeamModel& row) const {
  std::vector<AtcPlayer> members;
  for (const auto& member : row.players) members.push_back(players_.toDomain(member));
  return AtcTeam(AtcTeam::Args{.name = row.name,
                               .currentPlayerId = row.currentPlayerId,
                               .id = row.id,
                               .startedFirst = row.startedFirst,
                               .uid = row.uid,
                               .color = colorOf(row.colorValue),
                               .gameScore = scoreOf(row),
                               .gameStatistics = statisticsOf(row),
                               .players = std::move(members)});
}

AtcGameModel AtcGameEntityMapper::toEntity(const AtcGame& game, const User& user) const {
  AtcGameModel row(AtcGameModel::Args{.uid = game->uid,
                                      .gameStatus = std::string(enumName(game->status)),
                                      .currentParticipantId = game->currentParticipantId,
                                      .viewParticipantId = game->viewParticipantId,
                                      .winnerParticipantId = game->winner ? game->winner->uid() : std::string(),
                                      .date = game->date});
  // A new graph: the game's id names a row of another game when the store took it for new.
  row.user.setTargetId(user->id);
  row.settings.setTarget(settings_.toEntity(game->settings));
  std::int64_t order = 0;
  for (const auto& [uid, participant] : game->participants) {
    if (const auto* player = participant.player()) {
      row.players.add(players_.toEntity(*player, order));
    } else if (const auto* bot = participant.bot()) {
      row.bots.add(botToEntity(*bot, order));
    } else if (const auto* team = participant.team()) {
      row.teams.add(teams_.toEntity(*team, order));
    }
    ++order;
  }
  return row;
}

void AtcGameEntityMapper::update(const AtcGame& game, AtcGameModel& row) const {
  const auto& participants = game->participants;
  for (auto& player : row.players) {
    if (const auto* value = participants.get(player.uid); value && value->player()) {
      players_.update(*value->player(), player);
    }
  }
  for (auto& bot : row.bots) {
    if (const auto* value = participants.get(bot.uid); value && value->bot()) writeRunning(bot, *value->bot());
  }
  for (auto& team : row.teams) {
    if (const auto* value = participants.get(team.uid); value && value->team()) {
      teams_.updateEntity(*value->team(), team);
    }
  }
  if (auto* settings = row.settings.target()) {
    settings_.update(game->settings, *settings);
  } else {
    row.settings.setTarget(settings_.toEntity(game->settings));
  }
  row.currentParticipantId = game->currentParticipantId;
  row.viewParticipantId = game->viewParticipantId;
  row.winnerParticipantId = game->winner ? game->winner->uid() : std::string();
  row.gameStatus = std::string(enumName(game->status));
}

AtcGame AtcGameEntityMapper::toDomain(AtcGameModel& row) const {
  std::vector<std::pair<std::int64_t, IAtcParticipant>> ordered;
  for (const auto& player : row.players) ordered.emplace_back(player.participantOrder, players_.toDomain(player));
  for (const auto& bot : row.bots) ordered.emplace_back(bot.participantOrder, botToDomain(bot));
  for (auto& team : row.teams) ordered.emplace_back(team.participantOrder, teams_.toDomain(team));
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  OrderedMap<std::string, IAtcParticipant> participants;
  for (auto& [order, participant] : ordered) {
    const std::string uid = participant.uid();
    participants.set(uid, std::move(participant));
  }
  const auto* settings = storedTarget(row.settings);
  AtcGame::Args args{.id = row.id,
                     .currentParticipantId = row.currentParticipantId,
                     .viewParticipantId = row.viewParticipantId,
                     .status = decodeGameStatus(row.gameStatus),
                     .participants = participants,
                     .settings = settings ? settings_.toDomain(*settings) : AtcGameSettings(),
                     .date = row.date,
                     .uid = row.uid};
  if (const auto* winner = participants.get(row.winnerParticipantId)) args.winner = *winner;
  return AtcGame(std::move(args));
}

AtcGame AtcGameEntityMapper::toStatisticsDomain(AtcGameModel& row) const {
  const auto participants = readParticipantRows<IAtcParticipant>(row, [](auto& r) -> IAtcParticipant {
    using R = std::remove_cvref_t<decltype(r)>;
    if constexpr (std::is_same_v<R, AtcTeamModel>) {
      return AtcTeam(AtcTeam::Args{.name = r.name, .uid = r.uid, .color = colorOf(r.colorValue),
                                   .gameStatistics = matchStatisticsOf(r)});
    } else if constexpr (std::is_same_v<R, AtcBotPlayerModel>) {
      return AtcBot(AtcBot::Args{.level = r.level, .name = r.name, .uid = r.uid, .color = colorOf(r.colorValue),
                                 .gameStatistics = matchStatisticsOf(r)});
    } else {
      return AtcPlayer(AtcPlayer::Args{.name = r.name, .uid = r.uid, .color = colorOf(r.colorValue),
                                       .gameStatistics = matchStatisticsOf(r)});
    }
  });
  AtcGame::Args args{.id = row.id,
                     .status = decodeGameStatus(row.gameStatus),
                     .participants = participants,
                     .date = row.date,
                     .uid = row.uid};
  if (const auto* winner = participants.get(row.winnerParticipantId)) args.winner = *winner;
  return AtcGame(std::move(args));
}

}  // namespace qv
