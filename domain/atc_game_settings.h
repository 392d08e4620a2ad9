#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/enums.h"
#include "domain/value/domain_value.h"

namespace qv {

struct AtcGameSettingsData {
  std::int64_t id;
  std::int64_t sets;
  std::int64_t legs;
  std::int64_t currentSet;
  std::int64_t currentLeg;
  X01ScoreInputType scoreInputType;
  WinType winType;
  AtcTargetMode targetMode;
  bool oneDartPerDouble;
  std::string uid;
};

// The settings of one Around-the-clock match: targets, set and leg in play, which ring counts as a
// hit, and whether the target moves on after every dart (`oneDartPerDouble`).
class AtcGameSettings : public DomainValue<AtcGameSettings, AtcGameSettingsData> {
 public:
  static constexpr std::string_view kTypeId = "AtcGameSettings";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> sets = unset;
    Arg<std::int64_t> legs = unset;
    Arg<std::int64_t> currentSet = unset;
    Arg<std::int64_t> currentLeg = unset;
    Arg<X01ScoreInputType> scoreInputType = unset;
    Arg<WinType> winType = unset;
    Arg<AtcTargetMode> targetMode = unset;
    Arg<bool> oneDartPerDouble = unset;
    Arg<std::string> uid = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> sets = unset;
    Arg<std::int64_t> legs = unset;
    Arg<std::int64_t> currentSet = unset;
    Arg<std::int64_t> currentLeg = unset;
    Arg<WinType> winType = unset;
    Arg<AtcTargetMode> targetMode = unset;
    Arg<bool> oneDartPerDouble = unset;
  };

  AtcGameSettings();
  explicit AtcGameSettings(Args args);
  AtcGameSettings copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<AtcGameSettings, AtcGameSettingsData>;

}  // namespace qv
