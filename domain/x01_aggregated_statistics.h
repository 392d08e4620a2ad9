#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/player.h"
#include "domain/value/domain_value.h"
#include "domain/x01_statistics.h"

namespace qv {

struct X01PlayerAggregatedStatisticsData {
  std::int64_t gamePoints;
  std::int64_t id;
  std::string name;
  std::string uid;
  Color color;
  OrderedMap<std::int64_t, OrderedMap<DateTime, std::vector<X01Statistics>>> aggregatedStatistics;
};

// One row of a player's aggregated X01 statistics for one start score: start score -> day
// (local midnight) -> that day's per-game records.
class X01PlayerAggregatedStatistics
    : public DomainValue<X01PlayerAggregatedStatistics, X01PlayerAggregatedStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "X01PlayerAggregatedStatistics";
  struct Args {
    Required<std::int64_t> gamePoints;
    Arg<std::int64_t> id = unset;
    Arg<std::string> name = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<OrderedMap<std::int64_t, OrderedMap<DateTime, std::vector<X01Statistics>>>> aggregatedStatistics =
        unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<OrderedMap<std::int64_t, OrderedMap<DateTime, std::vector<X01Statistics>>>> aggregatedStatistics =
        unset;
  };

  explicit X01PlayerAggregatedStatistics(Args args);
  X01PlayerAggregatedStatistics copyWith(Copy copy) const;

  static const auto& schema();
};

struct X01TeamAggregatedStatisticsData {
  std::int64_t gamePoints;
  std::int64_t id;
  std::string name;
  std::vector<Player> players;
  OrderedMap<std::int64_t, OrderedMap<DateTime, std::vector<X01Statistics>>> aggregatedStatistics;
  std::string uid;
  Color color;
};

// One row of a team's aggregated X01 statistics; as the player's row, with the members.
class X01TeamAggregatedStatistics
    : public DomainValue<X01TeamAggregatedStatistics, X01TeamAggregatedStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "X01TeamAggregatedStatistics";
  struct Args {
    Required<std::int64_t> gamePoints;
    Arg<std::int64_t> id = unset;
    Arg<std::string> name = unset;
    Arg<std::vector<Player>> players = unset;
    Arg<OrderedMap<std::int64_t, OrderedMap<DateTime, std::vector<X01Statistics>>>> aggregatedStatistics =
        unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<OrderedMap<std::int64_t, OrderedMap<DateTime, std::vector<X01Statistics>>>> aggregatedStatistics =
        unset;
  };

  explicit X01TeamAggregatedStatistics(Args args);
  X01TeamAggregatedStatistics copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01PlayerAggregatedStatistics, X01PlayerAggregatedStatisticsData>;
extern template class DomainValue<X01TeamAggregatedStatistics, X01TeamAggregatedStatisticsData>;

}  // namespace qv
