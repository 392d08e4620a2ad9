#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/legs_and_sets_wins.h"
#include "domain/value/domain_value.h"

namespace qv {

struct AtcScoreData {
  std::int64_t id;
  std::int64_t targetNum;
  std::int64_t hits;
  std::int64_t dartsUsed;
  std::vector<std::int64_t> history;
  std::string uid;
};

// One Around-the-clock visit: the target at its start, hits, darts thrown and one history entry
// per dart (1 hit, 0 miss).
class AtcScore : public DomainValue<AtcScore, AtcScoreData> {
 public:
  static constexpr std::string_view kTypeId = "AtcScore";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> targetNum = unset;
    Arg<std::int64_t> hits = unset;
    Arg<std::int64_t> dartsUsed = unset;
    Arg<std::vector<std::int64_t>> history = unset;
    Arg<std::string> uid = unset;
  };

  AtcScore();
  explicit AtcScore(Args args);

  static const auto& schema();
};

struct AtcGameScoreData {
  std::int64_t id;
  std::int64_t currentTarget;
  std::int64_t dartsThrown;
  std::vector<AtcScore> scoreLog;
  OrderedMap<std::string, OrderedMap<std::string, std::vector<AtcScore>>> legsAndSetsLogs;
  std::string uid;
  LegsAndSetsWins legsAndSetsWins;
};

// The running Around-the-clock score of one participant: the next target (1..20, 25, then 26 when
// done), darts thrown in the leg, the leg's visits, the visits of every finished leg, sets and legs won.
class AtcGameScore : public DomainValue<AtcGameScore, AtcGameScoreData> {
 public:
  static constexpr std::string_view kTypeId = "AtcGameScore";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> currentTarget = unset;
    Arg<std::int64_t> dartsThrown = unset;
    Arg<std::vector<AtcScore>> scoreLog = unset;
    Arg<OrderedMap<std::string, OrderedMap<std::string, std::vector<AtcScore>>>> legsAndSetsLogs = unset;
    Arg<std::string> uid = unset;
    Arg<LegsAndSetsWins> legsAndSetsWins = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> currentTarget = unset;
    Arg<std::int64_t> dartsThrown = unset;
    Arg<std::vector<AtcScore>> scoreLog = unset;
    Arg<OrderedMap<std::string, OrderedMap<std::string, std::vector<AtcScore>>>> legsAndSetsLogs = unset;
    Nullable<LegsAndSetsWins> legsAndSetsWins = unset;
  };

  AtcGameScore();
  explicit AtcGameScore(Args args);
  AtcGameScore copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<AtcScore, AtcScoreData>;
extern template class DomainValue<AtcGameScore, AtcGameScoreData>;

}  // namespace qv
