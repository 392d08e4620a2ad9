#include "domain/atc_game.h"

#include "domain/family_game_impl.h"
#include "domain/sets_or_legs.h"

namespace qv {

AtcGameSettings AtcGameTraits::lastUsedSettings(const AtcGameSettings& s) {
  return AtcGameSettings(AtcGameSettings::Args{.sets = clampSetsOrLegs(s->sets),
                                               .legs = clampSetsOrLegs(s->legs),
                                               .scoreInputType = s->scoreInputType,
                                               .winType = s->winType,
                                               .targetMode = s->targetMode,
                                               .oneDartPerDouble = s->oneDartPerDouble});
}

template class FamilyGame<AtcGameTraits>;
template class DomainValue<AtcGame, FamilyGameData<AtcGameTraits>>;

}  // namespace qv
