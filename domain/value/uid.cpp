/*
 * Builds a time-ordered UUID text by packing clock time and random bits into two 64-bit words,
 * then writing them as hexadecimal.
 */
#include "domain/value/uid.h"

#include <array>
#include <cstdint>

#include "domain/value/clock.h"
#include "domain/value/random_source.h"

namespace qv {

std::string generateUid(const Clock& clock, RandomSource& random) {
  const std::int64_t micros = clock.nowMicroseconds();
  // Rounds down for times before the epoch too: -1 microsecond gives millisecond -1 with 999 left
  // over, not 0 with -1.
  const std::int64_t millis = micros / 1000 - (micros % 1000 < 0);
  const auto subMilli = static_cast<std::uint64_t>(micros - millis * 1000);  // 0..999
  // The largest input, 999, gives 4091, so the version bits stay untouched.
  const std::uint64_t fraction = subMilli * 4096 / 1000;                     // 12 bits

  const std::uint64_t high = (static_cast<std::uint64_t>(millis) << 16) | (0x8ULL << 12) | fraction;
  const std::uint64_t low = (random.nextUint64() & 0x3FFF'FFFF'FFFF'FFFFULL) | 0x8000'0000'0000'0000ULL;

  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(36, '-');
  std::size_t at = 0;
  const auto put = [&](std::uint64_t word) {
    for (int shift = 60; shift >= 0; shift -= 4) {
      // Steps over the dashes already in the text; the position carries over from the first word
      // to the second.
      if (at == 8 || at == 13 || at == 18 || at == 23) ++at;
      text[at++] = kHex[(word >> shift) & 0xF];
    }
  };
  put(high);
  put(low);
  return text;
}

std::string generateUid() { return generateUid(defaultClock(), defaultRandom()); }

}  // namespace qv
