#pragma once

#include <QVariant>
#include <vector>

namespace qv {

// The participants of `game` in play order, as the match statistics routes take them: a std::vector of
// the game's participant type. `Game` is any family's game.
template <class Game>
QVariant statsParticipantsOf(const Game& game) {
  using Participant = typename std::decay_t<decltype(game->participants)>::value_type::second_type;
  std::vector<Participant> participants;
  participants.reserve(game->participants.size());
  for (const auto& [uid, participant] : game->participants) participants.push_back(participant);
  return QVariant::fromValue(participants);
}

}  // namespace qv
