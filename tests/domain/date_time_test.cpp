/*
 * Checks how DateTime reads and writes ISO 8601 text, keeps UTC and local values apart, limits its
 * range and takes the current time. The parsing cases compare microseconds since the epoch, a
 * figure that does not depend on a zone. The fixture holds Berlin time while a test runs, so local
 * values come out the same on any machine.
 */
#include "domain/value/date_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "domain/value/clock.h"
#include "tests/support/scoped_time_zone.h"

namespace qv {
namespace {

// Runs the local-time cases in a fixed zone with daylight saving, whatever the machine's zone.
class DateTimeTest : public ::testing::Test {
 protected:
  // A member rather than a local, so the zone is set before a test body runs and released after
  // it.
  testing::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(DateTimeTest, ParsesIsoTextWithAndWithoutZone) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> micros;  // none: not a date
    bool utc;
  };
  const Case cases[] = {
      {"2024-05-01T18:30:00.000Z", 1'714'588'200'000'000, true},
      {"2024-05-01T18:30:00.123456Z", 1'714'588'200'123'456, true},
      {"2024-05-01T20:30:00+02:00", 1'714'588'200'000'000, true},
      {"2024-05-01 18:30Z", 1'714'588'200'000'000, true},
      {"20240501T183000Z", 1'714'588'200'000'000, true},
      {"2024-05-01T20:30:00", 1'714'588'200'000'000, false},  // summer time in Berlin: +02:00
      {"2024-01-15", 1'705'273'200'000'000, false},           // winter: +01:00
      {"1969-12-31T23:59:59.999Z", -1000, true},
      {"+275760-09-13T00:00:00.000Z", 8'640'000'000'000'000'000, true},
      {"+275760-09-13T00:00:00.001Z", std::nullopt, true},
      {"2024-13-01", std::nullopt, false},
      {"2024-05-01T25:00", std::nullopt, false},
      {"01.05.2024", std::nullopt, false},
      {"2024-05-01T18:30:00Zjunk", std::nullopt, false},
      {"", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = DateTime::tryParse(c.text);
    // ASSERT ends the test on a mismatch, so the optionals below are read only when both hold a
    // value. For a rejected text both are empty and the utc column goes unchecked.
    ASSERT_EQ(parsed.has_value(), c.micros.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->microsecondsSinceEpoch(), *c.micros);
    EXPECT_EQ(parsed->isUtc(), c.utc);
  }
}

TEST_F(DateTimeTest, WritesIsoTextThatReadsBackToTheSameValue) {
  struct Case {
    DateTime value;
    const char* text;
  };
  // Microseconds are written only when they are not zero: 7 ms and 9 µs give .007009, while a
  // whole second gives .000. Years outside four digits take a sign and six digits.
  const Case cases[] = {
      {DateTime::utc(2024, 5, 1, 18, 30), "2024-05-01T18:30:00.000Z"},
      {DateTime::utc(2024, 5, 1, 18, 30, 5, 7, 9), "2024-05-01T18:30:05.007009Z"},
      {DateTime::local(2024, 5, 1, 20, 30), "2024-05-01T20:30:00.000"},
      {DateTime::utc(-5, 3, 1), "-000005-03-01T00:00:00.000Z"},
      {DateTime::utc(12345, 1, 1), "+012345-01-01T00:00:00.000Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.toIso8601(), c.text);
    // Equality includes the UTC flag, so a text without Z has to come back as local time to pass.
    EXPECT_EQ(DateTime::tryParse(c.text), c.value) << c.text;
  }
  EXPECT_EQ(DateTime::local(2024, 5, 1, 20, 30).toUtc().toIso8601(), "2024-05-01T18:30:00.000Z");
}

TEST_F(DateTimeTest, TheSameInstantInUtcAndLocalTimeIsNotEqual) {
  const DateTime local = DateTime::fromMillisecondsSinceEpoch(1'714'588'200'000);
  EXPECT_FALSE(local.isUtc());
  EXPECT_NE(local, local.toUtc());
  EXPECT_EQ(local.toUtc().toLocal(), local);
  EXPECT_EQ(local.startOfDay(), DateTime::local(2024, 5, 1));
}

TEST_F(DateTimeTest, StaysWithinTheStoresRange) {
  EXPECT_NO_THROW(DateTime::fromMillisecondsSinceEpoch(DateTime::kMaxMilliseconds, true));
  EXPECT_NO_THROW(DateTime::fromMillisecondsSinceEpoch(-DateTime::kMaxMilliseconds, true));
  EXPECT_THROW(DateTime::fromMillisecondsSinceEpoch(DateTime::kMaxMilliseconds + 1), std::out_of_range);
  EXPECT_THROW(DateTime::fromMicrosecondsSinceEpoch(-DateTime::kMaxMicroseconds - 1), std::out_of_range);
  // The last allowed instant is 13 September 275760 at 00:00 UTC, so the next day is already
  // outside.
  EXPECT_THROW(DateTime::utc(275760, 9, 14), std::out_of_range);
}

TEST_F(DateTimeTest, NowReadsTheDefaultClockAsLocalTime) {
  ManualClock clock(1'714'588'200'000'001);
  ScopedDefaultClock use(clock);
  const DateTime now = DateTime::now();
  EXPECT_FALSE(now.isUtc());
  EXPECT_EQ(now.microsecondsSinceEpoch(), 1'714'588'200'000'001);
}

}  // namespace
}  // namespace qv
