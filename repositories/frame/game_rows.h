#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/user.h"
#include "domain/value/enum_info.h"
#include "repositories/frame/plain_field_copy.h"
#include "repositories/frame/repository_error.h"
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
void updateGameRow(Row& stored, const Game& game, NewSettings&& newSettings,
                   AssignSettings&& assignSettings) {
  if (auto* settings = stored.settings.target()) {
    assignSettings(*settings, game->settings);
  } else {
    stored.settings.setTarget(newSettings(game->settings));
  }
  assignPlainFields<field::date>(stored, game);
  stored.winnerParticipantId = game->winner ? game->winner->uid() : std::string();
  stored.gameStatus = std::string(enumName(game->status));
}

// Throws RepositoryError(damaged) when the game's own rows say it held more than was read: its row names as
// current participant or winner someone the game does not hold, its participants' places in play leave a gap,
// or a team's current player is none of its members. A recovery that lost a participant's row,
// together with the list that named it, leaves such a game: it reads as damaged, never as a game
// with fewer participants.
template <class Row, class Participants>
void checkParticipantsWhole(Row& row, const Participants& participants) {
  // A team member's uid in the row's place of a participant reads as none, as it always has: only a
  // uid of nobody in the game is damage.
  const auto heldInGame = [&](const std::string& uid) {
    if (participants.get(uid) != nullptr) return true;
    for (const auto& [key, participant] : participants) {
      if (const auto* team = participant.team()) {
        const auto& members = (*team)->players;
        if (std::any_of(members.begin(), members.end(), [&](const auto& m) { return m->uid == uid; }))
          return true;
      }
    }
    return false;
  };
  for (const std::string* named : {&row.currentParticipantId, &row.winnerParticipantId}) {
    if (!named->empty() && !heldInGame(*named))
      throw RepositoryError(RepositoryErrorKind::damaged, "stored game " + row.uid + " names participant " +
                                                              *named + ", which it does not hold");
  }
  // Places are numbered from 0 in play order; rows that share one (as no save writes) tell nothing.
  std::vector<std::int64_t> places;
  for (auto& p : row.players) places.push_back(p.participantOrder);
  for (auto& b : row.bots) places.push_back(b.participantOrder);
  for (auto& t : row.teams) places.push_back(t.participantOrder);
  std::sort(places.begin(), places.end());
  if (std::adjacent_find(places.begin(), places.end()) == places.end()) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (places[i] != static_cast<std::int64_t>(i))
        throw RepositoryError(
            RepositoryErrorKind::damaged,
            "stored game " + row.uid + " holds no participant at place " + std::to_string(i));
    }
  }
  for (const auto& [uid, participant] : participants) {
    const auto* team = participant.team();
    if (team == nullptr || (*team)->currentPlayerId.empty()) continue;
    const auto& members = (*team)->players;
    if (std::none_of(members.begin(), members.end(),
                     [&](const auto& m) { return m->uid == (*team)->currentPlayerId; }))
      throw RepositoryError(
          RepositoryErrorKind::damaged,
          "stored team " + uid + " names member " + (*team)->currentPlayerId + ", which it does not hold");
  }
}

// The game back from its row and its participants in play order; the winner is the participant
// the row names, missing settings read as the defaults. Damage as checkParticipantsWhole.
template <class Game, class Row, class Participants, class ReadSettings>
Game readGameRow(Row& row, Participants participants, ReadSettings&& readSettings) {
  using Participant = typename Participants::value_type::second_type;
  checkParticipantsWhole(row, participants);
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
