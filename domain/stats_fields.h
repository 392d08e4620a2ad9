/*
 * Pairs four selector enums with EnumInfo specialisations that hold the type name, value names and
 * default. Each kNames array follows its enum's declaration order, so an enumerator's numeric
 * value is also the index of its name. Adding, removing or moving an enumerator therefore needs
 * the same change in the array.
 */
#pragma once

#include <array>
#include <string_view>

#include "domain/value/enum_info.h"

namespace qv {

// Selectors of single statistics figures, by which tables and charts read one column of a record.

enum class X01StatsFields {
  gamesPlayed,
  rounds,
  roundScore,
  first9dartsAvg,
  oneDartScore,
  dartsPerLeg,
  checkout,
  hitAttempts,
  scoreIntervals,
  checkoutIntervals,
  legsWon,
  setsWon,
  matchesWon,
  breakOfThrow,
  holdOfThrow,
};
enum class X01ScoreIntervalsStatFields { s0, s1_29, s30_59, s60_99, s100_139, s140_179, s180 };
enum class X01CheckoutIntervalsStatFields { c39, c40_69, c70_99, c100_129, c130_169, c170 };
// Names shared with X01StatsFields have other values here: legsWon is 1 in this enum and 10 in
// that one, so a numeric value must not be carried across.
enum class CricketStatsFields {
  rounds,
  legsWon,
  setsWon,
  matchesWon,
  singlesDoublesTreblesTotal,
  singlesDoublesTrebles
};

template <>
struct EnumInfo<X01StatsFields> {
  static constexpr std::string_view kName = "X01StatsFields";
  // The explicit size catches only surplus names: a sixteenth would not compile, while a dropped
  // one leaves an empty string_view in the last slot.
  static constexpr std::array<std::string_view, 15> kNames = {
      "gamesPlayed", "rounds",   "roundScore",  "first9dartsAvg", "oneDartScore",
      "dartsPerLeg", "checkout", "hitAttempts", "scoreIntervals", "checkoutIntervals",
      "legsWon",     "setsWon",  "matchesWon",  "breakOfThrow",   "holdOfThrow"};
  static constexpr X01StatsFields kDefault = X01StatsFields::gamesPlayed;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<X01ScoreIntervalsStatFields> {
  static constexpr std::string_view kName = "X01ScoreIntervalsStatFields";
  // s60_99 is the fourth enumerator, so its value is 3 and its text is kNames[3].
  static constexpr std::array<std::string_view, 7> kNames = {"s0",       "s1_29",    "s30_59", "s60_99",
                                                             "s100_139", "s140_179", "s180"};
  static constexpr X01ScoreIntervalsStatFields kDefault = X01ScoreIntervalsStatFields::s0;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<X01CheckoutIntervalsStatFields> {
  static constexpr std::string_view kName = "X01CheckoutIntervalsStatFields";
  static constexpr std::array<std::string_view, 6> kNames = {"c39",      "c40_69",   "c70_99",
                                                             "c100_129", "c130_169", "c170"};
  static constexpr X01CheckoutIntervalsStatFields kDefault = X01CheckoutIntervalsStatFields::c39;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<CricketStatsFields> {
  static constexpr std::string_view kName = "CricketStatsFields";
  static constexpr std::array<std::string_view, 6> kNames = {
      "rounds", "legsWon", "setsWon", "matchesWon", "singlesDoublesTreblesTotal", "singlesDoublesTrebles"};
  static constexpr CricketStatsFields kDefault = CricketStatsFields::rounds;
  static constexpr bool kHasCodec = false;
};

}  // namespace qv
