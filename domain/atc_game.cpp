#include "domain/atc_game.h"

#include "domain/family_game_impl.h"

namespace qv {

template class FamilyGame<AtcGameTraits>;
template class DomainValue<AtcGame, FamilyGameData<AtcGameTraits>>;

}  // namespace qv
