/*
 * Supplies the current time through a replaceable process-wide clock pointer, where null stands
 * for the system clock.
 */
#include "domain/value/clock.h"

#include <atomic>
#include <chrono>

namespace qv {
namespace {

class SystemClock : public Clock {
 public:
  std::int64_t nowMicroseconds() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  }
};

// Not owned. Constant-initialised, so it can be read even while other static objects are being
// constructed.
std::atomic<const Clock*> installedClock{nullptr};

}  // namespace

const Clock& systemClock() {
  static const SystemClock clock;
  return clock;
}

const Clock& defaultClock() {
  const Clock* clock = installedClock.load(std::memory_order_acquire);
  return clock ? *clock : systemClock();
}

void setDefaultClock(const Clock* clock) { installedClock.store(clock, std::memory_order_release); }

// Swaps in one step and keeps the old pointer, so nested scopes must end in reverse order.
ScopedDefaultClock::ScopedDefaultClock(const Clock& clock)
    : previous_(installedClock.exchange(&clock, std::memory_order_acq_rel)) {}

ScopedDefaultClock::~ScopedDefaultClock() { installedClock.store(previous_, std::memory_order_release); }

}  // namespace qv
