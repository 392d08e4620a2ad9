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

// `game` started as a new game of its own: id 0, a new uid, dated now, status onGoing, no winner,
// the reset line-up and settings, the first participant current and viewed. A match started again
// from a setup page whose earlier match was saved therefore never overwrites that saved game.
template <class G>
typename G::Game startedGame(const FamilyGame<G>&, ParticipantMap<typename G::Participant> participants,
                             typename G::Settings settings) {
  return rematchGame<typename G::Game>(std::move(participants), std::move(settings));
}

}  // namespace qv
