#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/cricket_score.h"
#include "domain/value/domain_value.h"

namespace qv {

struct CricketTypedScoreData {
  std::optional<CricketScore> dart1;
  std::optional<CricketScore> dart2;
  std::optional<CricketScore> dart3;
  bool isRoundFinished;
};

// The darts of the Cricket round being entered; a new dart takes the first empty slot.
class CricketTypedScore : public DomainValue<CricketTypedScore, CricketTypedScoreData> {
 public:
  static constexpr std::string_view kTypeId = "CricketTypedScore";
  struct Args {
    Arg<CricketScore> dart1 = unset;
    Arg<CricketScore> dart2 = unset;
    Arg<CricketScore> dart3 = unset;
    Arg<bool> isRoundFinished = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Nullable<CricketScore> dart1 = unset;
    Nullable<CricketScore> dart2 = unset;
    Nullable<CricketScore> dart3 = unset;
    Arg<bool> isRoundFinished = unset;
  };

  CricketTypedScore();
  explicit CricketTypedScore(Args args);
  CricketTypedScore copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<CricketTypedScore, CricketTypedScoreData>;

}  // namespace qv
