#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/cricket_target_number.h"
#include "domain/stats_fields.h"
#include "domain/value/domain_value.h"

namespace qv {

class CricketStatistics;

// Zero counters under the keys 0, 10 ... 20 and 25, in that order.
OrderedMap<std::int64_t, CricketTargetNumber> zeroCricketTargetCounters();

// A figure read by CricketStatsFields: a count, the summed counters or the per-number counters.
using CricketStatValue =
    std::variant<std::int64_t, CricketTargetNumber, OrderedMap<std::int64_t, CricketTargetNumber>>;

struct CricketStatisticsData {
  std::int64_t id;
  std::int64_t rounds;
  std::int64_t legsWon;
  std::int64_t setsWon;
  std::int64_t matchesWon;
  CricketTargetNumber singlesDoublesTreblesTotal;
  OrderedMap<std::int64_t, CricketTargetNumber> singlesDoublesTrebles;
  DateTime date;
  std::string uid;
};

// One Cricket statistics record (a leg, a set, a match, or one game of an aggregated row), with
// the counters per target number keyed by the number (0 for darts that hit none) and their sum.
class CricketStatistics : public DomainValue<CricketStatistics, CricketStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "CricketStatistics";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> rounds = unset;
    Arg<std::int64_t> legsWon = unset;
    Arg<std::int64_t> setsWon = unset;
    Arg<std::int64_t> matchesWon = unset;
    Arg<CricketTargetNumber> singlesDoublesTreblesTotal = unset;
    Arg<OrderedMap<std::int64_t, CricketTargetNumber>> singlesDoublesTrebles = unset;
    Arg<DateTime> date = unset;
    Arg<std::string> uid = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> rounds = unset;
    Arg<std::int64_t> legsWon = unset;
    Arg<std::int64_t> setsWon = unset;
    Arg<std::int64_t> matchesWon = unset;
    Nullable<CricketTargetNumber> singlesDoublesTreblesTotal = unset;
    Nullable<OrderedMap<std::int64_t, CricketTargetNumber>> singlesDoublesTrebles = unset;
  };

  CricketStatistics();
  explicit CricketStatistics(Args args);
  CricketStatistics copyWith(Copy copy) const;
  CricketStatValue operator[](CricketStatsFields field) const;

  static const auto& schema();
};

struct CricketGameStatisticsData {
  std::int64_t id;
  CricketStatistics matchStats;
  OrderedMap<std::int64_t, CricketStatistics> setsStats;
  OrderedMap<std::int64_t, OrderedMap<std::int64_t, CricketStatistics>> legsStats;
  std::string uid;
};

// The Cricket statistics of one participant in one match: the match, each set and each leg,
// keyed by integers. A new one holds fresh records under 1 and 1/1.
class CricketGameStatistics : public DomainValue<CricketGameStatistics, CricketGameStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "CricketGameStatistics";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<CricketStatistics> matchStats = unset;
    Arg<OrderedMap<std::int64_t, CricketStatistics>> setsStats = unset;
    Arg<OrderedMap<std::int64_t, OrderedMap<std::int64_t, CricketStatistics>>> legsStats = unset;
    Arg<std::string> uid = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Nullable<CricketStatistics> matchStats = unset;
    Nullable<OrderedMap<std::int64_t, CricketStatistics>> setsStats = unset;
    Nullable<OrderedMap<std::int64_t, OrderedMap<std::int64_t, CricketStatistics>>> legsStats = unset;
  };

  CricketGameStatistics();
  explicit CricketGameStatistics(Args args);
  CricketGameStatistics copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<CricketStatistics, CricketStatisticsData>;
extern template class DomainValue<CricketGameStatistics, CricketGameStatisticsData>;

}  // namespace qv
