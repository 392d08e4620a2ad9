#pragma once

#include <optional>
#include <string>
#include <utility>

#include "domain/enums.h"
#include "domain/family_game.h"
#include "engines/match/match_flow.h"

namespace qv {

// The game values a match start and a rematch produce, in any game family. The family resets the
// participants (participant_lineup.h) and builds the settings; these put them together. Pure functions.

// `game` started: status onGoing, no winner, the reset line-up and settings, the first participant
// current and viewed (both kept as they were without participants).
template <class G>
typename G::Game startedGame(const FamilyGame<G>& game, ParticipantMap<typename G::Participant> participants,
                             typename G::Settings settings) {
  typename G::Game::Copy copy{.status = GameStatus::onGoing,
                              .participants = participants,
                              .winner = std::nullopt,
                              .settings = std::move(settings)};
  if (!participants.empty()) {
    copy.currentParticipantId = participants.front().first;
    copy.viewParticipantId = participants.front().first;
  }
  return game.copyWith(std::move(copy));
}

// A new game of its own (id 0, a new uid, dated now) that starts at once with the first participant
// current and viewed.
template <class Game>
Game rematchGame(ParticipantMap<typename Game::Traits::Participant> participants,
                 typename Game::Traits::Settings settings) {
  const std::string starter = participants.empty() ? std::string() : participants.front().first;
  return Game(typename Game::Args{.currentParticipantId = starter,
                                  .viewParticipantId = starter,
                                  .status = GameStatus::onGoing,
                                  .participants = std::move(participants),
                                  .settings = std::move(settings)});
}

}  // namespace qv
