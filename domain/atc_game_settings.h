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
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> sets;
    std::optional<std::int64_t> legs;
    std::optional<std::int64_t> currentSet;
    std::optional<std::int64_t> currentLeg;
    std::optional<X01ScoreInputType> scoreInputType;
    std::optional<WinType> winType;
    std::optional<AtcTargetMode> targetMode;
    std::optional<bool> oneDartPerDouble;
    std::optional<std::string> uid;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::int64_t> sets;
    std::optional<std::int64_t> legs;
    std::optional<std::int64_t> currentSet;
    std::optional<std::int64_t> currentLeg;
    std::optional<WinType> winType;
    std::optional<AtcTargetMode> targetMode;
    std::optional<bool> oneDartPerDouble;
  };

  AtcGameSettings();
  explicit AtcGameSettings(Args args);
  AtcGameSettings copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<AtcGameSettings, AtcGameSettingsData>;

}  // namespace qv
