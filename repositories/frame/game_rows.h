#pragma once

#include <optional>
#include <string>
#include <utility>

#include "domain/user.h"
#include "domain/value/enum_info.h"
#include "repositories/frame/plain_field_copy.h"
#include "repositories/frame/stored_link.h"
#include "repositories/frame/stored_value_codec.h"

// The game row of a stored game, the same for every game type: its own fields, its user and
// settings links; the participants and the settings rows are the game type's.
namespace qv {

// A new game row (id 0) linked to the user's row by id; the settings row is made by newSettings.
// The status and the winner are stored as texts; the other fields go by member name.
template <class Row, class Game, class NewSettings>
Row newGameRow(const Game& game, const User& user, NewSettings&& newSettings) {
  auto row = makeRow<Row>(game);
  row.gameStatus = std::string(enumName(game->status));
  row.winnerParticipantId = game->winner ? game->winner->uid() : std::string();
  row.user.setTargetId(user->id);
  row.settings.setTarget(newSettings(game->settings));
  return row;
}

// Rewrites a stored game row's fields and settings (assigned in place, made when missing); its id,
// uid, date and user stay.
template <class Row, class Game, class NewSettings, class AssignSettings>
void updateGameRow(Row& stored, const Game& game, NewSettings&& newSettings, AssignSettings&& assignSettings) {
  if (auto* settings = stored.settings.target()) {
    assignSettings(*settings, game->settings);
  } else {
    stored.settings.setTarget(newSettings(game->settings));
  }
  assignPlainFields<field::date>(stored, game);
  stored.winnerParticipantId = game->winner ? game->winner->uid() : std::string();
  stored.gameStatus = std::string(enumName(game->status));
}

// The game back from its row and its participants in play order; the winner is the participant
// the row names (none for a name no participant has), missing settings read as the defaults.
template <class Game, class Row, class Participants, class ReadSettings>
Game readGameRow(Row& row, Participants participants, ReadSettings&& readSettings) {
  using Participant = typename Participants::value_type::second_type;
  std::optional<Participant> winner;
  if (const auto* found = participants.get(row.winnerParticipantId)) winner = *found;
  auto* settings = storedTarget(row.settings);
  using Settings = std::remove_cvref_t<decltype(readSettings(*settings))>;
  auto args = plainArgs<typename Game::Args>(row);
  args.status = decodeGameStatus(row.gameStatus);
  args.participants = std::move(participants);
  args.winner = std::move(winner);
  args.settings = settings ? readSettings(*settings) : Settings();
  return Game(std::move(args));
}

}  // namespace qv
