#include "repositories/atc/atc_game_entity_mapper.h"

#include <algorithm>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "domain/value/dynamic.h"
#include "platform/logging/app_logger.h"
#include "repositories/atc/atc_score_rows_check.h"
#include "repositories/atc/atc_stored_game.h"
#include "repositories/frame/game_rows.h"
#include "repositories/frame/owned_rows_stamp.h"
#include "repositories/frame/participant_rows.h"
#include "repositories/frame/plain_field_copy.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/stored_link.h"
#include "repositories/frame/stored_value_codec.h"

namespace qv {
namespace {

std::int64_t colorValueOf(Color color) { return static_cast<std::int64_t>(color.argb); }
// The cast keeps the low 32 bits, so a stored -1 reads as 0xFFFFFFFF.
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
  // Name, colour and place in play are not touched here, so a change to them during a game does
  // not reach an existing row this way.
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
  // The other statistics keep their defaults. Such a value must not go back through writeRunning,
  // which would replace the full statistics in the row.
  return AtcGameStatistics(
      AtcGameStatistics::Args{.matchStats = readJsonColumn<AtcStatistics>(
                                  row.statsJson, &decodeAtcMatchStatistics, "statsJson", row.uid)});
}

// A participant's new row: the fields of the same name, the colour as its number, its place in
// play and the running score and statistics.
template <class Row, class Value>
Row newParticipantRow(const Value& value, std::int64_t order) {
  auto row = makeRow<Row>(value);
  row.colorValue = colorValueOf(value->color);
  row.participantOrder = order;
  writeRunning(row, value);
  return row;
}

// A participant back from its row; the id stays with the row for players and teams only, as
// they were always read.
template <class Value, class Row, class... Except>
Value readParticipant(const Row& row, typename Value::Args args) {
  // The args arrive with what the caller supplies itself, a bot's level or a team's members; the
  // rest is filled in around them.
  readPlainFields<Except...>(row, args);
  args.color = colorOf(row.colorValue);
  args.gameScore = scoreOf(row);
  args.gameStatistics = statisticsOf(row);
  return Value(std::move(args));
}

AtcBotPlayerModel botToEntity(const AtcBot& bot, std::int64_t order) {
  return newParticipantRow<AtcBotPlayerModel>(bot, order);
}

AtcBot botToDomain(const AtcBotPlayerModel& row) {
  // Naming field::id as an exception leaves the row's id out of the bot.
  return readParticipant<AtcBot, AtcBotPlayerModel, field::id>(row, {.level = row.level});
}

}  // namespace

// Neither decoder catches anything itself; for the JSON columns, readJsonColumn turns a failure
// into the default value.
AtcGameScore decodeAtcGameScore(std::string_view text) { return decodeFromJson<AtcGameScore>(text); }
AtcGameStatistics decodeAtcGameStatistics(std::string_view text) {
  return decodeFromJson<AtcGameStatistics>(text);
}

AtcStatistics decodeAtcMatchStatistics(std::string_view text) {
  const Dynamic statistics = Dynamic::fromJson(text);
  // Only this part of the statistics is converted, which spares the work for the others. A text
  // without it gives an empty match record.
  const Dynamic* match = statistics.find("match_stats");  // the map form of matchStats
  return match ? AtcStatistics::fromMap(*match) : AtcStatistics();
}

// A new row: the settings' id may name a row of another game (a loaded game saved anew).
AtcGameSettingsModel AtcGameSettingsEntityMapper::toEntity(const AtcGameSettings& settings) const {
  AtcGameSettingsModel row(kBlankRow);
  // The uid is set here and update fills in the rest, so new and existing settings rows get their
  // fields from the same code.
  row.uid = settings->uid;
  update(settings, row);
  return row;
}

// The kinds are stored as their enum names; the other fields go by member name.
void AtcGameSettingsEntityMapper::update(const AtcGameSettings& settings, AtcGameSettingsModel& row) const {
  assignPlainFields(row, settings);
  row.winType = std::string(enumName(settings->winType));
  row.scoreInputType = std::string(enumName(settings->scoreInputType));
  row.targetMode = std::string(enumName(settings->targetMode));
}

AtcGameSettings AtcGameSettingsEntityMapper::toDomain(const AtcGameSettingsModel& row) const {
  auto args = plainArgs<AtcGameSettings::Args>(row);
  args.scoreInputType = decodeX01ScoreInputType(row.scoreInputType);
  args.winType = decodeWinType(row.winType);
  args.targetMode = decodeAtcTargetMode(row.targetMode);
  return AtcGameSettings(std::move(args));
}

AtcPlayerModel AtcPlayerEntityMapper::toEntity(const AtcPlayer& player, std::int64_t order) const {
  return newParticipantRow<AtcPlayerModel>(player, order);
}

void AtcPlayerEntityMapper::update(const AtcPlayer& player, AtcPlayerModel& row) const {
  writeRunning(row, player);
}

AtcPlayer AtcPlayerEntityMapper::toDomain(const AtcPlayerModel& row) const {
  return readParticipant<AtcPlayer>(row, {});
}

AtcTeamModel AtcTeamEntityMapper::toEntity(const AtcTeam& team, std::int64_t order) const {
  auto row = newParticipantRow<AtcTeamModel>(team, order);
  // Members get the team's own order: with a team in place 1, each member row also holds 1, so the
  // number does not tell members apart.
  for (const AtcPlayer& member : team->players) row.players.add(players_.toEntity(member, order));
  return row;
}

void AtcTeamEntityMapper::updateEntity(const AtcTeam& team, AtcTeamModel& row) const {
  // The loop goes over the stored rows, not the team's members, and pairs them by uid. A member
  // without a row is therefore passed over, while a row without a member throws. Rows earlier in
  // the loop are already changed by then, so the caller should not keep the graph after the
  // exception.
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
  // Whose turn it is within the team changes during play too, but only teams have this field, so
  // writeRunning leaves it out.
  row.currentPlayerId = team->currentPlayerId;
}

AtcTeam AtcTeamEntityMapper::toDomain(AtcTeamModel& row) const {
  std::vector<AtcPlayer> members;
  for (const auto& member : row.players) members.push_back(players_.toDomain(member));
  return readParticipant<AtcTeam>(row, {.players = std::move(members)});
}

// A new graph: the game's id names a row of another game when the store took it for new.
AtcGameModel AtcGameEntityMapper::toEntity(const AtcGame& game, const User& user) const {
  auto row =
      newGameRow<AtcGameModel>(game, user, [&](const AtcGameSettings& s) { return settings_.toEntity(s); });
  addParticipantRows(
      row, game->participants,
      [&](const AtcPlayer& p, std::int64_t order) { return players_.toEntity(p, order); }, botToEntity,
      [&](const AtcTeam& t, std::int64_t order) { return teams_.toEntity(t, order); });
  // The stamp comes last because it covers the rows the game owns: settings and participants must
  // be in place first.
  stampOwnedRows<AtcStoredGame>(row);
  return row;
}

void AtcGameEntityMapper::update(const AtcGame& game, AtcGameModel& row) const {
  // A bot has no mapper of its own, so its running fields are written directly; teams go through
  // updateEntity, which also updates their members.
  updateParticipantRows(
      row, game->participants, [&](AtcPlayerModel& r, const AtcPlayer& p) { players_.update(p, r); },
      [](AtcBotPlayerModel& r, const AtcBot& b) { writeRunning(r, b); },
      [&](AtcTeamModel& r, const AtcTeam& t) { teams_.updateEntity(t, r); });
  updateGameRow(
      row, game, [&](const AtcGameSettings& s) { return settings_.toEntity(s); },
      [&](AtcGameSettingsModel& r, const AtcGameSettings& s) { settings_.update(s, r); });
  stampOwnedRows<AtcStoredGame>(row);
}

AtcGame AtcGameEntityMapper::toDomain(AtcGameModel& row) const {
  auto participants = readParticipantRows<IAtcParticipant>(row, [&](auto& r) -> IAtcParticipant {
    using R = std::remove_cvref_t<decltype(r)>;
    // The lambda is compiled once for each row type, and the compile-time branches keep a mapper
    // from being handed a row it does not take. The last branch takes whatever is left, here the
    // teams.
    if constexpr (std::is_same_v<R, AtcPlayerModel>) {
      return players_.toDomain(r);
    } else if constexpr (std::is_same_v<R, AtcBotPlayerModel>) {
      return botToDomain(r);
    } else {
      return teams_.toDomain(r);
    }
  });
  AtcGame game = readGameRow<AtcGame>(row, std::move(participants),
                                      [&](const AtcGameSettingsModel& s) { return settings_.toDomain(s); });
  checkOwnedRowsStamp<AtcStoredGame>("Around-the-clock", row);
  // This check needs the finished game, so it runs after readGameRow, on the scores as they were
  // decoded.
  checkAtcScoresAgree(game);
  return game;
}

// Builds a reduced game for statistics: participants carry name, uid, colour and match record,
// bots also their level, but no scores, and teams have no members. Neither the stamp nor the
// scores are checked. The result must not be passed to update: a team without members would make
// updateEntity throw for its first stored member row.
AtcGame AtcGameEntityMapper::toStatisticsDomain(AtcGameModel& row) const {
  const auto participants = readParticipantRows<IAtcParticipant>(row, [](auto& r) -> IAtcParticipant {
    using R = std::remove_cvref_t<decltype(r)>;
    if constexpr (std::is_same_v<R, AtcTeamModel>) {
      return AtcTeam(AtcTeam::Args{.name = r.name,
                                   .uid = r.uid,
                                   .color = colorOf(r.colorValue),
                                   .gameStatistics = matchStatisticsOf(r)});
    } else if constexpr (std::is_same_v<R, AtcBotPlayerModel>) {
      return AtcBot(AtcBot::Args{.level = r.level,
                                 .name = r.name,
                                 .uid = r.uid,
                                 .color = colorOf(r.colorValue),
                                 .gameStatistics = matchStatisticsOf(r)});
    } else {
      return AtcPlayer(AtcPlayer::Args{.name = r.name,
                                       .uid = r.uid,
                                       .color = colorOf(r.colorValue),
                                       .gameStatistics = matchStatisticsOf(r)});
    }
  });
  AtcGame::Args args{.id = row.id,
                     .status = decodeGameStatus(row.gameStatus),
                     .participants = participants,
                     .date = row.date,
                     .uid = row.uid};
  // The lookup gives null when no participant matches, and the game then has no winner. It runs
  // after args is built, which is why participants was copied into args and not moved.
  if (const auto* winner = participants.get(row.winnerParticipantId)) args.winner = *winner;
  return AtcGame(std::move(args));
}

std::int64_t AtcGameEntityMapper::readRowsStamp(AtcGameModel& row) const {
  // Works on the rows alone, without building a game or decoding its JSON columns here.
  return readOwnedRowsStamp<AtcStoredGame>(row);
}

}  // namespace qv
