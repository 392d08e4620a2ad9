#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/stats_fields.h"
#include "domain/value/domain_value.h"

namespace qv {

class MinAvgMax;
class HitAttempts;
class ScoreIntervals;
class CheckoutIntervals;

// A figure read by X01StatsFields: none (monostate), a count, a real number or a record.
using X01StatValue = std::variant<std::monostate, std::int64_t, double, MinAvgMax, HitAttempts,
                                  ScoreIntervals, CheckoutIntervals>;

struct MinAvgMaxData {
  std::int64_t id;
  std::optional<double> min;
  std::optional<double> avg;
  std::optional<double> max;
  std::string uid;
};

// The minimum, average and maximum of one measure; each none while nothing was measured.
class MinAvgMax : public DomainValue<MinAvgMax, MinAvgMaxData> {
 public:
  static constexpr std::string_view kTypeId = "MinAvgMax";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<double> min = unset;
    Arg<double> avg = unset;
    Arg<double> max = unset;
    Arg<std::string> uid = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Nullable<double> min = unset;
    Nullable<double> avg = unset;
    Nullable<double> max = unset;
  };

  MinAvgMax();
  explicit MinAvgMax(Args args);
  MinAvgMax copyWith(Copy copy) const;

  static const auto& schema();
};

struct HitAttemptsData {
  std::int64_t id;
  std::int64_t hit;
  std::int64_t attempts;
  std::string uid;
};

// Checkout darts: doubles hit to win a leg, and darts thrown at a double.
class HitAttempts : public DomainValue<HitAttempts, HitAttemptsData> {
 public:
  static constexpr std::string_view kTypeId = "HitAttempts";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> hit = unset;
    Arg<std::int64_t> attempts = unset;
    Arg<std::string> uid = unset;
  };

  HitAttempts();
  explicit HitAttempts(Args args);
  // Sums of both counts with the left operand's id and a new uid.
  friend HitAttempts operator+(const HitAttempts& a, const HitAttempts& b);

  static const auto& schema();
};

struct ScoreIntervalsData {
  std::int64_t id;
  std::int64_t s0;
  std::int64_t s1_29;
  std::int64_t s30_59;
  std::int64_t s60_99;
  std::int64_t s100_139;
  std::int64_t s140_179;
  std::int64_t s180;
  std::string uid;
};

// How many visits scored 0, 1-29, 30-59, 60-99, 100-139, 140-179 and 180.
class ScoreIntervals : public DomainValue<ScoreIntervals, ScoreIntervalsData> {
 public:
  static constexpr std::string_view kTypeId = "ScoreIntervals";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> s0 = unset;
    Arg<std::int64_t> s1_29 = unset;
    Arg<std::int64_t> s30_59 = unset;
    Arg<std::int64_t> s60_99 = unset;
    Arg<std::int64_t> s100_139 = unset;
    Arg<std::int64_t> s140_179 = unset;
    Arg<std::int64_t> s180 = unset;
    Arg<std::string> uid = unset;
  };

  ScoreIntervals();
  explicit ScoreIntervals(Args args);
  std::int64_t operator[](X01ScoreIntervalsStatFields field) const;

  static const auto& schema();
};

struct CheckoutIntervalsData {
  std::int64_t id;
  std::int64_t c39;
  std::int64_t c40_69;
  std::int64_t c70_99;
  std::int64_t c100_129;
  std::int64_t c130_169;
  std::int64_t c170;
  std::string uid;
};

// How many legs were won with a checkout of up to 39, 40-69, 70-99, 100-129, 130-169 and 170.
class CheckoutIntervals : public DomainValue<CheckoutIntervals, CheckoutIntervalsData> {
 public:
  static constexpr std::string_view kTypeId = "CheckoutIntervals";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> c39 = unset;
    Arg<std::int64_t> c40_69 = unset;
    Arg<std::int64_t> c70_99 = unset;
    Arg<std::int64_t> c100_129 = unset;
    Arg<std::int64_t> c130_169 = unset;
    Arg<std::int64_t> c170 = unset;
    Arg<std::string> uid = unset;
  };

  CheckoutIntervals();
  explicit CheckoutIntervals(Args args);
  std::int64_t operator[](X01CheckoutIntervalsStatFields field) const;

  static const auto& schema();
};

struct X01StatisticsData {
  std::int64_t id;
  std::int64_t rounds;
  std::int64_t legsWon;
  std::int64_t setsWon;
  std::int64_t matchesWon;
  std::int64_t breakOfThrow;
  std::int64_t holdOfThrow;
  std::string uid;
  DateTime date;
  MinAvgMax roundScore;
  std::optional<double> first9dartsAvg;
  MinAvgMax oneDartScore;
  MinAvgMax dartsPerLeg;
  MinAvgMax checkout;
  HitAttempts hitAttempts;
  ScoreIntervals scoreIntervals;
  CheckoutIntervals checkoutIntervals;
};

// One record of X01 figures: of a leg, a set, a match, or one game of an aggregated row.
class X01Statistics : public DomainValue<X01Statistics, X01StatisticsData> {
 public:
  static constexpr std::string_view kTypeId = "X01Statistics";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> rounds = unset;
    Arg<std::int64_t> legsWon = unset;
    Arg<std::int64_t> setsWon = unset;
    Arg<std::int64_t> matchesWon = unset;
    Arg<std::int64_t> breakOfThrow = unset;
    Arg<std::int64_t> holdOfThrow = unset;
    Arg<std::string> uid = unset;
    Arg<DateTime> date = unset;
    Arg<MinAvgMax> roundScore = unset;
    Arg<double> first9dartsAvg = unset;
    Arg<MinAvgMax> oneDartScore = unset;
    Arg<MinAvgMax> dartsPerLeg = unset;
    Arg<MinAvgMax> checkout = unset;
    Arg<HitAttempts> hitAttempts = unset;
    Arg<ScoreIntervals> scoreIntervals = unset;
    Arg<CheckoutIntervals> checkoutIntervals = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> rounds = unset;
    Arg<std::int64_t> legsWon = unset;
    Arg<std::int64_t> setsWon = unset;
    Arg<std::int64_t> matchesWon = unset;
    Arg<std::int64_t> breakOfThrow = unset;
    Arg<std::int64_t> holdOfThrow = unset;
    Nullable<MinAvgMax> roundScore = unset;
    Nullable<double> first9dartsAvg = unset;
    Nullable<MinAvgMax> oneDartScore = unset;
    Nullable<MinAvgMax> dartsPerLeg = unset;
    Nullable<MinAvgMax> checkout = unset;
    Nullable<HitAttempts> hitAttempts = unset;
    Nullable<ScoreIntervals> scoreIntervals = unset;
    Nullable<CheckoutIntervals> checkoutIntervals = unset;
  };

  X01Statistics();
  explicit X01Statistics(Args args);
  X01Statistics copyWith(Copy copy) const;
  // One figure by its selector: `gamesPlayed` gives none (monostate), counts an int, the rest
  // their record or real number.
  X01StatValue operator[](X01StatsFields field) const;

  static const auto& schema();
};

extern template class DomainValue<MinAvgMax, MinAvgMaxData>;
extern template class DomainValue<HitAttempts, HitAttemptsData>;
extern template class DomainValue<ScoreIntervals, ScoreIntervalsData>;
extern template class DomainValue<CheckoutIntervals, CheckoutIntervalsData>;
extern template class DomainValue<X01Statistics, X01StatisticsData>;

}  // namespace qv
