#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"

namespace qv {

struct CricketTargetNumberStatusData {
  bool enabled;
  bool closed;
};

// Whether a Cricket target number is in play in a match, and whether it is closed.
class CricketTargetNumberStatus
    : public DomainValue<CricketTargetNumberStatus, CricketTargetNumberStatusData> {
 public:
  static constexpr std::string_view kTypeId = "CricketTargetNumberStatus";
  struct Args {
    Required<bool> enabled;
    Required<bool> closed;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<bool> enabled = unset;
    Arg<bool> closed = unset;
  };

  explicit CricketTargetNumberStatus(Args args);
  CricketTargetNumberStatus copyWith(Copy copy) const;

  static const auto& schema();
};

struct CricketTargetNumberData {
  std::int64_t score;
  std::int64_t darts;
  std::int64_t total;
  std::int64_t totalToScore;
  std::int64_t singles;
  std::int64_t doubles;
  std::int64_t trebles;
};

// The counters of one Cricket target number: points, darts, marks, marks beyond the closing three,
// and hits per ring.
class CricketTargetNumber : public DomainValue<CricketTargetNumber, CricketTargetNumberData> {
 public:
  static constexpr std::string_view kTypeId = "CricketTargetNumber";
  struct Args {
    Required<std::int64_t> score;
    Required<std::int64_t> darts;
    Required<std::int64_t> total;
    Required<std::int64_t> totalToScore;
    Required<std::int64_t> singles;
    Required<std::int64_t> doubles;
    Required<std::int64_t> trebles;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> score = unset;
    Arg<std::int64_t> darts = unset;
    Arg<std::int64_t> total = unset;
    Arg<std::int64_t> totalToScore = unset;
    Arg<std::int64_t> singles = unset;
    Arg<std::int64_t> doubles = unset;
    Arg<std::int64_t> trebles = unset;
  };

  explicit CricketTargetNumber(Args args);
  CricketTargetNumber copyWith(Copy copy) const;
  // All seven counters 0.
  static CricketTargetNumber zero();

  static const auto& schema();
};

extern template class DomainValue<CricketTargetNumberStatus, CricketTargetNumberStatusData>;
extern template class DomainValue<CricketTargetNumber, CricketTargetNumberData>;

}  // namespace qv
