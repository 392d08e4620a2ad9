#pragma once

#include <cstdint>
#include <string_view>

#include "domain/atc_game.h"
#include "domain/user.h"
#include "store/schema/common_entities.h"

namespace qv {

// The participant's running score and statistics as kept in its row's JSON columns. Text that is
// no JSON or no such value throws MappingError.
AtcGameScore decodeAtcGameScore(std::string_view text);
AtcGameStatistics decodeAtcGameStatistics(std::string_view text);
// Only the match record of the statistics' JSON text (a fresh record when it has none).
AtcStatistics decodeAtcMatchStatistics(std::string_view text);

// Converts Around-the-clock settings to and from their stored row. Stateless.
class AtcGameSettingsEntityMapper {
 public:
  static constexpr std::string_view kTypeName = "AtcGameSettingsEntityMapper";
  AtcGameSettingsModel toEntity(const AtcGameSettings& settings) const;
  // Every field but the row's id and uid.
  void update(const AtcGameSettings& settings, AtcGameSettingsModel& row) const;
  AtcGameSettings toDomain(const AtcGameSettingsModel& row) const;
};

// Converts an Around-the-clock player (or team member) to and from its stored row; `order` is its
// participant's position in the game. A JSON column that is empty or cannot be decoded reads as the
// default value, logged when it was not empty. Stateless.
class AtcPlayerEntityMapper {
 public:
  static constexpr std::string_view kTypeName = "AtcPlayerEntityMapper";
  AtcPlayerModel toEntity(const AtcPlayer& player, std::int64_t order) const;
  // What a game changes: startedFirst and the JSON columns.
  void update(const AtcPlayer& player, AtcPlayerModel& row) const;
  AtcPlayer toDomain(const AtcPlayerModel& row) const;
};

// Converts an Around-the-clock team with its members to and from its stored rows.
class AtcTeamEntityMapper {
 public:
  static constexpr std::string_view kTypeName = "AtcTeamEntityMapper";
  explicit AtcTeamEntityMapper(AtcPlayerEntityMapper players = {}) : players_(players) {}
  AtcTeamModel toEntity(const AtcTeam& team, std::int64_t order) const;
  // The member rows from the team's members of the same uid, then the team's own changing fields.
  // A member row whose uid is no member of the team throws RepositoryError(noElement).
  void updateEntity(const AtcTeam& team, AtcTeamModel& row) const;
  AtcTeam toDomain(AtcTeamModel& row) const;

 private:
  AtcPlayerEntityMapper players_;
};

// Converts an Around-the-clock game to and from its row graph: the game row, its settings row, one
// row per player, bot and team (in `participantOrder`) and the member rows of each team.
class AtcGameEntityMapper {
 public:
  static constexpr std::string_view kTypeName = "AtcGameEntityMapper";
  AtcGameEntityMapper() = default;
  AtcGameEntityMapper(AtcGameSettingsEntityMapper settings, AtcPlayerEntityMapper players,
                      AtcTeamEntityMapper teams)
      : settings_(settings), players_(players), teams_(std::move(teams)) {}

  // A new graph for `user`; every row new (id 0), whatever ids the game and its settings carry.
  AtcGameModel toEntity(const AtcGame& game, const User& user) const;
  // The stored graph brought up to `game` in place: the rows of participants still in the game,
  // the settings and the game's turn, status and winner. Rows of participants that left stay;
  // participants without a row get none.
  void update(const AtcGame& game, AtcGameModel& row) const;
  // Reads the rows it needs: use it inside the transaction the row was read in. Rows that disagree
  // with each other (see checkAtcScoresAgree), or rows other than those the game was saved with
  // (checkOwnedRowsStamp), throw RepositoryError(damaged).
  AtcGame toDomain(AtcGameModel& row) const;
  // The stamp a save of the graph gives, from the rows read below the row (after toDomain, those it
  // read), for a game stored before stamps.
  std::int64_t readRowsStamp(AtcGameModel& row) const;
  // What the statistics tables need of the game: its own row and its participant rows, each
  // participant with name, colour and match record only; the settings, score logs, set and leg
  // records and team members are not read. Inside the row's transaction, as toDomain.
  AtcGame toStatisticsDomain(AtcGameModel& row) const;

 private:
  AtcGameSettingsEntityMapper settings_;
  AtcPlayerEntityMapper players_;
  AtcTeamEntityMapper teams_;
};

}  // namespace qv
