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
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> sets;
    std::optional<std::int64_t> legs;
    std::optional<std::int64_t> currentSet;
    std::optional<std::int64_t> currentLeg;
    std::optional<X01ScoreInputType> scoreInputType;
    std::optional<WinType> winType;
    std::optional<bool> doubleIn;
    std::optional<bool> doubleOut;
    std::optional<bool> twoLegsDifference;
    std::optional<std::string> uid;
    std::optional<std::int64_t> points;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::int64_t> sets;
    std::optional<std::int64_t> legs;
    std::optional<std::int64_t> currentSet;
    std::optional<std::int64_t> currentLeg;
    std::optional<X01ScoreInputType> scoreInputType;
    std::optional<WinType> winType;
    std::optional<bool> doubleIn;
    std::optional<bool> doubleOut;
    std::optional<bool> twoLegsDifference;
    Nullable<std::int64_t> points;
  };

  X01GameSettings();
  explicit X01GameSettings(Args args);
  X01GameSettings copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01GameSettings, X01GameSettingsData>;

}  // namespace qv
