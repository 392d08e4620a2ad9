/*
 * Holds the parts of a match that are specific to X01: cleaning up stored settings before they
 * start a new match, and writing the game's own options into a report as text or as JSON fields.
 * It also instantiates the shared game templates for X01.
 */
#include "domain/x01_game.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

#include "domain/family_game_impl.h"
#include "domain/sets_or_legs.h"

namespace qv {
namespace {

constexpr std::array<std::int64_t, 11> kX01StartScores = {101, 170, 201, 301, 401, 501,
                                                          601, 701, 801, 901, 1001};

}  // namespace

X01GameSettings X01GameTraits::lastUsedSettings(const X01GameSettings& s) {
  const X01GameSettings defaults;
  // The start score must match exactly: 501 is kept, while 500 is not in the list and gives way to
  // the default.
  const bool knownStart =
      std::find(kX01StartScores.begin(), kX01StartScores.end(), s->points) != kX01StartScores.end();
  // Builds new settings from the listed options, so a setting that is not named here falls back to
  // its default instead of being carried over.
  return X01GameSettings(X01GameSettings::Args{.sets = clampSetsOrLegs(s->sets),
                                               .legs = clampSetsOrLegs(s->legs),
                                               .scoreInputType = s->scoreInputType,
                                               .winType = s->winType,
                                               .doubleIn = s->doubleIn,
                                               .doubleOut = s->doubleOut,
                                               .twoLegsDifference = s->twoLegsDifference,
                                               .points = knownStart ? s->points : defaults->points});
}

std::string X01GameTraits::reportLines(const X01GameSettings& s) {
  std::ostringstream out;
  // Without boolalpha the flags would print as 1 and 0.
  out << std::boolalpha << "  - Points: " << s->points << ", DoubleIn: " << s->doubleIn
      << ", DoubleOut: " << s->doubleOut << "\n  - TwoLegsDifference: " << s->twoLegsDifference << "\n";
  return out.str();
}

void X01GameTraits::addReportFields(const X01GameSettings& s, nlohmann::ordered_json& fields) {
  // An ordered_json object keeps insertion order, so new keys appear in the report in this order.
  fields["points"] = s->points;
  fields["doubleIn"] = s->doubleIn;
  fields["doubleOut"] = s->doubleOut;
  fields["twoLegsDifference"] = s->twoLegsDifference;
}

// The header declares both instantiations extern; this source provides them.
template class FamilyGame<X01GameTraits>;
template class DomainValue<X01Game, FamilyGameData<X01GameTraits>>;

}  // namespace qv
