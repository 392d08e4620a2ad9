#pragma once

#include <cstdint>
#include <random>

namespace qv {

// A source of uniformly distributed random bits. One instance is not safe for concurrent use
// unless its implementation says so.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::uint64_t nextUint64() = 0;

  // Uniform in [0, bound); bound must be positive.
  std::int64_t nextInt(std::int64_t bound);
  // Uniform in [0, 1).
  double nextDouble();
  bool nextBool() { return (nextUint64() >> 63) != 0; }
};

// A reproducible generator for a given seed (bots in tests, benchmarks).
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t nextUint64() override { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

// The source behind generateUid() and randomParticipantColor(). Unless a test installed one, it
// is a per-thread generator seeded from the operating system, so any thread may use it.
RandomSource& defaultRandom();

// Installs `random` as the default source (nullptr restores the per-thread generator); it must
// outlive its installation. Meant for tests: the installed source is shared by all threads.
void setDefaultRandom(RandomSource* random);

// Installs a random source for the lifetime of a scope and restores the previous one after it.
class ScopedDefaultRandom {
 public:
  explicit ScopedDefaultRandom(RandomSource& random);
  ~ScopedDefaultRandom();
  ScopedDefaultRandom(const ScopedDefaultRandom&) = delete;
  ScopedDefaultRandom& operator=(const ScopedDefaultRandom&) = delete;

 private:
  RandomSource* previous_;
};

}  // namespace qv
