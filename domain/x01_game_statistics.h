#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"
#include "domain/x01_statistics.h"

namespace qv {

struct X01GameStatisticsData {
  std::int64_t id;
  std::string uid;
  X01Statistics matchStats;
  OrderedMap<std::string, X01Statistics> setsStats;
  OrderedMap<std::string, OrderedMap<std::string, X01Statistics>> legsStats;
};

// The statistics of one participant in one match: the whole match, each set and each leg (set
// and leg numbers as decimal text). A new one holds fresh records under "1" and "1"/"1".
class X01GameStatistics : public DomainValue<X01GameStatistics, X01GameStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "X01GameStatistics";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::string> uid = unset;
    Arg<X01Statistics> matchStats = unset;
    Arg<OrderedMap<std::string, X01Statistics>> setsStats = unset;
    Arg<OrderedMap<std::string, OrderedMap<std::string, X01Statistics>>> legsStats = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Nullable<X01Statistics> matchStats = unset;
    Nullable<OrderedMap<std::string, X01Statistics>> setsStats = unset;
    Nullable<OrderedMap<std::string, OrderedMap<std::string, X01Statistics>>> legsStats = unset;
  };

  X01GameStatistics();
  explicit X01GameStatistics(Args args);
  X01GameStatistics copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01GameStatistics, X01GameStatisticsData>;

}  // namespace qv
