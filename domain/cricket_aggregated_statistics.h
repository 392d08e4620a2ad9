#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/cricket_player.h"
#include "domain/cricket_statistics.h"
#include "domain/value/domain_value.h"

namespace qv {

struct CricketPlayerAggregatedStatisticsData {
  std::int64_t id;
  std::string name;
  std::string uid;
  Color color;
  OrderedMap<DateTime, std::vector<CricketStatistics>> aggregatedStatistics;
};

// One row of a player's aggregated Cricket statistics: day (local midnight) -> that day's records.
class CricketPlayerAggregatedStatistics : public DomainValue<CricketPlayerAggregatedStatistics, CricketPlayerAggregatedStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "CricketPlayerAggregatedStatistics";
  struct Args {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<std::string> uid;
    std::optional<Color> color;
    std::optional<OrderedMap<DateTime, std::vector<CricketStatistics>>> aggregatedStatistics;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<OrderedMap<DateTime, std::vector<CricketStatistics>>> aggregatedStatistics;
  };

  CricketPlayerAggregatedStatistics();
  explicit CricketPlayerAggregatedStatistics(Args args);
  CricketPlayerAggregatedStatistics copyWith(Copy copy) const;

  static const auto& schema();
};

struct CricketTeamAggregatedStatisticsData {
  std::int64_t id;
  std::string name;
  std::string currentPlayerId;
  std::vector<CricketPlayer> players;
  OrderedMap<DateTime, std::vector<CricketStatistics>> aggregatedStatistics;
  std::string uid;
  Color color;
};

// One row of a team's aggregated Cricket statistics.
class CricketTeamAggregatedStatistics : public DomainValue<CricketTeamAggregatedStatistics, CricketTeamAggregatedStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "CricketTeamAggregatedStatistics";
  struct Args {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<std::string> currentPlayerId;
    std::optional<std::vector<CricketPlayer>> players;
    std::optional<OrderedMap<DateTime, std::vector<CricketStatistics>>> aggregatedStatistics;
    std::optional<std::string> uid;
    std::optional<Color> color;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<OrderedMap<DateTime, std::vector<CricketStatistics>>> aggregatedStatistics;
  };

  CricketTeamAggregatedStatistics();
  explicit CricketTeamAggregatedStatistics(Args args);
  CricketTeamAggregatedStatistics copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<CricketPlayerAggregatedStatistics, CricketPlayerAggregatedStatisticsData>;
extern template class DomainValue<CricketTeamAggregatedStatistics, CricketTeamAggregatedStatisticsData>;

}  // namespace qv
