#include "domain/cricket_game.h"

#include "domain/family_game_impl.h"
#include "domain/sets_or_legs.h"

namespace qv {

CricketGameSettings CricketGameTraits::lastUsedSettings(const CricketGameSettings& s) {
  return CricketGameSettings(CricketGameSettings::Args{.sets = clampSetsOrLegs(s->sets),
                                                       .legs = clampSetsOrLegs(s->legs),
                                                       .scoreInputType = s->scoreInputType,
                                                       .winType = s->winType,
                                                       .doubleIn = s->doubleIn,
                                                       .doubleOut = s->doubleOut,
                                                       .twoLegsDifference = s->twoLegsDifference,
                                                       .targetNumbers = s->targetNumbers});
}

template class FamilyGame<CricketGameTraits>;
template class DomainValue<CricketGame, FamilyGameData<CricketGameTraits>>;

}  // namespace qv
