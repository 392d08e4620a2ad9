#pragma once

#include <array>
#include <string_view>

#include "domain/value/enum_info.h"

namespace qv {

// Choices of the statistics views. Their names appear in analytics ("view_type") and text forms.

// Which value of a min/avg/max triple a chart shows.
enum class MinAvgMaxType { min, avg, max };
// Groups of rows in the statistics views of each game type.
enum class X01StatsGroup { score, checkout, wins };
enum class CricketStatsGroup { score, wins };
enum class AtcStatsGroup { score, wins };
// The date-range filter of the aggregated statistics.
enum class DateRangeType { thisWeek, thisMonth, thisYear, lastWeek, lastMonth, lastYear, custom };
// The detail level of a match statistics page.
enum class DetailedGameStatistics { match, sets, legs };
// Aggregated statistics as charts or as tables.
enum class StatsType { graph, table };

template <>
struct EnumInfo<MinAvgMaxType> {
  static constexpr std::string_view kName = "MinAvgMaxType";
  static constexpr std::array<std::string_view, 3> kNames = {"min", "avg", "max"};
  static constexpr MinAvgMaxType kDefault = MinAvgMaxType::avg;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<X01StatsGroup> {
  static constexpr std::string_view kName = "X01StatsGroup";
  static constexpr std::array<std::string_view, 3> kNames = {"score", "checkout", "wins"};
  static constexpr X01StatsGroup kDefault = X01StatsGroup::score;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<CricketStatsGroup> {
  static constexpr std::string_view kName = "CricketStatsGroup";
  static constexpr std::array<std::string_view, 2> kNames = {"score", "wins"};
  static constexpr CricketStatsGroup kDefault = CricketStatsGroup::score;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<AtcStatsGroup> {
  static constexpr std::string_view kName = "AtcStatsGroup";
  static constexpr std::array<std::string_view, 2> kNames = {"score", "wins"};
  static constexpr AtcStatsGroup kDefault = AtcStatsGroup::score;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<DateRangeType> {
  static constexpr std::string_view kName = "DateRangeType";
  static constexpr std::array<std::string_view, 7> kNames = {"thisWeek",  "thisMonth", "thisYear", "lastWeek",
                                                             "lastMonth", "lastYear",  "custom"};
  static constexpr DateRangeType kDefault = DateRangeType::thisWeek;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<DetailedGameStatistics> {
  static constexpr std::string_view kName = "DetailedGameStatistics";
  static constexpr std::array<std::string_view, 3> kNames = {"match", "sets", "legs"};
  static constexpr DetailedGameStatistics kDefault = DetailedGameStatistics::match;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<StatsType> {
  static constexpr std::string_view kName = "StatsType";
  static constexpr std::array<std::string_view, 2> kNames = {"graph", "table"};
  static constexpr StatsType kDefault = StatsType::table;
  static constexpr bool kHasCodec = false;
};

}  // namespace qv
