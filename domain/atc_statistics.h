#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"

namespace qv {

struct AtcStatisticsData {
  std::int64_t id;
  std::int64_t rounds;
  std::int64_t legsWon;
  std::int64_t setsWon;
  std::int64_t matchesWon;
  std::int64_t dartsThrown;
  double hitRate;
  DateTime date;
  std::string uid;
};

// One Around-the-clock statistics record (a leg, a set or a match); `hitRate` is a percentage.
class AtcStatistics : public DomainValue<AtcStatistics, AtcStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "AtcStatistics";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> rounds = unset;
    Arg<std::int64_t> legsWon = unset;
    Arg<std::int64_t> setsWon = unset;
    Arg<std::int64_t> matchesWon = unset;
    Arg<std::int64_t> dartsThrown = unset;
    Arg<double> hitRate = unset;
    Arg<DateTime> date = unset;
    Arg<std::string> uid = unset;
  };

  AtcStatistics();
  explicit AtcStatistics(Args args);

  static const auto& schema();
};

struct AtcGameStatisticsData {
  std::int64_t id;
  AtcStatistics matchStats;
  OrderedMap<std::string, AtcStatistics> setsStats;
  OrderedMap<std::string, OrderedMap<std::string, AtcStatistics>> legsStats;
  std::string uid;
};

// The Around-the-clock statistics of one participant in one match, sets and legs keyed by
// decimal text. A new one holds fresh records under "1" and "1"/"1".
class AtcGameStatistics : public DomainValue<AtcGameStatistics, AtcGameStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "AtcGameStatistics";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<AtcStatistics> matchStats = unset;
    Arg<OrderedMap<std::string, AtcStatistics>> setsStats = unset;
    Arg<OrderedMap<std::string, OrderedMap<std::string, AtcStatistics>>> legsStats = unset;
    Arg<std::string> uid = unset;
  };

  AtcGameStatistics();
  explicit AtcGameStatistics(Args args);

  static const auto& schema();
};

extern template class DomainValue<AtcStatistics, AtcStatisticsData>;
extern template class DomainValue<AtcGameStatistics, AtcGameStatisticsData>;

}  // namespace qv
