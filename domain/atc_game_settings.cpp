/*
 * Builds the match settings with their defaults, describes their stored form and makes changed
 * copies. Construction and copying both go through Args: an unset argument takes its default,
 * while a copy first fills Args from the existing data.
 */
#include "domain/atc_game_settings.h"

#include "domain/enums.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

// Passes Args with nothing set, so the defaults are stated only once, below.
AtcGameSettings::AtcGameSettings() : AtcGameSettings(Args{}) {}

// Defaults replace unset arguments only; given values are stored without a range check here.
AtcGameSettings::AtcGameSettings(Args args)
    : DomainValue(AtcGameSettingsData{
          .id = args.id.value_or(0),
          .sets = args.sets.value_or(1),
          .legs = args.legs.value_or(1),
          .currentSet = args.currentSet.value_or(1),
          .currentLeg = args.currentLeg.value_or(1),
          .scoreInputType = args.scoreInputType.value_or(X01ScoreInputType::numbers),
          .winType = args.winType.value_or(WinType::firstTo),
          .targetMode = args.targetMode.value_or(AtcTargetMode::doubles),
          .oneDartPerDouble = args.oneDartPerDouble.value_or(true),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

// Each entry pairs a stored name with its data member and argument, and copyWith() reads the data
// back through this table. A new setting needs an entry here as well as a line in the constructor.
const auto& AtcGameSettings::schema() {
  static const auto table = detail::schema<AtcGameSettingsData, Args>(
      kTypeId, &detail::ensureAll<X01ScoreInputType, WinType, AtcTargetMode>,
      detail::field("id", &Data::id, &Args::id), detail::field("sets", &Data::sets, &Args::sets),
      detail::field("legs", &Data::legs, &Args::legs),
      detail::field("currentSet", &Data::currentSet, &Args::currentSet),
      detail::field("currentLeg", &Data::currentLeg, &Args::currentLeg),
      detail::field("scoreInputType", &Data::scoreInputType, &Args::scoreInputType),
      detail::field("winType", &Data::winType, &Args::winType),
      detail::field("targetMode", &Data::targetMode, &Args::targetMode),
      detail::field("oneDartPerDouble", &Data::oneDartPerDouble, &Args::oneDartPerDouble),
      detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

// Starts from all the source's values, then lays the set ones of `copy` over them. Setting only
// currentLeg to 2 keeps the id and uid, where fresh Args would get a generated uid.
AtcGameSettings AtcGameSettings::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.sets, copy.sets);
  detail::take(args.legs, copy.legs);
  detail::take(args.currentSet, copy.currentSet);
  detail::take(args.currentLeg, copy.currentLeg);
  detail::take(args.winType, copy.winType);
  detail::take(args.targetMode, copy.targetMode);
  detail::take(args.oneDartPerDouble, copy.oneDartPerDouble);
  return AtcGameSettings(std::move(args));
}

template class DomainValue<AtcGameSettings, AtcGameSettingsData>;

}  // namespace qv
