#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class Clock;

// An instant with microsecond resolution that remembers whether it is meant in UTC or in local
// time; two values are equal only when both the instant and that kind agree. The instant always
// lies within ±8,640,000,000,000,000 ms of the epoch (the range the store keeps); the factories
// throw std::out_of_range beyond it.
class DateTime {
 public:
  static constexpr std::int64_t kMaxMilliseconds = 8'640'000'000'000'000;
  static constexpr std::int64_t kMaxMicroseconds = kMaxMilliseconds * 1000;

  // The civil fields of a value in its own kind of time.
  struct Fields {
    std::int64_t year;
    int month, day, hour, minute, second, millisecond, microsecond;
  };

  // The Unix epoch in UTC.
  DateTime() = default;

  static DateTime fromMicrosecondsSinceEpoch(std::int64_t microseconds, bool isUtc = false);
  static DateTime fromMillisecondsSinceEpoch(std::int64_t milliseconds, bool isUtc = false);
  static DateTime utc(std::int64_t year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                      int second = 0, int millisecond = 0, int microsecond = 0);
  static DateTime local(std::int64_t year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                        int second = 0, int millisecond = 0, int microsecond = 0);
  // The current local date and time of the default clock, or of `clock`.
  static DateTime now();
  static DateTime now(const Clock& clock);

  // ISO-8601: a date, optionally a time ("T" or a blank before it) with fraction, optionally "Z" or
  // an offset. With a zone the result is that instant in UTC, without one it is local time.
  static std::optional<DateTime> tryParse(std::string_view text);

  std::int64_t microsecondsSinceEpoch() const { return microseconds_; }
  std::int64_t millisecondsSinceEpoch() const;
  bool isUtc() const { return utc_; }
  DateTime toUtc() const { return DateTime(microseconds_, true); }
  DateTime toLocal() const { return DateTime(microseconds_, false); }
  Fields fields() const;
  // Midnight at the start of this value's day, in its own kind of time.
  DateTime startOfDay() const;
  DateTime addMicroseconds(std::int64_t microseconds) const;

  // "2024-05-01T18:30:00.000Z" for UTC, the same without "Z" for local time; microseconds are
  // shown only when not zero.
  std::string toIso8601() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend std::strong_ordering operator<=>(const DateTime&, const DateTime&) = default;

 private:
  DateTime(std::int64_t microseconds, bool isUtc) : microseconds_(microseconds), utc_(isUtc) {}

  std::int64_t microseconds_ = 0;
  bool utc_ = true;
};

}  // namespace qv
