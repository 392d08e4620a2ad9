/*
 * Converts between microsecond instants, civil calendar fields and ISO-8601 text. Civil fields
 * become a day count plus a time of day, and local time is then shifted by the zone's offset at
 * that instant; fields() walks the same path backwards. Parsing scans the text once and hands the
 * parts to the same conversion. The checks in checked() and the millisecond factory uphold the
 * range promised by the class.
 */
#include "domain/value/date_time.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "domain/value/clock.h"

namespace qv {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
// Every day counts 86,400 seconds; leap seconds do not exist in this arithmetic.
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Rounds down where C++ division rounds towards zero, which instants before 1970 depend on:
// floorDiv(-1, 1000) is -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (month and day may run over).
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Folds a month outside 1 to 12 into the year: month 14 becomes February of the next year.
  year += floorDiv(month - 1, 12);
  month = (month - 1) - floorDiv(month - 1, 12) * 12 + 1;
  // Years are counted from March, so January and February belong to the previous one and a leap
  // day falls at the very end.
  year -= month <= 2;
  const std::int64_t era = floorDiv(year, 400);
  const std::int64_t yoe = year - era * 400;
  // Day of the March-based year on which the month starts: 0 for March, 31 for April, 306 for
  // January. The day of the month is added only in the return line, so a day past the month's end
  // simply runs on.
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + 1 - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to 1970-01-01.
  // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468 + (day - 1);
}

// Inverse of daysFromCivil(). Day 0 gives era 4, yoe 369, doy 306 and mp 10, hence day 1, month 1
// and, with the January correction, year 1970.
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
  days += 719468;
  const std::int64_t era = floorDiv(days, 146097);
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2);
}

// Returns its argument unchanged when it is within the bounds, both inclusive, so it can wrap an
// expression on its way into the constructor.
std::int64_t checked(std::int64_t microseconds) {
  if (microseconds < -DateTime::kMaxMicroseconds || microseconds > DateTime::kMaxMicroseconds) {
    throw std::out_of_range("DateTime out of range: " + std::to_string(microseconds) + " microseconds");
  }
  return microseconds;
}

// Microseconds of the given civil fields read as UTC; throws std::out_of_range when far out.
std::int64_t civilMicros(std::int64_t year, int month, int day, int hour, int minute, int second,
                         int millisecond, int microsecond) {
  if (year < -400'000 || year > 400'000) throw std::out_of_range("DateTime year out of range");
  const std::int64_t days = daysFromCivil(year, month, day);
  return checked(days * kMicrosPerDay +
                 ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * kMicrosPerSecond +
                 static_cast<std::int64_t>(millisecond) * 1000 + microsecond);
}

// The local time zone's offset from UTC at an instant, in microseconds.
std::int64_t localOffsetAt(std::int64_t microseconds) {
  // Floors to whole seconds, so a fraction before the epoch falls into the right second.
  const std::time_t seconds = static_cast<std::time_t>(floorDiv(microseconds, kMicrosPerSecond));
  std::tm local{};
  // An instant that localtime_r cannot express is treated as having no offset.
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * kMicrosPerSecond;
}

// The instant of local civil fields: the offset is looked up twice so that a date on the other
// side of a daylight-saving change still gets its own offset.
std::int64_t localMicros(std::int64_t wallMicros) {
  // Suppose the zone goes from UTC+1 to UTC+2 at 01:00 UTC and the wall time is 01:30 that day.
  // The first lookup yields +2 and a guess of 23:30 UTC the day before; the second finds +1 there
  // and gives the right instant, 00:30 UTC.
  std::int64_t guess = wallMicros - localOffsetAt(wallMicros);
  guess = wallMicros - localOffsetAt(guess);
  return checked(guess);
}

// A forward-only cursor over text it does not own. A failed accept() or digits() leaves the
// position alone, which lets tryParse() try optional parts. accept() must not be given '\0', since
// peek() returns that at the end.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool done() const { return pos_ == text_.size(); }
  char peek() const { return done() ? '\0' : text_[pos_]; }
  bool accept(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  // Exactly `count` digits.
  std::optional<std::int64_t> digits(std::size_t count) {
    if (pos_ + count > text_.size()) return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = text_[pos_ + i];
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    pos_ += count;
    return value;
  }
  // One or more digits, of which the first six are read as a fraction in microseconds.
  std::optional<int> fractionMicros() {
    std::size_t count = 0;
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      if (count < 6) value = value * 10 + (peek() - '0');
      ++count;
      ++pos_;
    }
    if (count == 0) return std::nullopt;
    // Pads short fractions to six digits: "5" gives 500000, while "1234567" was already cut to
    // 123456.
    for (std::size_t i = count; i < 6; ++i) value *= 10;
    return value;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

DateTime DateTime::fromMicrosecondsSinceEpoch(std::int64_t microseconds, bool isUtc) {
  return DateTime(checked(microseconds), isUtc);
}

DateTime DateTime::fromMillisecondsSinceEpoch(std::int64_t milliseconds, bool isUtc) {
  // Checked before the multiplication, since a large count times 1000 could overflow.
  if (milliseconds < -kMaxMilliseconds || milliseconds > kMaxMilliseconds) {
    throw std::out_of_range("DateTime out of range: " + std::to_string(milliseconds) + " ms");
  }
  return DateTime(milliseconds * 1000, isUtc);
}

DateTime DateTime::utc(std::int64_t year, int month, int day, int hour, int minute, int second,
                       int millisecond, int microsecond) {
  return DateTime(civilMicros(year, month, day, hour, minute, second, millisecond, microsecond), true);
}

DateTime DateTime::local(std::int64_t year, int month, int day, int hour, int minute, int second,
                         int millisecond, int microsecond) {
  return DateTime(localMicros(civilMicros(year, month, day, hour, minute, second, millisecond, microsecond)),
                  false);
}

DateTime DateTime::now() { return now(defaultClock()); }

DateTime DateTime::now(const Clock& clock) { return DateTime(checked(clock.nowMicroseconds()), false); }

std::int64_t DateTime::millisecondsSinceEpoch() const { return floorDiv(microseconds_, 1000); }

DateTime::Fields DateTime::fields() const {
  // Shifting by the offset first lets the rest treat local and UTC values alike.
  const std::int64_t wall = utc_ ? microseconds_ : microseconds_ + localOffsetAt(microseconds_);
  // Flooring keeps inDay non-negative: -1 microsecond is day -1 with 86,399,999,999 left over,
  // which reads as 23:59:59.999999 on 1969-12-31.
  const std::int64_t days = floorDiv(wall, kMicrosPerDay);
  std::int64_t inDay = wall - days * kMicrosPerDay;
  Fields out{};
  civilFromDays(days, out.year, out.month, out.day);
  out.microsecond = static_cast<int>(inDay % 1000);
  inDay /= 1000;
  out.millisecond = static_cast<int>(inDay % 1000);
  inDay /= 1000;
  out.second = static_cast<int>(inDay % 60);
  inDay /= 60;
  out.minute = static_cast<int>(inDay % 60);
  out.hour = static_cast<int>(inDay / 60);
  return out;
}

// Rebuilt from the date instead of subtracting the time of day, because the local offset at
// midnight may differ from the one now.
DateTime DateTime::startOfDay() const {
  const Fields f = fields();
  return utc_ ? utc(f.year, f.month, f.day) : local(f.year, f.month, f.day);
}

// Adds elapsed time, not calendar days: 24 hours across a daylight-saving change land on another
// local hour.
DateTime DateTime::addMicroseconds(std::int64_t microseconds) const {
  return DateTime(checked(microseconds_ + microseconds), utc_);
}

std::string DateTime::toIso8601() const {
  const Fields f = fields();
  char year[24];
  if (f.year >= 0 && f.year <= 9999) {
    std::snprintf(year, sizeof year, "%04lld", static_cast<long long>(f.year));
  } else {
    // Years outside 0 to 9999 get a sign and at least six digits, the form tryParse() expects
    // after a sign: 12345 becomes "+012345".
    std::snprintf(year, sizeof year, "%c%06lld", f.year < 0 ? '-' : '+',
                  static_cast<long long>(f.year < 0 ? -f.year : f.year));
  }
  char out[64];
  int length = std::snprintf(out, sizeof out, "%s-%02d-%02dT%02d:%02d:%02d.%03d", year, f.month, f.day,
                             f.hour, f.minute, f.second, f.millisecond);
  if (f.microsecond != 0) length += std::snprintf(out + length, sizeof out - length, "%03d", f.microsecond);
  std::string text(out, static_cast<std::size_t>(length));
  if (utc_) text += 'Z';
  return text;
}

std::optional<DateTime> DateTime::tryParse(std::string_view text) {
  Scanner in(text);
  std::int64_t year = 0;
  if (in.peek() == '+' || in.peek() == '-') {
    const bool negative = in.peek() == '-';
    in.accept(in.peek());
    const auto digits = in.digits(6);
    if (!digits) return std::nullopt;
    year = negative ? -*digits : *digits;
  } else {
    const auto digits = in.digits(4);
    if (!digits) return std::nullopt;
    year = *digits;
  }
  // The first hyphen decides the style: "2024-05-01" then needs the second one, "20240501" has
  // none.
  const bool extended = in.accept('-');
  const auto month = in.digits(2);
  if (!month || (extended && !in.accept('-'))) return std::nullopt;
  const auto day = in.digits(2);
  // The day is not matched to the month, so 2024-02-30 passes and runs over to 1 March.
  if (!day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;

  std::int64_t hour = 0, minute = 0, second = 0;
  int micros = 0;
  if (in.accept('T') || in.accept('t') || in.accept(' ')) {
    const auto h = in.digits(2);
    if (!h) return std::nullopt;
    hour = *h;
    const bool colon = in.accept(':');
    if (const auto m = in.digits(2)) {
      minute = *m;
      // After "18:30" seconds are read only behind another colon and are then required. Without a
      // first colon they may follow directly, as in "183015", or be absent.
      if (in.accept(':') || !colon) {
        if (const auto s = in.digits(2)) {
          second = *s;
          if (in.accept('.') || in.accept(',')) {
            const auto fraction = in.fractionMicros();
            if (!fraction) return std::nullopt;
            micros = *fraction;
          }
        } else if (colon) {
          return std::nullopt;
        }
      }
    } else if (colon) {
      return std::nullopt;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }

  // Stays empty when the text names no zone, which selects local time below.
  std::optional<std::int64_t> offsetMinutes;
  if (in.accept('Z') || in.accept('z')) {
    offsetMinutes = 0;
  } else if (in.peek() == '+' || in.peek() == '-') {
    const int sign = in.peek() == '-' ? -1 : 1;
    in.accept(in.peek());
    const auto h = in.digits(2);
    if (!h) return std::nullopt;
    in.accept(':');
    const auto m = in.done() ? std::optional<std::int64_t>(0) : in.digits(2);
    if (!m || *h > 23 || *m > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-03:30" gives -210.
    offsetMinutes = sign * (*h * 60 + *m);
  }
  if (!in.done()) return std::nullopt;

  try {
    const std::int64_t wall =
        civilMicros(year, static_cast<int>(*month), static_cast<int>(*day), static_cast<int>(hour),
                    static_cast<int>(minute), static_cast<int>(second), 0, micros);
    // The offset is subtracted to reach UTC: 18:30 at +02:00 becomes 16:30.
    if (offsetMinutes) return DateTime(checked(wall - *offsetMinutes * 60 * kMicrosPerSecond), true);
    return DateTime(localMicros(wall), false);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace qv
