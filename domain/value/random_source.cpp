/*
 * Supplies random numbers from an installed source or, when none is installed, from a generator
 * that each thread seeds for itself. The installed source is one atomic pointer that is not owned
 * here; bounded integers and fractions are both derived from nextUint64().
 */
#include "domain/value/random_source.h"

#include <atomic>
#include <stdexcept>

namespace qv {
namespace {

class ThreadRandom : public RandomSource {
 public:
  ThreadRandom() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    engine_.seed(seed);
  }
  std::uint64_t nextUint64() override { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

std::atomic<RandomSource*> installedRandom{nullptr};

}  // namespace

std::int64_t RandomSource::nextInt(std::int64_t bound) {
  if (bound <= 0) throw std::invalid_argument("RandomSource::nextInt: bound must be positive");
  const auto range = static_cast<std::uint64_t>(bound);
  // Rejection keeps the draw uniform: values in the incomplete last block are drawn again.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range + 1) % range;
  // With bound 10, UINT64_MAX % 10 is 5, so limit is UINT64_MAX - 6, which ends in 9: each
  // remainder is equally frequent up to it. With bound 8 nothing is rejected.
  std::uint64_t draw = nextUint64();
  while (draw > limit) draw = nextUint64();
  return static_cast<std::int64_t>(draw % range);
}

// Keeps 53 bits, a double's precision, so the largest result is 1 - 2^-53 and rounding cannot
// reach 1.
double RandomSource::nextDouble() { return static_cast<double>(nextUint64() >> 11) * 0x1.0p-53; }

RandomSource& defaultRandom() {
  if (RandomSource* random = installedRandom.load(std::memory_order_acquire)) return *random;
  thread_local ThreadRandom random;
  return random;
}

void setDefaultRandom(RandomSource* random) { installedRandom.store(random, std::memory_order_release); }

// Scopes must end in reverse order, since each restores the pointer it found.
ScopedDefaultRandom::ScopedDefaultRandom(RandomSource& random)
    : previous_(installedRandom.exchange(&random, std::memory_order_acq_rel)) {}

ScopedDefaultRandom::~ScopedDefaultRandom() { installedRandom.store(previous_, std::memory_order_release); }

}  // namespace qv
