#include "domain/cricket_game.h"

#include "domain/family_game_impl.h"

namespace qv {

template class FamilyGame<CricketGameTraits>;
template class DomainValue<CricketGame, FamilyGameData<CricketGameTraits>>;

}  // namespace qv
