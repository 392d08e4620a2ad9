/*
 * Settles the defaults, field table and copying of the options of a Cricket match, together with
 * its position in sets and legs. Settings built without target numbers get a complete set from
 * defaultCricketTargetNumberStatuses. The position fields live beside the options, so moving to
 * another leg means making a copy of the settings.
 */
#include "domain/cricket_game_settings.h"

#include "domain/cricket_target_number.h"
#include "domain/enums.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

// Keys are the decimal text of the number, so 20 is stored under "20", and lookups have to use the
// same form. Every target starts enabled and not yet closed.
OrderedMap<std::string, CricketTargetNumberStatus> defaultCricketTargetNumberStatuses() {
  OrderedMap<std::string, CricketTargetNumberStatus> out;
  for (const std::int64_t number : kCricketTargetNumbers) {
    out.set(std::to_string(number), CricketTargetNumberStatus({.enabled = true, .closed = false}));
  }
  return out;
}

CricketGameSettings::CricketGameSettings() : CricketGameSettings(Args{}) {}

// The defaults give a single-leg match, first to 1 set and 1 leg, with doubleOut on and doubleIn
// off. Values are stored as given: the limits on sets and legs are applied by
// CricketGameTraits::lastUsedSettings, not here.
CricketGameSettings::CricketGameSettings(Args args)
    : DomainValue(CricketGameSettingsData{
          .id = args.id.value_or(0),
          .sets = args.sets.value_or(1),
          .legs = args.legs.value_or(1),
          .currentSet = args.currentSet.value_or(1),
          .currentLeg = args.currentLeg.value_or(1),
          .scoreInputType = args.scoreInputType.value_or(X01ScoreInputType::numbers),
          .winType = args.winType.value_or(WinType::firstTo),
          .doubleIn = args.doubleIn.value_or(false),
          .doubleOut = args.doubleOut.value_or(true),
          .twoLegsDifference = args.twoLegsDifference.value_or(false),
          .targetNumbers = detail::valueOr(std::move(args.targetNumbers),
                                           [&] { return defaultCricketTargetNumberStatuses(); }),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& CricketGameSettings::schema() {
  static const auto table = detail::schema<CricketGameSettingsData, Args>(
      kTypeId, &detail::ensureAll<X01ScoreInputType, WinType, CricketTargetNumberStatus>,
      detail::field("id", &Data::id, &Args::id), detail::field("sets", &Data::sets, &Args::sets),
      detail::field("legs", &Data::legs, &Args::legs),
      detail::field("currentSet", &Data::currentSet, &Args::currentSet),
      detail::field("currentLeg", &Data::currentLeg, &Args::currentLeg),
      detail::field("scoreInputType", &Data::scoreInputType, &Args::scoreInputType),
      detail::field("winType", &Data::winType, &Args::winType),
      detail::field("doubleIn", &Data::doubleIn, &Args::doubleIn),
      detail::field("doubleOut", &Data::doubleOut, &Args::doubleOut),
      detail::field("twoLegsDifference", &Data::twoLegsDifference, &Args::twoLegsDifference),
      detail::field("targetNumbers", &Data::targetNumbers, &Args::targetNumbers),
      detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

// Takes over just these six fields. The input type, doubleIn, doubleOut and twoLegsDifference stay
// as they were, and changing one of them needs new settings built from Args. Passing currentLeg 2
// does not touch currentSet, so a move to a new set passes both.
CricketGameSettings CricketGameSettings::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.sets, copy.sets);
  detail::take(args.legs, copy.legs);
  detail::take(args.currentSet, copy.currentSet);
  detail::take(args.currentLeg, copy.currentLeg);
  detail::take(args.winType, copy.winType);
  detail::take(args.targetNumbers, copy.targetNumbers);
  return CricketGameSettings(std::move(args));
}

template class DomainValue<CricketGameSettings, CricketGameSettingsData>;

}  // namespace qv
