#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

#include "domain/value/random_source.h"

namespace qv::testing {

// A random source that always draws 0, for values whose generated uids and colours must be fixed.
class ZeroRandom : public RandomSource {
 public:
  std::uint64_t nextUint64() override { return 0; }
};

// A random source that hands out scripted uniform reals in [0, 1), in order; running out is a test bug.
class ScriptedRandom : public RandomSource {
 public:
  void script(std::vector<double> draws) { draws_.assign(draws.begin(), draws.end()); }
  bool exhausted() const { return draws_.empty(); }

  std::uint64_t nextUint64() override {
    if (draws_.empty()) throw std::logic_error("scripted random ran out of draws");
    const double draw = draws_.front();
    draws_.pop_front();
    // nextDouble() keeps the top 53 bits.
    return static_cast<std::uint64_t>(std::ldexp(draw, 53)) << 11;
  }

 private:
  std::deque<double> draws_;
};

}  // namespace qv::testing
