#include "domain/x01_game.h"

#include "domain/family_game_impl.h"

namespace qv {

template class FamilyGame<X01GameTraits>;
template class DomainValue<X01Game, FamilyGameData<X01GameTraits>>;

}  // namespace qv
