/*
 * Checks the layout, ordering and uniqueness of generated uids. The text starts with the clock's
 * milliseconds as 12 hex digits, followed by the version, finer time and random bits, which is why
 * uids sort by creation time as plain text.
 */
#include "domain/value/uid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "domain/value/clock.h"
#include "domain/value/random_source.h"

namespace qv {
namespace {

// Up to 16 hex digits fit the 64-bit result; std::stoull throws when a value does not fit.
std::uint64_t hexValue(const std::string& text) { return std::stoull(text, nullptr, 16); }

TEST(GenerateUidTest, CarriesVersionVariantAndTheClocksUtcMillisecondsFirst) {
  struct Case {
    std::int64_t micros;
  };
  // Covers zero, parts of a millisecond that must be cut off rather than rounded
  // (1'712'345'678'999'999 gives 1'712'345'678'999) and the last second of the year 9999.
  const Case cases[] = {{0}, {1'700'000'000'123'456}, {1'712'345'678'999'999}, {253'402'300'799'000'000}};
  SeededRandom random(7);
  for (const auto& c : cases) {
    ManualClock clock(c.micros);
    const std::string uid = generateUid(clock, random);
    SCOPED_TRACE(uid);
    ASSERT_EQ(uid.size(), 36u);
    for (const std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(uid[dash], '-');
    EXPECT_EQ(uid.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_EQ(uid[14], '8') << "version";
    EXPECT_NE(std::string("89ab").find(uid[19]), std::string::npos) << "variant";
    // Skips the dash at index 8 to join the 8 and 4 digits of the 48-bit time.
    const std::uint64_t millis = hexValue(uid.substr(0, 8) + uid.substr(9, 4));
    EXPECT_EQ(millis, static_cast<std::uint64_t>(c.micros / 1000));
  }
}

TEST(GenerateUidTest, LaterTimesSortLaterAndTheDefaultSourcesAreUsed) {
  ManualClock clock(1'700'000'000'000'000);
  SeededRandom random(1);
  ScopedDefaultClock useClock(clock);
  ScopedDefaultRandom useRandom(random);
  const std::string first = generateUid();
  clock.advance(1);  // one microsecond still changes the sub-millisecond bits
  const std::string second = generateUid();
  EXPECT_LT(first, second);
  // Both calls fall in the same millisecond, so the first 12 digits and their dash agree and the
  // order comes from what follows.
  EXPECT_EQ(first.substr(0, 13), second.substr(0, 13));
}

TEST(GenerateUidTest, AMillionCallsGiveNoDuplicate) {
  // Kept as two words each and sorted: a hash set of a million texts is needlessly slow.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
  seen.reserve(1'000'000);
  for (int i = 0; i < 1'000'000; ++i) {
    std::string uid = generateUid();
    std::erase(uid, '-');
    // Without dashes 32 digits remain, 16 for each word.
    seen.emplace_back(hexValue(uid.substr(0, 16)), hexValue(uid.substr(16)));
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

}  // namespace
}  // namespace qv
