#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/cricket_target_number.h"
#include "domain/cricket_typed_score.h"
#include "domain/legs_and_sets_wins.h"
#include "domain/value/domain_value.h"

namespace qv {

struct CricketGameScoreData {
  std::int64_t id;
  OrderedMap<std::string, CricketTargetNumber> typedTargetNumbersStatus;
  OrderedMap<std::string, CricketTargetNumber> enteredTargetNumbersStatus;
  std::vector<std::optional<CricketScore>> scoreLog;
  std::int64_t totalScore;
  OrderedMap<std::string, OrderedMap<std::string, std::vector<std::optional<CricketScore>>>> legsAndSetsLogs;
  std::string uid;
  LegsAndSetsWins legsAndSetsWins;
  CricketTypedScore typedScore;
};

// The running Cricket score of one participant: the target counters with and without the round
// being entered, the darts of the leg in play (three entries per round, none where a round had no
// such dart), the points of the leg, the darts of every finished leg, the sets and legs won and the
// round being entered.
class CricketGameScore : public DomainValue<CricketGameScore, CricketGameScoreData> {
 public:
  static constexpr std::string_view kTypeId = "CricketGameScore";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<OrderedMap<std::string, CricketTargetNumber>> typedTargetNumbersStatus = unset;
    Arg<OrderedMap<std::string, CricketTargetNumber>> enteredTargetNumbersStatus = unset;
    Arg<std::vector<std::optional<CricketScore>>> scoreLog = unset;
    Arg<std::int64_t> totalScore = unset;
    Arg<OrderedMap<std::string, OrderedMap<std::string, std::vector<std::optional<CricketScore>>>>>
        legsAndSetsLogs = unset;
    Arg<std::string> uid = unset;
    Arg<LegsAndSetsWins> legsAndSetsWins = unset;
    Arg<CricketTypedScore> typedScore = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<OrderedMap<std::string, CricketTargetNumber>> typedTargetNumbersStatus = unset;
    Arg<OrderedMap<std::string, CricketTargetNumber>> enteredTargetNumbersStatus = unset;
    Arg<std::vector<std::optional<CricketScore>>> scoreLog = unset;
    Arg<std::int64_t> totalScore = unset;
    Arg<OrderedMap<std::string, OrderedMap<std::string, std::vector<std::optional<CricketScore>>>>>
        legsAndSetsLogs = unset;
    Nullable<LegsAndSetsWins> legsAndSetsWins = unset;
    Nullable<CricketTypedScore> typedScore = unset;
  };

  CricketGameScore();
  explicit CricketGameScore(Args args);
  CricketGameScore copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<CricketGameScore, CricketGameScoreData>;

}  // namespace qv
