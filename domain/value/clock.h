#pragma once

#include <cstdint>

namespace qv {

// Where "now" comes from. Implementations must be safe to call from any thread.
class Clock {
 public:
  virtual ~Clock() = default;
  // Microseconds since the Unix epoch, UTC.
  virtual std::int64_t nowMicroseconds() const = 0;
};

// The operating system's wall clock.
const Clock& systemClock();

// The clock that domain constructors read for their "current date and time" defaults and that
// generateUid() stamps into new uids; the system clock unless a test installed another one.
const Clock& defaultClock();

// Installs `clock` as the default clock (nullptr restores the system clock). The clock must outlive
// its installation. Meant for tests: installing while other threads read is a data race.
void setDefaultClock(const Clock* clock);

// A clock that stands still until it is set or advanced; for tests.
class ManualClock : public Clock {
 public:
  explicit ManualClock(std::int64_t microseconds = 0) : now_(microseconds) {}
  std::int64_t nowMicroseconds() const override { return now_; }
  void set(std::int64_t microseconds) { now_ = microseconds; }
  void advance(std::int64_t microseconds) { now_ += microseconds; }

 private:
  std::int64_t now_;
};

// Installs a clock for the lifetime of a scope and restores the previous one after it.
class ScopedDefaultClock {
 public:
  explicit ScopedDefaultClock(const Clock& clock);
  ~ScopedDefaultClock();
  ScopedDefaultClock(const ScopedDefaultClock&) = delete;
  ScopedDefaultClock& operator=(const ScopedDefaultClock&) = delete;

 private:
  const Clock* previous_;
};

}  // namespace qv
