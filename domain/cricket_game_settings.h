#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/cricket_target_number.h"
#include "domain/enums.h"
#include "domain/value/domain_value.h"

namespace qv {

// The twelve Cricket target numbers in ascending order (25 is the bull).
inline constexpr std::array<std::int64_t, 12> kCricketTargetNumbers = {10, 11, 12, 13, 14, 15,
                                                                       16, 17, 18, 19, 20, 25};

// Every target number in play and open, keyed "10" ... "20", "25" in that order.
OrderedMap<std::string, CricketTargetNumberStatus> defaultCricketTargetNumberStatuses();

struct CricketGameSettingsData {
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
  OrderedMap<std::string, CricketTargetNumberStatus> targetNumbers;
  std::string uid;
};

// The settings of one Cricket match, with the status of each target number keyed by its decimal
// text ("10" to "20", "25"); by default all twelve are in play and open.
class CricketGameSettings : public DomainValue<CricketGameSettings, CricketGameSettingsData> {
 public:
  static constexpr std::string_view kTypeId = "CricketGameSettings";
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
    Arg<OrderedMap<std::string, CricketTargetNumberStatus>> targetNumbers = unset;
    Arg<std::string> uid = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> sets = unset;
    Arg<std::int64_t> legs = unset;
    Arg<std::int64_t> currentSet = unset;
    Arg<std::int64_t> currentLeg = unset;
    Arg<WinType> winType = unset;
    Nullable<OrderedMap<std::string, CricketTargetNumberStatus>> targetNumbers = unset;
  };

  CricketGameSettings();
  explicit CricketGameSettings(Args args);
  CricketGameSettings copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<CricketGameSettings, CricketGameSettingsData>;

}  // namespace qv
