/*
 * Supplies the parts of the shared game template that are special to this match type: which
 * settings carry over to a new match and what a bug report says about them. It also instantiates
 * that template for the other sources.
 */
#include "domain/atc_game.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "domain/family_game_impl.h"
#include "domain/sets_or_legs.h"

namespace qv {

// Leaves id, uid, current set and current leg unset, so the constructor starts them afresh:
// settings stored in set 3 come back at set 1 with a new uid.
AtcGameSettings AtcGameTraits::lastUsedSettings(const AtcGameSettings& s) {
  return AtcGameSettings(AtcGameSettings::Args{.sets = clampSetsOrLegs(s->sets),
                                               .legs = clampSetsOrLegs(s->legs),
                                               .scoreInputType = s->scoreInputType,
                                               .winType = s->winType,
                                               .targetMode = s->targetMode,
                                               .oneDartPerDouble = s->oneDartPerDouble});
}

std::string AtcGameTraits::reportLines(const AtcGameSettings& s) {
  std::ostringstream out;
  // boolalpha writes true or false instead of 1 or 0.
  out << std::boolalpha << "  - TargetMode: " << enumName(s->targetMode)
      << ", OneDartPerDouble: " << s->oneDartPerDouble << "\n";
  return out.str();
}

// Holds the same two options as reportLines(), so a new option belongs in both.
void AtcGameTraits::addReportFields(const AtcGameSettings& s, nlohmann::ordered_json& fields) {
  fields["targetMode"] = enumName(s->targetMode);
  fields["oneDartPerDouble"] = s->oneDartPerDouble;
}

template class FamilyGame<AtcGameTraits>;
template class DomainValue<AtcGame, FamilyGameData<AtcGameTraits>>;

}  // namespace qv
