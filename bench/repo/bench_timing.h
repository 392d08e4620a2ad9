/*
 * Times a call on the steady clock and picks the median of the samples, which must not be empty;
 * four values give the third.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace qv::bench {

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Wall time of f() in milliseconds.
template <class F>
double timeMs(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace qv::bench
