#pragma once

namespace qv {

// Whether a match stands at its very start: set 1, leg 1, the first participant of the play order
// to throw and nothing in its log yet (`logIsEmpty` of a participant). Undo has nothing to take back
// then. `Game` is any family's game.
template <class Game, class LogIsEmpty>
bool isAtMatchStart(const Game& game, LogIsEmpty logIsEmpty) {
  const auto& settings = game->settings;
  if (settings->currentSet != 1 || settings->currentLeg != 1 || game->participants.empty()) return false;
  const auto& [firstUid, first] = *game->participants.begin();
  return firstUid == game->currentParticipantId && logIsEmpty(first);
}

}  // namespace qv
