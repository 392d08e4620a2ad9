#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "domain/x01_statistics.h"
#include "statistics/stat_number_format.h"

namespace qv {

// The arithmetic of mergeMinAvgMax / averageMinAvgMax on plain numbers, so that a fold over many
// records builds a domain value (and a uid) only for its result. Rounds exactly as those two do.
struct MinAvgMaxSum {
  std::optional<double> min;
  std::optional<double> avg;
  std::optional<double> max;

  static MinAvgMaxSum of(const MinAvgMax& record) { return {record->min, record->avg, record->max}; }

  bool empty() const { return !min && !avg && !max; }

  void merge(const MinAvgMaxSum& next) {
    if (empty()) {
      *this = next.rounded();
    } else if (next.empty()) {
      *this = rounded();
    } else {
      min = round1(pick(min, next.min, [](double a, double b) { return std::min(a, b); }));
      avg = round1(pick(avg, next.avg, [](double a, double b) { return a + b; }));
      max = round1(pick(max, next.max, [](double a, double b) { return std::max(a, b); }));
    }
  }

  MinAvgMaxSum averaged(std::int64_t count) const {
    if (empty()) return *this;
    MinAvgMaxSum out{round1(min), std::nullopt, round1(max)};
    if (avg) out.avg = *avg == 0.0 ? 0.0 : roundToDecimals(1, *avg / static_cast<double>(count));
    return out;
  }

 private:
  static std::optional<double> round1(std::optional<double> v) {
    return v ? std::optional<double>(roundToDecimals(1, *v)) : std::nullopt;
  }
  template <class F>
  static std::optional<double> pick(std::optional<double> a, std::optional<double> b, F f) {
    if (a && b) return f(*a, *b);
    return a ? a : b;
  }
  MinAvgMaxSum rounded() const { return {round1(min), round1(avg), round1(max)}; }
};

// The mean of figures merged in order, divided by the number of them that hold a value. A figure without
// one (a game with no won leg, a day with no visit) leaves the divisor: counted, it would pull the mean
// below its own minimum. Empty while no figure holds a value.
struct MinAvgMaxMean {
  MinAvgMaxSum sum;
  std::int64_t count = 0;

  void add(const MinAvgMaxSum& next) {
    if (!next.empty()) ++count;
    sum.merge(next);
  }

  MinAvgMaxSum mean() const { return sum.averaged(count); }
};

}  // namespace qv
