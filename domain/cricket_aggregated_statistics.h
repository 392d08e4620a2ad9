/*
 * Declares two value types that attach day-by-day Cricket statistics to a player or to a team.
 * Each comes as a plain Data struct with every field filled, an Args struct whose fields may be
 * unset, and a Copy struct limited to the statistics map. Data flows from Args through the
 * constructor into Data, and copyWith sends it round again with the map replaced.
 */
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
  // One day may hold several records, so the mapped value is a list. Because the key is local
  // midnight, records from 10:00 and 21:00 on the same day belong under one key.
  OrderedMap<DateTime, std::vector<CricketStatistics>> aggregatedStatistics;
};

// One row of a player's aggregated Cricket statistics: day (local midnight) -> that day's records.
class CricketPlayerAggregatedStatistics
    : public DomainValue<CricketPlayerAggregatedStatistics, CricketPlayerAggregatedStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "CricketPlayerAggregatedStatistics";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::string> name = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<OrderedMap<DateTime, std::vector<CricketStatistics>>> aggregatedStatistics = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<OrderedMap<DateTime, std::vector<CricketStatistics>>> aggregatedStatistics = unset;
  };

  CricketPlayerAggregatedStatistics();
  explicit CricketPlayerAggregatedStatistics(Args args);
  CricketPlayerAggregatedStatistics copyWith(Copy copy) const;

  // The return type is deduced from a body in the source file, so a file that sees just this
  // declaration cannot call schema().
  static const auto& schema();
};

struct CricketTeamAggregatedStatisticsData {
  std::int64_t id;
  std::string name;
  // Empty text when no current player was given.
  std::string currentPlayerId;
  std::vector<CricketPlayer> players;
  OrderedMap<DateTime, std::vector<CricketStatistics>> aggregatedStatistics;
  std::string uid;
  Color color;
};

// One row of a team's aggregated Cricket statistics.
class CricketTeamAggregatedStatistics
    : public DomainValue<CricketTeamAggregatedStatistics, CricketTeamAggregatedStatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "CricketTeamAggregatedStatistics";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::string> name = unset;
    Arg<std::string> currentPlayerId = unset;
    Arg<std::vector<CricketPlayer>> players = unset;
    Arg<OrderedMap<DateTime, std::vector<CricketStatistics>>> aggregatedStatistics = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<OrderedMap<DateTime, std::vector<CricketStatistics>>> aggregatedStatistics = unset;
  };

  CricketTeamAggregatedStatistics();
  explicit CricketTeamAggregatedStatistics(Args args);
  CricketTeamAggregatedStatistics copyWith(Copy copy) const;

  static const auto& schema();
};

// Keeps including files from instantiating these templates implicitly; the matching explicit
// instantiations are in the source file, and linking depends on them.
extern template class DomainValue<CricketPlayerAggregatedStatistics, CricketPlayerAggregatedStatisticsData>;
extern template class DomainValue<CricketTeamAggregatedStatistics, CricketTeamAggregatedStatisticsData>;

}  // namespace qv
