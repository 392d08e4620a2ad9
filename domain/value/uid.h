#pragma once

#include <string>

namespace qv {

class Clock;
class RandomSource;

// A new uid: a version-8 UUID text (36 characters, lower-case hexadecimal, 8-4-4-4-12) whose first
// 48 bits are the UTC milliseconds since the epoch, the next 12 bits after the version the
// sub-millisecond part, and the remaining 62 bits after the variant random. Uses the default
// clock and random source; safe from any thread.
std::string generateUid();
std::string generateUid(const Clock& clock, RandomSource& random);

}  // namespace qv
