/*
 * Builds and copies the settings value of an X01 match. The constructor turns optional arguments
 * into a complete record, and the default constructor takes the same path with nothing set. To
 * copy, the stored record is first turned back into arguments through the field table of schema(),
 * then the requested changes are laid over them and a new value is constructed. The source is left
 * as it was.
 */
#include "domain/x01_game_settings.h"

#include "domain/enums.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

X01GameSettings::X01GameSettings() : X01GameSettings(Args{}) {}

// With nothing set, this gives a first-to-5-legs match of one set from 501, with no double needed
// to start but one needed to finish.
X01GameSettings::X01GameSettings(Args args)
    : DomainValue(X01GameSettingsData{
          .id = args.id.value_or(0),
          .sets = args.sets.value_or(1),
          .legs = args.legs.value_or(5),
          .currentSet = args.currentSet.value_or(1),
          .currentLeg = args.currentLeg.value_or(1),
          .scoreInputType = args.scoreInputType.value_or(X01ScoreInputType::numbers),
          .winType = args.winType.value_or(WinType::firstTo),
          .doubleIn = args.doubleIn.value_or(false),
          .doubleOut = args.doubleOut.value_or(true),
          .twoLegsDifference = args.twoLegsDifference.value_or(false),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .points = args.points.value_or(kDefaultX01Points),
      }) {}

// Ties each field name to its place in the record and in the arguments. An entry missing here
// would not reach the arguments copyWith builds from the table: without `points`, a copy of a 301
// game would fall back to 501. The return type is deduced, so this body must stand above its
// callers.
const auto& X01GameSettings::schema() {
  static const auto table = detail::schema<X01GameSettingsData, Args>(
      kTypeId, &detail::ensureAll<X01ScoreInputType, WinType>, detail::field("id", &Data::id, &Args::id),
      detail::field("sets", &Data::sets, &Args::sets), detail::field("legs", &Data::legs, &Args::legs),
      detail::field("currentSet", &Data::currentSet, &Args::currentSet),
      detail::field("currentLeg", &Data::currentLeg, &Args::currentLeg),
      detail::field("scoreInputType", &Data::scoreInputType, &Args::scoreInputType),
      detail::field("winType", &Data::winType, &Args::winType),
      detail::field("doubleIn", &Data::doubleIn, &Args::doubleIn),
      detail::field("doubleOut", &Data::doubleOut, &Args::doubleOut),
      detail::field("twoLegsDifference", &Data::twoLegsDifference, &Args::twoLegsDifference),
      detail::field("uid", &Data::uid, &Args::uid), detail::field("points", &Data::points, &Args::points));
  return table;
}

X01GameSettings X01GameSettings::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.sets, copy.sets);
  detail::take(args.legs, copy.legs);
  detail::take(args.currentSet, copy.currentSet);
  detail::take(args.currentLeg, copy.currentLeg);
  detail::take(args.scoreInputType, copy.scoreInputType);
  detail::take(args.winType, copy.winType);
  detail::take(args.doubleIn, copy.doubleIn);
  detail::take(args.doubleOut, copy.doubleOut);
  detail::take(args.twoLegsDifference, copy.twoLegsDifference);
  detail::take(args.points, copy.points);
  return X01GameSettings(std::move(args));
}

template class DomainValue<X01GameSettings, X01GameSettingsData>;

}  // namespace qv
