/*
 * Supplies the Cricket-specific parts that the shared FamilyGame template needs: starting settings
 * taken from stored ones, and the match options written into a bug report as text and as JSON
 * fields.
 */
#include "domain/cricket_game.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "domain/family_game_impl.h"
#include "domain/sets_or_legs.h"

namespace qv {

// Leaves id, uid, currentSet and currentLeg unset on purpose: the new match gets its own uid and
// starts at set 1, leg 1, even if the stored settings had reached leg 3.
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

std::string CricketGameTraits::reportLines(const CricketGameSettings& s) {
  std::ostringstream out;
  out << std::boolalpha << "  - DoubleIn: " << s->doubleIn << ", DoubleOut: " << s->doubleOut
      << "\n  - TwoLegsDifference: " << s->twoLegsDifference << "\n";
  return out.str();
}

// An ordered_json keeps insertion order, so new keys appear in the report in the order of these
// assignments.
void CricketGameTraits::addReportFields(const CricketGameSettings& s, nlohmann::ordered_json& fields) {
  fields["doubleIn"] = s->doubleIn;
  fields["doubleOut"] = s->doubleOut;
  fields["twoLegsDifference"] = s->twoLegsDifference;
}

template class FamilyGame<CricketGameTraits>;
template class DomainValue<CricketGame, FamilyGameData<CricketGameTraits>>;

}  // namespace qv
