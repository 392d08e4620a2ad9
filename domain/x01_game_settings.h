#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/enums.h"
#include "domain/value/domain_value.h"

namespace qv {

// The start score of an X01 game when none is given.
inline constexpr std::int64_t kDefaultX01Points = 501;

struct X01GameSettingsData {
  std::int64_t id;
  std::int64_t sets;
  std::int64_t legs;
  std::int64_t currentSet;
  std::int64_t currentLeg;
  X01ScoreInputType scoreInputType;
  WinType winType;
  bool doubleIn;
  bool doubleOut;
  bool twoLegsDifference;
  std::string uid;
  std::int64_t points;
};

// The settings of one X01 match: legs and sets targets read with `winType`, the set and leg in
// play (from 1), input kind, double-in/out, two-legs difference and the start score.
class X01GameSettings : public DomainValue<X01GameSettings, X01GameSettingsData> {
 public:
  static constexpr std::string_view kTypeId = "X01GameSettings";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> sets = unset;
    Arg<std::int64_t> legs = unset;
    Arg<std::int64_t> currentSet = unset;
    Arg<std::int64_t> currentLeg = unset;
    Arg<X01ScoreInputType> scoreInputType = unset;
    Arg<WinType> winType = unset;
    Arg<bool> doubleIn = unset;
    Arg<bool> doubleOut = unset;
    Arg<bool> twoLegsDifference = unset;
    Arg<std::string> uid = unset;
    Arg<std::int64_t> points = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> sets = unset;
    Arg<std::int64_t> legs = unset;
    Arg<std::int64_t> currentSet = unset;
    Arg<std::int64_t> currentLeg = unset;
    Arg<X01ScoreInputType> scoreInputType = unset;
    Arg<WinType> winType = unset;
    Arg<bool> doubleIn = unset;
    Arg<bool> doubleOut = unset;
    Arg<bool> twoLegsDifference = unset;
    Nullable<std::int64_t> points = unset;
  };

  X01GameSettings();
  explicit X01GameSettings(Args args);
  X01GameSettings copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01GameSettings, X01GameSettingsData>;

}  // namespace qv
